// Multimedia command strings for waveform files: the subset a program needs to play, stop,
// pause, resume, close and query WAV files.
//
//   open FILE [type waveaudio] [alias NAME] [shareable]   (FILE may be quoted)
//   play NAME [wait] [notify]      stop NAME      pause NAME      resume NAME
//   close NAME | close all
//   status NAME mode | length | position   (milliseconds; mode: playing, paused, stopped)
//   sound NAME                     a sound of WIN.INI [sounds], or a wave file, played to its end
//
// Keywords and names are compared without regard to case. The answer is an error code
// (0 for success; the codes of the Windows multimedia interface) and the return text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zintar::platform::sound {

namespace mci {
constexpr uint32_t kInvalidDeviceId = 257;
constexpr uint32_t kUnrecognizedKeyword = 259;
constexpr uint32_t kUnrecognizedCommand = 261;
constexpr uint32_t kInvalidDeviceName = 263;
constexpr uint32_t kMissingCommandString = 267;
constexpr uint32_t kMissingParameter = 273;
constexpr uint32_t kUnsupportedFunction = 274;
constexpr uint32_t kFileNotFound = 275;
constexpr uint32_t kDuplicateAlias = 289;
constexpr uint32_t kMissingDeviceName = 292;
constexpr uint32_t kNoClosingQuote = 294;
constexpr uint32_t kInvalidFile = 296;
constexpr uint32_t kExtraCharacters = 305;
constexpr uint32_t kDeviceNotInstalled = 306;
}  // namespace mci

struct MciAnswer {
  uint32_t error = 0;
  std::string text;  // Windows-1252
};

// Sends a command string (Windows-1252; file names are DOS names).
MciAnswer mci_send(std::string_view command);
// The German text of an error code (Windows-1252).
std::string mci_error_text(uint32_t code);
// Closes every device (the end of a run).
void mci_close_all();

}  // namespace zintar::platform::sound
