// The language's text type: a length-prefixed string of at most 255 one-byte characters in
// the Windows-1252 character set. Every text of the interpreter's state is a Text; operations
// that would make a longer text cut it silently at 255 characters, as the language does.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zintar {

class Text {
 public:
  static constexpr int kMax = 255;

  constexpr Text() = default;
  Text(std::string_view s) { assign(s); }  // NOLINT: implicit on purpose, texts come from literals
  Text(const char* s) { assign(std::string_view(s)); }  // NOLINT

  int size() const { return len_; }
  bool empty() const { return len_ == 0; }
  const uint8_t* data() const { return buf_; }
  uint8_t* data() { return buf_; }
  // 0-based byte access; the language counts from 1, callers translate.
  uint8_t operator[](int i) const { return buf_[i]; }
  uint8_t& operator[](int i) { return buf_[i]; }
  uint8_t back() const { return buf_[len_ - 1]; }
  std::string_view view() const { return {reinterpret_cast<const char*>(buf_), len_}; }
  std::string str() const { return std::string(view()); }

  void clear() { len_ = 0; }
  void assign(std::string_view s) {
    len_ = static_cast<uint8_t>(s.size() > kMax ? kMax : s.size());
    std::memcpy(buf_, s.data(), len_);
  }
  void assign(const uint8_t* p, int n) { assign(std::string_view(reinterpret_cast<const char*>(p), n < 0 ? 0 : n)); }
  // Sets the length directly; bytes beyond the old length keep whatever the buffer held.
  void resize(int n) { len_ = static_cast<uint8_t>(n < 0 ? 0 : (n > kMax ? kMax : n)); }
  void push_back(uint8_t c) {
    if (len_ < kMax) buf_[len_++] = c;
  }
  void append(std::string_view s) {
    size_t room = kMax - len_;
    size_t n = s.size() < room ? s.size() : room;
    std::memcpy(buf_ + len_, s.data(), n);
    len_ = static_cast<uint8_t>(len_ + n);
  }
  void append(const Text& t) { append(t.view()); }
  void append(const char* s) { append(std::string_view(s)); }
  Text& operator+=(const Text& t) { append(t.view()); return *this; }
  Text& operator+=(std::string_view s) { append(s); return *this; }

  // Characters from 0-based position pos, at most n of them (clamped to the text).
  Text sub(int pos, int n = kMax) const {
    Text r;
    if (pos < 0) pos = 0;
    if (pos >= len_ || n <= 0) return r;
    if (n > len_ - pos) n = len_ - pos;
    r.assign(buf_ + pos, n);
    return r;
  }

  // Byte-wise comparison of length-prefixed texts: the first differing byte decides, and a
  // text that is a prefix of another is the lower one.
  friend int compare(const Text& a, const Text& b) {
    int n = a.len_ < b.len_ ? a.len_ : b.len_;
    int c = std::memcmp(a.buf_, b.buf_, n);
    if (c != 0) return c < 0 ? -1 : 1;
    return a.len_ == b.len_ ? 0 : (a.len_ < b.len_ ? -1 : 1);
  }
  friend bool operator==(const Text& a, const Text& b) {
    return a.len_ == b.len_ && std::memcmp(a.buf_, b.buf_, a.len_) == 0;
  }
  friend bool operator!=(const Text& a, const Text& b) { return !(a == b); }
  friend bool operator<(const Text& a, const Text& b) { return compare(a, b) < 0; }
  friend Text operator+(Text a, const Text& b) { a.append(b.view()); return a; }

 private:
  uint8_t len_ = 0;
  uint8_t buf_[kMax];
};

// Is c a character of code 32 or below (the blanks that trimming removes)?
inline bool is_blank_or_control(uint8_t c) { return c <= 32; }

// Removes leading and trailing characters of code 32 or below.
Text trim(const Text& t);

// The ANSI upper-case mapping: codes 97-122, 224-246 and 248-254 become the code 32 lower.
inline uint8_t ansi_upper(uint8_t c) {
  if ((c >= 97 && c <= 122) || (c >= 224 && c <= 246) || (c >= 248 && c <= 254)) return c - 32;
  return c;
}
// The ANSI lower-case mapping, the inverse of ansi_upper.
inline uint8_t ansi_lower(uint8_t c) {
  if ((c >= 65 && c <= 90) || (c >= 192 && c <= 214) || (c >= 216 && c <= 222)) return c + 32;
  return c;
}
void upper_in_place(Text& t);
Text upper(const Text& t);

// 0-based position of the first occurrence of `what` in `t` at or after `from`, or -1. An
// empty `what` is never found.
int find(const Text& t, const Text& what, int from = 0);

// Every occurrence of `what` replaced by `with`, scanning left to right and going on after
// each occurrence, so that inserted text is never scanned again. The result is cut at 255
// characters; an empty `what` finds nothing.
Text replace_all(const Text& t, const Text& what, const Text& with);

}  // namespace zintar
