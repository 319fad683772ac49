// Conversion between the Windows-1252 bytes of the program's texts and UTF-8 for the host
// (terminal, transcript, listings, file names).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zintar::platform {

// Unicode code point of a Windows-1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value, as Windows does.
char32_t cp1252_to_unicode(uint8_t b);

// Windows-1252 byte of a code point, if the code page has one.
std::optional<uint8_t> unicode_to_cp1252(char32_t cp);

std::string cp1252_to_utf8(std::string_view bytes);

// Converts UTF-8 to Windows-1252. Code points the code page lacks become '?'; an invalid
// UTF-8 sequence is taken byte for byte. Returns false if anything was replaced.
bool utf8_to_cp1252(std::string_view utf8, std::string& out);

// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t cp);

// Decodes one UTF-8 sequence at s[i]; advances i. Returns U+FFFD-free result or nullopt when
// the bytes there are not a valid sequence (i is then left unchanged).
std::optional<char32_t> decode_utf8(std::string_view s, size_t& i);

}  // namespace zintar::platform
