/*
 * Builds JSON objects as text and appends them to a file. A JsonLine opens with its type member,
 * so each later member can begin with a comma; the chained calls grow one string whose closing
 * brace is added only when emit() asks for the finished text. While no file is open, emit() drops
 * the line, so callers need not test first.
 */
#include "platform/host/transcript.h"

#include "platform/host/cp1252.h"

namespace zintar::platform {

std::string json_quote(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass the test below
    // for control characters; unsigned, it is copied unchanged.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(ch);
        }
    }
  }
  out += "\"";
  return out;
}

JsonLine::JsonLine(std::string_view type) { body_ = "{\"type\":" + json_quote(type); }

void JsonLine::key(std::string_view k) {
  body_ += ",";
  body_ += json_quote(k);
  body_ += ":";
}

JsonLine& JsonLine::str(std::string_view k, std::string_view cp1252) {
  key(k);
  body_ += json_quote(cp1252_to_utf8(cp1252));
  return *this;
}

JsonLine& JsonLine::utf8(std::string_view k, std::string_view v) {
  key(k);
  body_ += json_quote(v);
  return *this;
}

JsonLine& JsonLine::num(std::string_view k, long long v) {
  key(k);
  body_ += std::to_string(v);
  return *this;
}

JsonLine& JsonLine::nums(std::string_view k, std::initializer_list<long long> v) {
  key(k);
  body_ += "[";
  bool first = true;
  for (long long x : v) {
    if (!first) body_ += ",";
    body_ += std::to_string(x);
    first = false;
  }
  body_ += "]";
  return *this;
}

JsonLine& JsonLine::boolean(std::string_view k, bool v) {
  key(k);
  body_ += v ? "true" : "false";
  return *this;
}

Transcript::~Transcript() { close(); }

bool Transcript::open(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

// The text goes in unescaped and unchecked, so the caller must pass one complete JSON value.
JsonLine& JsonLine::raw(std::string_view k, std::string_view json) {
  key(k);
  body_ += json;
  return *this;
}

void Transcript::emit(const JsonLine& line) {
  if (!file_) return;
  std::string s = line.finish();
  s.push_back('\n');
  std::fwrite(s.data(), 1, s.size(), file_);
  // Flushed per line: the transcript must be complete even when the process is killed.
  std::fflush(file_);
}

void Transcript::close() {
  if (file_) std::fclose(file_);
  // Makes a second close, such as the destructor's, do nothing.
  file_ = nullptr;
}

}  // namespace zintar::platform
