/*
 * Finds the settings file and reports entries in it that no owner has claimed. Owners add their
 * section and keys to one shared registry, and the check compares the file's text with it. The
 * registrations must therefore come first, or valid sections would be reported as unknown.
 */
#include "platform/host/config_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/dos/ini_text.h"

namespace zintar::platform {
namespace {

struct Section {
  std::string name;
  std::vector<std::string> keys;  // empty: every key belongs to the owner
};

// A local static is built on first use, so registering works at any point, even during static
// initialisation.
std::vector<Section>& registry() {
  static std::vector<Section> sections;
  return sections;
}

bool same(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // Only ASCII letters are folded, independent of the locale; other bytes must match exactly.
    if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

// The pointer goes into the registry's vector and holds only until the next section is added.
Section* find(std::string_view name) {
  for (Section& s : registry())
    if (same(s.name, name)) return &s;
  return nullptr;
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

}  // namespace

std::string config_file_path(const std::string& option) {
  if (!option.empty()) return option;
  // A variable set to an empty text counts as unset.
  std::string dir = env("XDG_CONFIG_HOME");
  if (dir.empty()) {
    std::string home = env("HOME");
    if (home.empty()) return "";
    dir = home + "/.config";
  }
  return dir + "/zintar/zintar.ini";
}

void register_config_section(std::string_view section, std::vector<std::string> keys) {
  Section* s = find(section);
  if (!s) {
    registry().push_back({std::string(section), {}});
    // Taken after push_back, which may have moved the sections. Keys given twice are stored twice,
    // which does not alter the check.
    s = &registry().back();
  }
  for (auto& k : keys) s->keys.push_back(std::move(k));
}

std::vector<std::string> unknown_config_entries(std::string_view text, const std::string& file) {
  std::vector<std::string> out;
  dos::IniText ini(text);
  for (const std::string& name : ini.sections()) {
    const Section* s = find(name);
    if (!s) {
      out.push_back(file + ": unknown section [" + name + "]; its settings are ignored");
      continue;
    }
    // The owner checks these keys itself. Once a later registration adds a key to such a section,
    // its keys are checked here as well.
    if (s->keys.empty()) continue;
    for (const std::string& key : ini.keys(name)) {
      bool known = false;
      for (const auto& k : s->keys) known = known || same(k, key);
      if (!known) out.push_back(file + ": [" + name + "] unknown key " + key + "; it is ignored");
    }
  }
  return out;
}

void warn_about_unknown_config(const std::string& option) {
  std::string path = config_file_path(option);
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;  // the owners report a --config file they cannot read
  std::stringstream ss;
  ss << in.rdbuf();
  for (const std::string& w : unknown_config_entries(ss.str(), path)) std::fprintf(stderr, "zintar: %s\n", w.c_str());
}

}  // namespace zintar::platform
