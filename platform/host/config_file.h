// The configuration file: the one place for the runtime's settings (--config FILE, else
// $XDG_CONFIG_HOME/zintar/zintar.ini or ~/.config/zintar/zintar.ini). Each owner of a
// section reads its own section and registers it here with the keys it knows, so that
// sections and keys nobody reads are reported once on standard error instead of being
// ignored in silence.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zintar::platform {

// The file the settings come from: the --config value when given, else the per-user file
// (empty when there is no home directory).
std::string config_file_path(const std::string& option);

// Registers a section with the keys its owner reads (letter case does not count). An empty
// list means the owner checks every key itself (the drive letters of [drives]). Registering
// a section again adds keys to it.
void register_config_section(std::string_view section, std::vector<std::string> keys = {});

// The warnings for the configuration text of `file`: one for each section nobody
// registered and one for each key its section's owner does not know.
std::vector<std::string> unknown_config_entries(std::string_view text, const std::string& file);

// Reads the file (a missing default file is no problem) and writes those warnings to
// standard error as "zintar: ..." lines. Call after every owner has registered.
void warn_about_unknown_config(const std::string& option);

}  // namespace zintar::platform
