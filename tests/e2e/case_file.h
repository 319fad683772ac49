// Reading the end-to-end case files: where they are and their "--- NAME" sections.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zintar::test {

// The name also serves as the test's parameter name, which GoogleTest wants unique and made of
// letters, digits and "_".
struct Case {
  std::string name;
  std::filesystem::path path;
};

// Every .case file under `root`, named by its relative path with "_" for other characters.
inline std::vector<Case> find_cases(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::vector<Case> cases;
  if (!fs::exists(root)) return cases;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.path().extension() != ".case") continue;
    // "menu/open-1.case" becomes "menu_open_1". Paths that differ only in replaced characters
    // would get the same name.
    std::string name = fs::relative(e.path(), root).replace_extension().string();
    for (char& c : name)
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    cases.push_back({name, e.path()});
  }
  // Directory iteration has no fixed order; sorting keeps the order of the tests stable.
  std::sort(cases.begin(), cases.end(), [](const Case& a, const Case& b) { return a.name < b.name; });
  return cases;
}

inline void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Sections in file order.
struct Sections {
  std::vector<std::pair<std::string, std::string>> list;
  bool has(const std::string& n) const {
    for (const auto& p : list)
      if (p.first == n) return true;
    return false;
  }
  // The first section of a name wins. A missing section gives "" just like an empty one, so has()
  // must be asked where the difference matters.
  std::string get(const std::string& n) const {
    for (const auto& p : list)
      if (p.first == n) return p.second;
    return "";
  }
};

// Text before the first section is appended to `preamble`, which is not cleared here. Every line
// gets a "\n" back, even a last line that had none.
inline Sections sections(const std::string& text, std::string& preamble) {
  Sections s;
  std::istringstream in(text);
  std::string line, current;
  bool in_section = false;
  while (std::getline(in, line)) {
    // Only a line that starts with "--- " opens a section, so a body cannot contain such a line.
    if (line.rfind("--- ", 0) == 0) {
      current = line.substr(4);
      while (!current.empty() && current.back() == ' ') current.pop_back();
      s.list.emplace_back(current, "");
      in_section = true;
      continue;
    }
    if (in_section) s.list.back().second += line + "\n";
    else preamble += line + "\n";
  }
  return s;
}

// Splits at any white space and knows no quotes, so a single word cannot hold a blank.
inline std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> w;
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

}  // namespace zintar::test
