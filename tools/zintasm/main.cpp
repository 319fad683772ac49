// zintasm: assembles a listing into a program file, or disassembles a program file back
// into a listing that assembles to the same bytes.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/loader.h"
#include "core/messages.h"
#include "platform/host/cp1252.h"
#include "tools/asm/listing.h"
#include "tools/asm/syntax.h"

namespace {

using namespace zintar;

// Exit code for a bad command line, kept apart from 1, which stands for input that fails or output
// that cannot be written.
constexpr int kUsage = 64;

void usage(std::FILE* to) {
  std::fprintf(to,
               "usage: zintasm [--key HHHH] LISTING [-o PROGRAM]   assemble a listing\n"
               "       zintasm -d PROGRAM [-o LISTING]             disassemble a program file\n"
               "\n"
               "  -o, --output FILE    output file (assembling: LISTING with the extension %s;\n"
               "                       disassembling: standard output)\n"
               "  -d, --disassemble    disassemble (also chosen when the input is a program file\n"
               "                       or an executable that carries one)\n"
               "  -a, --assemble       assemble\n"
               "  --key HHHH           scramble the lines: the header's key pair as four hex digits\n"
               "  --no-map             write no line map (assembling writes PROGRAM.map beside\n"
               "                       the program; with it zintar names listing lines in its\n"
               "                       trace and run-time errors)\n"
               "  -h, --help           show this text\n"
               "  --version            show the version\n"
               "\n"
               "exit codes: 0 done, 1 the input has errors, 64 bad usage\n",
               core::default_extension());
}

// Either sign of failure from read_whole_file returns before out is assigned, so a caller never
// gets partial data.
bool read_all(const std::string& path, std::string& out) {
  std::vector<uint8_t> bytes;
  bool read_error = false;
  if (!core::read_whole_file(path, bytes, read_error) || read_error) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

// Takes "-" as standard output, which stays open for the process; a file opened here is closed
// here.
bool write_all(const std::string& path, const void* data, size_t n) {
  std::FILE* f = path == "-" ? stdout : std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(data, 1, n, f) == n;
  // fclose comes first in the condition so that the file is closed even after a short write, and
  // its result counts because buffered data may fail to reach the disk only now.
  if (f != stdout) ok = (std::fclose(f) == 0) && ok;
  return ok;
}

// A program file, or a bound executable that carries one.
bool looks_like_program(const std::string& bytes) {
  uint64_t offset = 0, end = 0;
  return core::locate_program(std::vector<uint8_t>(bytes.begin(), bytes.end()), offset, end);
}

std::string default_output(const std::string& in) {
  size_t slash = in.find_last_of('/');
  size_t dot = in.find_last_of('.');
  // A dot counts as the start of an extension when it comes after the last slash: "src/demo.lst"
  // keeps "src/demo", while "v1.2/demo" stays whole before the extension is added.
  std::string stem = (dot != std::string::npos && (slash == std::string::npos || dot > slash)) ? in.substr(0, dot) : in;
  return stem + core::default_extension();
}

}  // namespace

// Reads the options, loads the whole input, then either disassembles or assembles it. Options may
// stand on either side of the input, and a repeated one replaces the earlier value.
int main(int argc, char** argv) {
  std::string input, output, key;
  int mode = 0;  // 0 by content, 1 assemble, 2 disassemble
  bool no_map = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") { usage(stdout); return 0; }
    if (a == "--version") { std::printf("zintasm 0.1.0\n"); return 0; }
    if (a == "-d" || a == "--disassemble") { mode = 2; continue; }
    if (a == "-a" || a == "--assemble") { mode = 1; continue; }
    // Without a following argument this test fails, and the option ends up as unknown further
    // down.
    if ((a == "-o" || a == "--output") && i + 1 < argc) { output = argv[++i]; continue; }
    if (a == "--key" && i + 1 < argc) { key = argv[++i]; continue; }
    if (a == "--no-map") { no_map = true; continue; }
    // A lone "-" is passed on as a file name.
    if (a.size() > 1 && a[0] == '-' && a != "-") {
      std::fprintf(stderr, "zintasm: unknown option %s\n", a.c_str());
      usage(stderr);
      return kUsage;
    }
    if (!input.empty()) { std::fprintf(stderr, "zintasm: more than one input\n"); return kUsage; }
    input = a;
  }
  if (input.empty()) { usage(stderr); return kUsage; }
  std::string data;
  if (!read_all(input, data)) {
    std::fprintf(stderr, "zintasm: cannot read %s\n", input.c_str());
    return 1;
  }
  if (mode == 0) mode = looks_like_program(data) ? 2 : 1;

  if (mode == 2) {
    tools::ProgramFile p;
    int message = 0;
    if (!tools::read_program(std::vector<uint8_t>(data.begin(), data.end()), p, &message)) {
      std::string text = platform::cp1252_to_utf8(message_text(message).view());
      std::fprintf(stderr, "zintasm: %s: the runtime would not load this file: %s\n", input.c_str(), text.c_str());
      return 1;
    }
    std::string listing = tools::disassemble(p);
    if (!write_all(output.empty() ? "-" : output, listing.data(), listing.size())) {
      std::fprintf(stderr, "zintasm: cannot write %s\n", output.c_str());
      return 1;
    }
    return 0;
  }

  tools::ProgramFile p;
  std::vector<tools::AsmError> errors;
  if (!tools::assemble_collecting(data, input, p, errors)) {
    // Every error of the listing at once, in listing order, so that one run shows them all.
    for (const tools::AsmError& e : errors) std::fprintf(stderr, "%s\n", e.text().c_str());
    return 1;
  }
  if (!key.empty()) {
    std::vector<uint8_t> k;
    // Hex digits may be spaced, so the byte count is what is checked: "1234" and "12 34" both give
    // 0x12 and 0x34, while "123" fails for its odd digit.
    if (!tools::parse_hex_bytes(key, k) || k.size() != 2) {
      std::fprintf(stderr, "zintasm: --key needs four hex digits (the two bytes of the key pair)\n");
      return kUsage;
    }
    // The lines in p are unscrambled, so changing the header is enough to change the key, as long
    // as it happens before bytes(). This replaces a pair the listing set with .key; 12 34
    // scrambles with 0x12 OR 0x34, which is 0x36.
    p.header[20] = k[0];
    p.header[21] = k[1];
  }
  if (output.empty()) output = default_output(input);
  std::vector<uint8_t> bytes = p.bytes();
  if (!write_all(output, bytes.data(), bytes.size())) {
    std::fprintf(stderr, "zintasm: cannot write %s\n", output.c_str());
    return 1;
  }
  // With the program on standard output there is no file to put a map beside.
  if (output != "-" && !no_map) {
    // The line map beside the program: the runtime names listing lines with it.
    std::string map = tools::line_map_text(p, input);
    std::string map_path = output + ".map";
    // The program is already written at this point and stays in place if the map fails, though the
    // exit code is then 1.
    if (!write_all(map_path, map.data(), map.size())) {
      std::fprintf(stderr, "zintasm: cannot write %s\n", map_path.c_str());
      return 1;
    }
  }
  return 0;
}
