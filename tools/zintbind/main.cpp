// zintbind: binds a program file to a copy of the runtime executable. The program's bytes
// are appended unchanged, followed by "ZINTBIND" and the 32-bit little-endian offset at
// which the program's header begins. `--extract` takes the program out of such a copy or
// out of an old bound executable.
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

// Looks for the runtime relative to the running zintbind first, not the current directory, so that
// it is found from wherever the tool is started.
std::string default_runtime(const char* argv0) {
  char buf[4096];
  // readlink adds no terminating zero, so n gives the length of the path. If the link cannot be
  // read, argv[0] stands in.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string self = n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string(argv0);
  size_t slash = self.find_last_of('/');
  std::string dir = slash == std::string::npos ? "." : self.substr(0, slash);
  // The copy without debug information first (installed under ../libexec/zintar, built
  // beside the runtime in core/), then the runtime itself: next to zintbind when
  // installed, core/zintar in the build tree.
  for (const char* rel : {"/../libexec/zintar/zintar-stripped", "/zintar-stripped", "/../core/zintar-stripped",
                          "/zintar", "/../core/zintar"}) {
    // For a zintbind in /usr/bin the first try is /usr/bin/../libexec/zintar/zintar-stripped. The
    // first candidate that may be executed wins, so the order of the list is the order of
    // preference.
    std::string p = dir + rel;
    if (::access(p.c_str(), X_OK) == 0) return p;
  }
  // With no candidate found, the bare name goes on to read_all() in main(), which stops the run if
  // it cannot be read.
  return "zintar";
}

constexpr char kUsage[] =
    "usage: zintbind [--runtime ZINTAR] PROGRAM OUTPUT   bind PROGRAM to a copy of the runtime\n"
    "       zintbind --extract EXECUTABLE PROGRAM       take the program out of a bound executable\n";

void usage(std::FILE* to) {
  std::fprintf(to, "%s", kUsage);
  std::fprintf(to,
               "\n"
               "Binding writes OUTPUT: a copy of the runtime with PROGRAM appended, so that running\n"
               "OUTPUT runs the program. Extracting reads an executable made that way or an old\n"
               "bound executable (an MZ executable with the program's offset at 0x70).\n"
               "\n"
               "A bound program runs the program it carries only when its first parameter is\n"
               "missing or sorts before \"1\" (\"-x\", \"0\", \"/a\"). A first parameter that begins\n"
               "with a letter (or a digit 1-9) is taken as a program file to run instead, as the\n"
               "runtime's loader does: \"OUTPUT KUNDEN\" runs KUNDEN.ZIN, not the bound program.\n"
               "\n"
               "  --runtime ZINTAR     the runtime to copy (default: the copy of the runtime without\n"
               "                       debug information installed with zintbind, else the\n"
               "                       zintar next to zintbind)\n"
               "  --extract            take the program out of EXECUTABLE\n"
               "  -h, --help           show this text\n"
               "  --version            show the version\n"
               "\n"
               "exit codes: 0 done, 1 an input cannot be read or is not what it should be, or the\n"
               "output cannot be written, 64 bad usage\n");
}

// Writes `bytes` to `path` through a temporary file, so that a failed write leaves no
// half-written output behind.
bool write_via_temp(const std::string& path, const std::vector<const std::vector<char>*>& parts) {
  // The temporary file lies beside the output, so the rename stays within one directory and
  // replaces an existing output in one step.
  std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) return false;
  bool ok = true;
  for (const auto* p : parts) ok = ok && std::fwrite(p->data(), 1, p->size(), f) == p->size();
  // The file is closed even after a failed write, and a failing close counts as a failed write
  // too, since buffered bytes may be flushed only here.
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

