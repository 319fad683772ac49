// Helpers of the end-to-end system tests: a WAV file made by Python's wave module, the
// message-box texts of a run, waiting for a file another process writes.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/run.h"

namespace zintar::system::test {

// A WAV at `rate` of `frames` frames (16-bit stereo unless told) whose samples count up
// from `first`.
inline bool make_wave(const std::string& path, int rate, int frames, int channels = 2, int width = 2, int first = 1) {
  std::string script =
      "import wave,struct,sys\n"
      "w=wave.open(sys.argv[1],'wb')\n"
      "w.setnchannels(int(sys.argv[3]));w.setsampwidth(int(sys.argv[4]));w.setframerate(int(sys.argv[2]))\n"
      "n=int(sys.argv[5]);c=int(sys.argv[3])\n"
      "if int(sys.argv[4])==2:\n"
      "  w.writeframes(b''.join(struct.pack('<h',(i*7+int(sys.argv[6]))%30000) for i in range(n*c)))\n"
      "else:\n"
      "  w.writeframes(bytes((i*3+int(sys.argv[6]))%256 for i in range(n*c)))\n"
      "w.close()\n";
  auto r = zintar::test::run_command({"/usr/bin/python3", "-c", script, path, std::to_string(rate), std::to_string(channels),
                                      std::to_string(width), std::to_string(frames), std::to_string(first)});
  return r.exit_code == 0;
}

// The texts of the run's message boxes, in order.
inline std::vector<std::string> box_texts(const zintar::test::RunResult& r) {
  std::vector<std::string> out;
  for (const std::string& line : r.of_type("msgbox")) {
    size_t a = line.find("\"text\":\"");
    size_t b = line.find("\",\"style\"");
    if (a != std::string::npos && b != std::string::npos) out.push_back(line.substr(a + 8, b - a - 8));
  }
  return out;
}

// Waits up to ten seconds for a file to exist with some content.
inline bool wait_for_file(const std::string& path) {
  for (int k = 0; k < 1000; ++k) {
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

}  // namespace zintar::system::test
