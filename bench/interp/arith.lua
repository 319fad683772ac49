local i, x, f = 0, 0, 0.0
while i < 1000000 do
  x = (x + i * 3) % 1000
  f = f + i / 7.0
  i = i + 1
end
