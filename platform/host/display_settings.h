// Section [display] of the configuration file: the screen's size and colour depth, as
// --screen and --depth set them. The command line wins over the file.
#pragma once

#include <string>
#include <vector>

#include "platform/host/session.h"

namespace zintar::platform {

// Reads [display] (screen = WxH, depth = 8|24) for what the command line did not set and
// registers the section. Returns what could not be used, one text each.
std::vector<std::string> apply_display_settings(Options& options);

}  // namespace zintar::platform
