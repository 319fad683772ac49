// zintbind: binds a program file to a copy of the runtime executable. The program's bytes
// are appended unchanged, followed by "ZINTBIND" and the 32-bit little-endian offset at
// which the program's header begins.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "core/loader.h"

namespace {

bool read_all(const std::string& path, std::vector<char>& out) {
  std::vector<uint8_t> bytes;
  bool read_error = false;
  if (!zintar::core::read_whole_file(path, bytes, read_error) || read_error) return false;
  out.assign(bytes.begin(), bytes.end());
  return true;
}

std::string default_runtime(const char* argv0) {
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string self = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0);
  size_t slash = self.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : self.substr(0, slash);
  // Built side by side: tools/zintbind and core/zintar in the build tree.
  for (const char* rel : {"/zintar", "/../core/zintar"}) {
    std::string p = dir + rel;
    if (::access(p.c_str(), X_OK) == 0) return p;
  }
  return "zintar";
}

}  // namespace

int main(int argc, char** argv) {
  std::string runtime;
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::printf("usage: zintbind [--runtime ZINTAR] PROGRAM OUTPUT\n\n"
                  "Writes OUTPUT: a copy of the runtime with PROGRAM appended, so that running\n"
                  "OUTPUT runs the program.\n");
      return 0;
    }
    if (a == "--version") { std::printf("zintbind 0.1.0\n"); return 0; }
    if (a == "--runtime" && i + 1 < argc) { runtime = argv[++i]; continue; }
    pos.push_back(a);
  }
  if (pos.size() != 2) {
    std::fprintf(stderr, "usage: zintbind [--runtime ZINTAR] PROGRAM OUTPUT\n");
    return 64;
  }
  if (runtime.empty()) runtime = default_runtime(argv[0]);
  std::vector<char> exe, prog;
  if (!read_all(runtime, exe)) { std::fprintf(stderr, "zintbind: cannot read the runtime %s\n", runtime.c_str()); return 1; }
  if (!read_all(pos[0], prog)) { std::fprintf(stderr, "zintbind: cannot read %s\n", pos[0].c_str()); return 1; }
  if (prog.size() < 12 || std::memcmp(prog.data() + 1, zintar::core::kMagic, 11) != 0) {
    std::fprintf(stderr, "zintbind: %s is not a program file\n", pos[0].c_str());
    return 1;
  }
  // A runtime that already carries a program keeps its own bytes only.
  uint64_t trailer = 0;
  uint32_t old = zintar::core::bound_offset(runtime, &trailer);
  if (old != 0) exe.resize(old);
  if (exe.size() > 0xFFFFFFFFu - prog.size()) { std::fprintf(stderr, "zintbind: runtime too large\n"); return 1; }
  auto offset = static_cast<uint32_t>(exe.size());
  std::string tmp = pos[1] + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) { std::fprintf(stderr, "zintbind: cannot write %s\n", pos[1].c_str()); return 1; }
  unsigned char tail[12];
  std::memcpy(tail, zintar::core::kBindTag, 8);
  for (int i = 0; i < 4; ++i) tail[8 + i] = static_cast<unsigned char>(offset >> (8 * i));
  bool ok = std::fwrite(exe.data(), 1, exe.size(), f) == exe.size() &&
            std::fwrite(prog.data(), 1, prog.size(), f) == prog.size() && std::fwrite(tail, 1, 12, f) == 12;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), pos[1].c_str()) != 0) {
    std::remove(tmp.c_str());
    std::fprintf(stderr, "zintbind: cannot write %s\n", pos[1].c_str());
    return 1;
  }
  ::chmod(pos[1].c_str(), 0755);
  return 0;
}