// Takes the program out of a bound executable: locates it, loads it as a check, then copies its
// bytes as they stand in the file, still scrambled. Returns the exit code for main().
int extract(const std::string& exe_path, const std::string& out_path) {
  std::vector<uint8_t> bytes;
  bool read_error = false;
  if (!zintar::core::read_whole_file(exe_path, bytes, read_error) || read_error) {
    std::fprintf(stderr, "zintbind: cannot read %s\n", exe_path.c_str());
    return 1;
  }
  uint64_t offset = 0, end = 0;
  // An offset of 0 means that the file starts with the program itself, so there is no executable
  // to take it out of.
  if (!zintar::core::locate_program(bytes, offset, end) || offset == 0) {
    std::fprintf(stderr, "zintbind: %s carries no program\n", exe_path.c_str());
    return 1;
  }
  // The program must load as the runtime would load it; a damaged one is not written out.
  zintar::core::LoadResult r = zintar::core::parse_program(bytes, offset, end);
  if (r.message != 0) {
    std::fprintf(stderr, "zintbind: the program in %s is damaged (message %d)\n", exe_path.c_str(), r.message);
    return 1;
  }
  // offset and end bound the program on both sides, so neither the executable before it nor what
  // follows end is copied.
  std::vector<char> prog(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.begin() + static_cast<std::ptrdiff_t>(end));
  if (!write_via_temp(out_path, {&prog})) {
    std::fprintf(stderr, "zintbind: cannot write %s\n", out_path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string runtime;
  bool extracting = false;
  std::vector<std::string> pos;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") { usage(stdout); return 0; }
    if (a == "--version") { std::printf("zintbind 0.1.0\n"); return 0; }
    if (a == "--runtime" && i + 1 < argc) { runtime = argv[++i]; continue; }
    if (a == "--extract") { extracting = true; continue; }
    if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "zintbind: unknown option %s\n%s", a.c_str(), kUsage);
      return 64;
    }
    pos.push_back(a);
  }
  // Extracting copies no runtime, so naming one with --extract is refused as bad usage.
  if (pos.size() != 2 || (extracting && !runtime.empty())) {
    std::fprintf(stderr, "%s", kUsage);
    return 64;
  }
  if (extracting) return extract(pos[0], pos[1]);
  if (runtime.empty()) runtime = default_runtime(argv[0]);
  std::vector<char> exe, prog;
  if (!read_all(runtime, exe)) { std::fprintf(stderr, "zintbind: cannot read the runtime %s\n", runtime.c_str()); return 1; }
  if (!read_all(pos[0], prog)) { std::fprintf(stderr, "zintbind: cannot read %s\n", pos[0].c_str()); return 1; }
  // The magic follows the header's first byte, so 1 + 11 bytes must be there before the comparison
  // may read them.
  if (prog.size() < 12 || std::memcmp(prog.data() + 1, zintar::core::kMagic, 11) != 0) {
    std::fprintf(stderr, "zintbind: %s is not a program file\n", pos[0].c_str());
    return 1;
  }
  // A runtime that already carries a program keeps its own bytes only.
  uint64_t trailer = 0;
  uint32_t old = zintar::core::bound_offset(runtime, &trailer);
  // If a 900000-byte runtime has its old program at 800000, it is cut to 800000 bytes, which drops
  // that program and its trailer.
  if (old != 0) exe.resize(old);
  // The tail stores the offset in 32 bits, so runtime and program together are held to 0xFFFFFFFF
  // bytes.
  if (exe.size() > 0xFFFFFFFFu - prog.size()) { std::fprintf(stderr, "zintbind: runtime too large\n"); return 1; }
  auto offset = static_cast<uint32_t>(exe.size());
  std::string tmp = pos[1] + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) { std::fprintf(stderr, "zintbind: cannot write %s\n", pos[1].c_str()); return 1; }
  unsigned char tail[12];
  std::memcpy(tail, zintar::core::kBindTag, 8);
  // Lowest byte first: offset 0x00012345 is stored as 45 23 01 00.
  for (int i = 0; i < 4; ++i) tail[8 + i] = static_cast<unsigned char>(offset >> (8 * i));
  // The offset is the runtime's length, so the runtime has to be written first and the program
  // directly after it; a short write stops the chain.
  bool ok = std::fwrite(exe.data(), 1, exe.size(), f) == exe.size() &&
            std::fwrite(prog.data(), 1, prog.size(), f) == prog.size() && std::fwrite(tail, 1, 12, f) == 12;
  ok = (std::fclose(f) == 0) && ok;
  // The output name is taken over after a complete write and close; otherwise the temporary file
  // is removed.
  if (!ok || std::rename(tmp.c_str(), pos[1].c_str()) != 0) {
    std::remove(tmp.c_str());
    std::fprintf(stderr, "zintbind: cannot write %s\n", pos[1].c_str());
    return 1;
  }
  ::chmod(pos[1].c_str(), 0755);
  return 0;
}
