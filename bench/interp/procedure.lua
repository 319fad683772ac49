local function adder(a, b)
  local t
  t = a + b
  return t
end
local i, r = 0, 0
while i < 200000 do
  r = adder(i, 3)
  i = i + 1
end
