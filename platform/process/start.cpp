/*
 * Turns a command line into a running host process and a handle that stands for it. start_program
 * splits the line and has find_program look for the first word; what it finds is run directly, or,
 * for a .ZIN file, passed as an argument to this runtime's own executable. g_started keeps the pid
 * behind each handle, and reap sets it to 0 once the process has ended, which is what
 * instance_usage looks at.
 */
#include "platform/process/start.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/dos/drives.h"
#include "platform/dos/resolve.h"
#include "platform/dos/windows_dir.h"
#include "platform/host/cp1252.h"
#include "platform/host/session.h"
#include "platform/process/command_line.h"
#include "platform/process/spawn.h"

namespace zintar::platform::process {
namespace {

// Handles run from 0x2000 to 0x7FFF and then start over, so they stay clear of the error codes.
constexpr int kFirstInstance = 0x2000;
std::map<int, pid_t> g_started;  // instance handle -> process
int g_next = kFirstInstance;

// The result of a search: with error 0, host is the file's path on the host; otherwise error is a
// code start_program can return as it is.
struct Found {
  int error = kFileNotFound;
  std::string host;
  bool zin = false;
};

bool ends_with_zin(const std::string& name) {
  if (name.size() < 4) return false;
  std::string e = name.substr(name.size() - 4);
  for (char& c : e) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return e == ".ZIN";
}

// A dot counts only after the last separator: "A.B\PROG" has no extension, so try_dos adds the
// suffixes to it.
bool has_extension(std::string_view name) {
  size_t sep = name.find_last_of("\\/:");
  size_t dot = name.rfind('.');
  return dot != std::string_view::npos && (sep == std::string_view::npos || dot > sep);
}

// A DOS name: the file if it exists (2 or 3 otherwise).
Found try_dos(const std::string& name) {
  Found f;
  std::vector<std::string> names = {name};
  if (!has_extension(name))
    for (const char* ext : {".EXE", ".COM", ".ZIN"}) names.push_back(name + ext);
  for (const std::string& n : names) {
    dos::Resolved r = dos::resolve(n);
    if (r.error != dos::kOk) {
      // Once a name has given kPathNotFound, later names do not turn it back into kFileNotFound.
      if (f.error == kFileNotFound) f.error = r.error == dos::kFileNotFound ? kFileNotFound : kPathNotFound;
      continue;
    }
    if (r.exists && !r.is_directory()) {
      f.error = 0;
      f.host = r.host;
      f.zin = ends_with_zin(n);
      return f;
    }
  }
  return f;
}

Found try_path(const std::string& utf8_name) {
  Found f;
  const char* path = std::getenv("PATH");
  std::string p = path ? path : "";
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find(':', i);
    if (j == std::string::npos) j = p.size();
    // An empty entry means the current directory; an unset or empty PATH counts as one such entry.
    std::string dir = j > i ? p.substr(i, j - i) : ".";
    std::string full = dir + "/" + utf8_name;
    struct stat st {};
    if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
      f.error = 0;
      f.host = full;
      f.zin = ends_with_zin(utf8_name);
      return f;
    }
    i = j + 1;
  }
  return f;
}

// When every place fails, the caller gets the error of the first try_dos. The PATH is searched as
// typed and then in lower case, so "LS" finds "ls".
Found find_program(const std::string& name) {
  bool has_dir = name.find_first_of("\\/:") != std::string::npos;
  Found f = try_dos(name);
  if (f.error == 0 || has_dir) return f;
  for (const std::string& dir : {dos::windows_directory(), dos::system_directory()}) {
    Found g = try_dos(dir + "\\" + name);
    if (g.error == 0) return g;
  }
  std::string utf8 = cp1252_to_utf8(name);
  Found g = try_path(utf8);
  if (g.error == 0) return g;
  std::string lower = utf8;
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  g = try_path(lower);
  return g.error == 0 ? g : f;
}

void reap() {
  for (auto& [handle, pid] : g_started) {
    // Ended entries must be skipped: waitpid with pid 0 would wait for any child in the process
    // group.
    if (pid <= 0) continue;
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) pid = 0;
  }
}

}  // namespace

int start_program(std::string_view command_line) {
  reap();
  std::vector<std::string> words = split_command_line(command_line);
  if (words.empty() || words[0].empty()) return kFileNotFound;
  Found f = find_program(words[0]);
  if (f.error != 0) return f.error;

  std::vector<std::string> argv;
  std::string exe = f.host;
  if (f.zin) {
    const Options& o = session().options;
    exe = o.self_path;
    argv.push_back(exe);
    if (o.headless) argv.push_back("--headless");
    if (!o.config_file.empty()) {
      char buf[4096];
      std::string cfg = o.config_file;
      // The child may start in another directory, where a relative path would name a different
      // file.
      if (cfg[0] != '/' && ::getcwd(buf, sizeof buf)) cfg = std::string(buf) + "/" + cfg;
      argv.push_back("--config=" + cfg);
    }
    for (const auto& [letter, dir] : o.drives) {
      std::string root = dos::existing_drive_root(dos::drive_number(letter));
      if (!root.empty()) argv.push_back(std::string("--drive=") + letter + "=" + root);
    }
    argv.push_back("--");
    argv.push_back(f.host);
  } else {
    // A file that was found but may not be executed, such as a plain text file, gives 11 without a
    // spawn.
    if (::access(exe.c_str(), X_OK) != 0) return kBadFormat;
    argv.push_back(exe);
  }
  for (size_t k = 1; k < words.size(); ++k) argv.push_back(cp1252_to_utf8(words[k]));

  SpawnRequest request;
  request.argv = std::move(argv);
  dos::Resolved here = dos::resolve(".");
  if (here.error == dos::kOk && here.is_directory()) request.directory = here.host;
  int e = 0;
  pid_t pid = spawn_detached(request, &e);
  if (pid < 0) return e == ENOENT ? kFileNotFound : kBadFormat;
  int handle = g_next++;
  if (g_next > 0x7FFF) g_next = kFirstInstance;
  g_started[handle] = pid;
  return handle;
}

int instance_usage(int handle) {
  reap();
  auto it = g_started.find(handle);
  return it != g_started.end() && it->second > 0 ? 1 : 0;
}

// g_next keeps counting, so the next program does not take over a handle just forgotten.
void reset_started_programs() {
  reap();
  g_started.clear();
}

}  // namespace zintar::platform::process
