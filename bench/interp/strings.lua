local i, p = 0, 0
local s, t
while i < 200000 do
  s = "abcdefghij" .. i
  t = string.sub(s, 3, 7) .. "xyz"
  p = string.find(t, "fg", 1, true)
  i = i + 1
end
