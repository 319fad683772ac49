/*
 * Cuts masks at their last "\" or ":", builds and reads the bracketed entries of a directory list,
 * and resolves names to full paths. The directory, last-name and extension functions share the
 * split point that after_directory finds, so the two parts of a mask join back to the whole.
 * Nothing is kept between calls; the views returned by directory_part and last_name point into the
 * caller's text and must not outlive it.
 */
#include "ui/dialogs/file_masks.h"

#include <vector>

namespace zintar::ui::dialogs {

namespace {

size_t after_directory(std::string_view mask) {
  size_t at = mask.find_last_of("\\:");
  return at == std::string_view::npos ? 0 : at + 1;
}

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

std::string_view directory_part(std::string_view mask) { return mask.substr(0, after_directory(mask)); }
std::string_view last_name(std::string_view mask) { return mask.substr(after_directory(mask)); }

std::string default_extension(std::string_view mask) {
  std::string_view last = last_name(mask);
  size_t dot = last.find('.');
  if (dot == std::string_view::npos) return {};
  // Counting starts at the first dot, which itself counts: "A.B.TXT" gives ".B.T".
  return std::string(last.substr(dot, kExtensionMax));
}

bool has_wildcard(std::string_view mask) { return mask.find_first_of("*?") != std::string_view::npos; }
bool has_extension(std::string_view mask) { return last_name(mask).find('.') != std::string_view::npos; }

std::string directory_entry(std::string_view name) { return "[" + std::string(name) + "]"; }
std::string drive_entry(char letter) { return std::string("[-") + upper(letter) + "-]"; }

std::string entry_directory(std::string_view e) {
  if (e.size() < 3 || e.front() != '[' || e.back() != ']') return {};
  std::string_view inner = e.substr(1, e.size() - 2);
  // The drive form is tested first: "[-c-]" has the inner text "-c-" and gives "C:", while
  // "[DATEN]" falls through to "DATEN\".
  if (inner.size() == 3 && inner[0] == '-' && inner[2] == '-') return std::string(1, upper(inner[1])) + ":";
  return std::string(inner) + "\\";
}

std::string lower_case(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Compared as unsigned, because capitals from 192 up would be negative where char is signed;
    // 196 becomes 228.
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 192 && u <= 222 && u != 215)) c = static_cast<char>(u + 32);
  }
  return out;
}

std::string full_path(std::string_view name, char current_drive, std::string (*current_dir)(char letter)) {
  char drive = upper(current_drive);
  if (name.size() >= 2 && name[1] == ':' &&
      ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
    drive = upper(name[0]);
    name.remove_prefix(2);
  }
  std::string rest(name);
  for (char& c : rest)
    if (c == '/') c = '\\';
  std::vector<std::string> parts;
  // Appends the pieces of a path to the parts. Empty pieces are dropped, so a leading or doubled
  // "\" adds nothing, and ".." with no parts left is ignored. With DATEN and ALT in place,
  // "..\X.TXT" removes ALT and leaves DATEN, X.TXT.
  auto add = [&parts](std::string_view path) {
    size_t i = 0;
    while (i <= path.size()) {
      size_t j = path.find('\\', i);
      if (j == std::string_view::npos) j = path.size();
      std::string_view p = path.substr(i, j - i);
      if (p == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!p.empty() && p != ".") {
        parts.emplace_back(p);
      }
      i = j + 1;
    }
  };
  if (rest.empty() || rest[0] != '\\') {
    // The drive's current directory, without its drive and root: "C:\DATEN" gives DATEN.
    std::string cwd = current_dir ? current_dir(drive) : std::string();
    if (cwd.size() >= 2 && cwd[1] == ':') cwd.erase(0, 2);
    add(cwd);
  }
  add(rest);
  std::string out = std::string(1, drive) + ":\\";
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '\\';
    out += parts[i];
  }
  bool ends_in_separator = rest.empty() || rest.back() == '\\';
  // A name that ends in "." or ".." names a directory too.
  std::string_view tail = last_name(rest);
  if (tail == "." || tail == "..") ends_in_separator = true;
  // Without parts the text is already a root such as "C:\", and a second "\" would be wrong.
  if (ends_in_separator && !parts.empty()) out += '\\';
  return out;
}

}  // namespace zintar::ui::dialogs
