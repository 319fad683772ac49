// The headless transcript: JSON Lines, one object per line, UTF-8, in the order things
// happened. Texts handed in are Windows-1252 bytes and are converted here.
#pragma once

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zintar::platform {

// Builds one JSON object. Strings given to str() are Windows-1252 bytes.
class JsonLine {
 public:
  explicit JsonLine(std::string_view type);
  JsonLine& str(std::string_view key, std::string_view cp1252);
  JsonLine& utf8(std::string_view key, std::string_view utf8);
  JsonLine& num(std::string_view key, long long v);
  JsonLine& nums(std::string_view key, std::initializer_list<long long> v);
  JsonLine& boolean(std::string_view key, bool v);
  // A value that is JSON already (null, an array, an object built elsewhere).
  JsonLine& raw(std::string_view key, std::string_view json);
  std::string finish() const { return body_ + "}"; }

 private:
  void key(std::string_view k);
  std::string body_;
};

// Escapes a UTF-8 string as a JSON string literal (with its quotes).
std::string json_quote(std::string_view utf8);

class Transcript {
 public:
  ~Transcript();
  bool open(const std::string& path);
  bool active() const { return file_ != nullptr; }
  void emit(const JsonLine& line);
  void close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace zintar::platform
