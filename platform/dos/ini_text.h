// The text of an INI file, read and edited as the Windows profile functions do it:
// "[section]" lines open sections, "key=value" lines are entries, lines starting with ";"
// are comments. Sections and keys are found without regard to letter case, and blanks
// around keys and values do not count. Editing changes only the lines of the entry it
// touches; every other line, comments and unknown lines included, stays byte for byte.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zintar::platform::dos {

class IniText {
 public:
  IniText() = default;
  explicit IniText(std::string_view bytes);

  // The value of an entry: blanks around it removed, and one pair of quotes (" or ')
  // enclosing it. The first entry of that key in the first section of that name counts.
  std::optional<std::string> get(std::string_view section, std::string_view key) const;
  // The section names in file order (each once, spelt as first written).
  std::vector<std::string> sections() const;
  // The keys of a section in file order (each once).
  std::vector<std::string> keys(std::string_view section) const;
  // The entries of a section in file order, each key once with its value as get() gives it.
  std::vector<std::pair<std::string, std::string>> entries(std::string_view section) const;

  // Replaces the entry's value (the key keeps its spelling), or adds the entry after the
  // section's last entry, or adds the section at the end of the file.
  void set(std::string_view section, std::string_view key, std::string_view value);
  // Removes the entry (every line of that key in the section).
  void remove_key(std::string_view section, std::string_view key);
  // Removes the section: its header and all lines up to the next section.
  void remove_section(std::string_view section);

  std::string bytes() const;

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\r\n", "\n" or "" (last line without one)
  };
  // [first, last) line indexes of the first section of that name; first is the header.
  bool find_section(std::string_view section, size_t* first, size_t* last) const;
  std::vector<Line> lines_;
  std::string eol_ = "\r\n";  // the line end new lines get: the file's own, CR LF for a new file
  std::string tail_;          // bytes from an end-of-file mark (Ctrl-Z) on, kept as they were
};

}  // namespace zintar::platform::dos
