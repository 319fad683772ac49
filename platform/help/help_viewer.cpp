/*
 * Reads the viewer's command line from the configuration and starts that viewer for help requests.
 * read_help_settings fills a HelpSettings, and show_help works from the shared one behind
 * help_settings(). It records the call, builds the argument vector and spawns the process. The
 * process ids are kept in g_viewers, so that a later reap_viewers can collect those that have
 * ended.
 */
#include "platform/help/help_viewer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/dos/ini_text.h"
#include "platform/host/config_file.h"
#include "platform/host/cp1252.h"
#include "platform/host/session.h"
#include "platform/host/transcript.h"
#include "platform/process/command_line.h"
#include "platform/process/spawn.h"

namespace zintar::platform::help {
namespace {

HelpSettings g_settings;
std::vector<pid_t> g_viewers;

std::string current_dir() {
  char buf[PATH_MAX];
  return ::getcwd(buf, sizeof buf) ? std::string(buf) : std::string("/");
}

// The folder of the configuration file, absolute.
std::string folder_of(const std::string& file) {
  // A bare file name lies in the current directory. For "/zintar.ini" the part before the slash is
  // empty, which means the root. "conf/zintar.ini" gives "conf", which is then put behind the
  // current directory.
  size_t slash = file.rfind('/');
  std::string dir = slash == std::string::npos ? current_dir() : file.substr(0, slash);
  if (dir.empty()) return "/";
  if (dir[0] != '/') dir = current_dir() + "/" + dir;
  return dir;
}

// The viewer program as the host names it: ~ and relative paths with a "/" are expanded,
// a plain name is left to the PATH search.
std::string expand_program(const std::string& word, const std::string& base) {
  // Only "~" alone or before a slash is expanded: with HOME=/home/u, "~/bin/hilfe" becomes
  // "/home/u/bin/hilfe". A form such as "~name" passes on to the tests below.
  if (word == "~" || word.rfind("~/", 0) == 0) {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + word.substr(1);
  }
  if (word.empty() || word[0] == '/' || word.find('/') == std::string::npos) return word;
  return base + "/" + word;
}

}  // namespace

HelpSettings& help_settings() { return g_settings; }

std::vector<std::string> read_help_settings(const std::string& config_file, HelpSettings* out) {
  std::vector<std::string> problems;
  *out = HelpSettings{};
  // Registered before the early returns, so the section is known even when no file can be read
  // here.
  register_config_section("help", {"viewer"});
  std::string file = config_file_path(config_file);
  if (file.empty()) return problems;
  std::ifstream in(file, std::ios::binary);
  if (!in) return problems;  // the drive table already says when a named file cannot be read
  std::stringstream ss;
  ss << in.rdbuf();
  dos::IniText ini(ss.str());
  std::string value = ini.get("help", "viewer").value_or("");
  if (value.empty()) return problems;
  std::vector<std::string> words = process::split_command_line(value);
  // A value that splits into no words, or whose first word is empty, is reported and leaves the
  // viewer empty.
  if (words.empty() || words[0].empty()) {
    problems.push_back(file + ": [help] viewer = " + value + " names no program; help is only recorded");
    return problems;
  }
  // Only the program word is expanded; the other words reach the viewer as they were split.
  words[0] = expand_program(words[0], folder_of(file));
  out->viewer = std::move(words);
  return problems;
}

std::string_view request_name(Request r) {
  switch (r) {
    case Request::HelpOnHelp: return "help-on-help";
    case Request::Index: return "index";
    case Request::Keyword: return "keyword";
  }
  return "index";
}

std::string_view request_option(Request r) {
  switch (r) {
    case Request::HelpOnHelp: return "--help-on-help";
    case Request::Index: return "--index";
    case Request::Keyword: return "--keyword";
  }
  return "--index";
}

std::vector<std::string> viewer_arguments(const HelpSettings& settings, Request r, const std::string& key_utf8,
                                          const std::string& host_file) {
  if (settings.viewer.empty()) return {};
  std::vector<std::string> argv = settings.viewer;
  argv.emplace_back(request_option(r));
  // The key goes in even when it is empty, so the file stays the second argument after --keyword.
  if (r == Request::Keyword) argv.push_back(key_utf8);
  argv.push_back(host_file);
  return argv;
}

void reap_viewers() {
  std::vector<pid_t> running;
  for (pid_t pid : g_viewers) {
    int status = 0;
    // With WNOHANG a result of 0 means the child still runs. An ended child is collected by this
    // call, and one that waitpid reports an error for is dropped from the list too.
    if (::waitpid(pid, &status, WNOHANG) == 0) running.push_back(pid);
  }
  g_viewers = std::move(running);
}

bool show_help(const HelpCall& call) {
  reap_viewers();
  Transcript& tr = session().transcript;
  // Recorded before any test of the viewer, so a request shows in the transcript even if nothing
  // can be started.
  if (tr.active()) {
    JsonLine line("help");
    line.str("file", call.dos_name).utf8("request", request_name(call.request));
    if (call.request == Request::Keyword) line.str("key", call.key);
    tr.emit(line);
  }
  const HelpSettings& s = help_settings();
  if (s.viewer.empty()) return false;
  std::string file_utf8 = cp1252_to_utf8(call.dos_name);
  if (call.host_path.empty()) {
    std::fprintf(stderr, "zintar: help file %s: no such path; the help viewer is not started\n", file_utf8.c_str());
    return false;
  }
  process::SpawnRequest request;
  // The key is converted to UTF-8 for the viewer, while host_path is passed on unchanged.
  request.argv = viewer_arguments(s, call.request, cp1252_to_utf8(call.key), call.host_path);
  request.search_path = true;
  int error = 0;
  pid_t pid = process::spawn_detached(request, &error);
  if (pid < 0) {
    std::fprintf(stderr, "zintar: the help viewer %s cannot be started: %s\n", s.viewer[0].c_str(),
                 std::strerror(error));
    return false;
  }
  // Kept so that the next reap_viewers can collect the process; until then an ended viewer stays a
  // zombie.
  g_viewers.push_back(pid);
  return true;
}

}  // namespace zintar::platform::help
