/*
 * Takes the screen's size and colour depth from the configuration file into the options, unless
 * the command line gave them, and returns a text for each value it cannot use.
 */
#include "platform/host/display_settings.h"

#include <fstream>
#include <sstream>

#include "platform/dos/ini_text.h"
#include "platform/host/config_file.h"

namespace zintar::platform {

std::vector<std::string> apply_display_settings(Options& options) {
  std::vector<std::string> problems;
  // Done before the file is opened, so the section is known even if the function returns early.
  register_config_section("display", {"screen", "depth"});
  std::string path = config_file_path(options.config_file);
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return problems;
  std::stringstream ss;
  ss << in.rdbuf();
  dos::IniText ini(ss.str());
  // The command line wins over the file.
  if (auto v = ini.get("display", "screen"); v && !options.screen_given &&
                                             !parse_screen_size(*v, options.screen_width, options.screen_height))
    problems.push_back(path + ": [display] screen needs WxH with sides from 64 to 8192; " + *v + " is ignored");
  // The tests run left to right: a depth from the command line skips the parsing, so a bad value
  // in the file is then not reported either.
  if (auto v = ini.get("display", "depth"); v && !options.depth_given && !parse_color_depth(*v, options.color_depth))
    problems.push_back(path + ": [display] depth needs 8 or 24; " + *v + " is ignored");
  return problems;
}

}  // namespace zintar::platform
