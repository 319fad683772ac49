// The help service: a help file is shown by a viewer program named in the configuration
// file. Every request is written to the transcript as
//   {"type":"help","file":F,"request":"help-on-help"|"index"|"keyword"[,"key":K]}
// (F the DOS name of the file, K the keyword); with a viewer the request also starts it.
//
//   [help]
//   viewer = /usr/local/bin/hilfe --fenster   ; a command line, split as DOS splits it
//
// The viewer is started detached and without a shell, and the runtime does not wait for
// it. It gets the words of its command line, then the request, then the host path of the
// help file, each as an argument of its own:
//   VIEWER [WORDS...] --help-on-help FILE
//   VIEWER [WORDS...] --index FILE
//   VIEWER [WORDS...] --keyword KEY FILE
// A first word holding no "/" is looked up in PATH; "~/" is the home directory, and a
// relative path is taken from the configuration file's folder. Without a viewer the request
// is only recorded.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zintar::platform::help {

enum class Request { HelpOnHelp, Index, Keyword };

struct HelpSettings {
  std::vector<std::string> viewer;  // the viewer's command line in words; empty: none
};

// Reads [help] of the configuration file (`config_file`, else the per-user one when it
// exists) and registers the section. Returns what could not be used, one text each.
std::vector<std::string> read_help_settings(const std::string& config_file, HelpSettings* out);

// The settings read at start-up (none until then).
HelpSettings& help_settings();

// The request's name in the transcript and its option for the viewer.
std::string_view request_name(Request r);
std::string_view request_option(Request r);

// The viewer's argument vector for a request (UTF-8 texts); empty without a viewer.
std::vector<std::string> viewer_arguments(const HelpSettings& settings, Request r, const std::string& key_utf8,
                                          const std::string& host_file);

struct HelpCall {
  std::string dos_name;  // Windows-1252: the file as the transcript names it
  std::string host_path; // empty when the name leads nowhere on the host
  Request request = Request::Index;
  std::string key;       // Windows-1252, for keyword requests
};

// Records the request and starts the viewer of help_settings() when there is one. Returns
// true when a viewer was started. A viewer that cannot be started is said on stderr.
bool show_help(const HelpCall& call);

// Collects the viewers that have ended (they are not waited for).
void reap_viewers();

}  // namespace zintar::platform::help
