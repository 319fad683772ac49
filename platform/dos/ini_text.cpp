/*
 * Splits the text into lines that each keep their own line end, and searches those lines anew for
 * every query, with no index beside them. Edits change, insert or erase whole lines, and bytes()
 * joins them again, so text that was not edited comes back unchanged. Lookups and edits all go
 * through find_section(), which settles on the first section of a name; a later section of the
 * same name is listed under neither its entries nor its keys.
 */
#include "platform/dos/ini_text.h"

#include <unordered_set>

#include "platform/dos/dos_name.h"

namespace zintar::platform::dos {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the caller's text and lives no longer than that. A carriage return is
// dropped only at the end.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (is_blank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The name of a section header line, or false for any other line.
bool header_name(std::string_view line, std::string_view* name) {
  std::string_view t = trim(line);
  if (t.size() < 2 || t.front() != '[') return false;
  size_t close = t.find(']');
  // A line with "[" but no "]" opens no section, and entry() refuses it as well. Text after the
  // "]" is ignored.
  if (close == std::string_view::npos) return false;
  *name = trim(t.substr(1, close - 1));
  return true;
}

// The key and value of an entry line, or false for comments and lines without "=".
bool entry(std::string_view line, std::string_view* key, std::string_view* value) {
  std::string_view t = trim(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return false;
  // The first "=" divides the line, so "a=b=c" has the key a and the value b=c.
  size_t eq = t.find('=');
  if (eq == std::string_view::npos) return false;
  *key = trim(t.substr(0, eq));
  *value = trim(t.substr(eq + 1));
  return true;
}

}  // namespace

IniText::IniText(std::string_view bytes) {
  // Cutting at the mark before splitting makes lines added later land in front of it, where they
  // are still read.
  size_t eof = bytes.find('\x1a');
  if (eof != std::string_view::npos) {
    tail_ = std::string(bytes.substr(eof));
    bytes = bytes.substr(0, eof);
  }
  bool eol_seen = false;
  size_t i = 0;
  while (i < bytes.size()) {
    size_t nl = bytes.find('\n', i);
    Line l;
    if (nl == std::string_view::npos) {
      l.text = std::string(bytes.substr(i));
      i = bytes.size();
    } else {
      size_t end = nl;
      // Just one carriage return belongs to the line end; a line closed by "\n" alone keeps that.
      if (end > i && bytes[end - 1] == '\r') --end;
      l.text = std::string(bytes.substr(i, end - i));
      l.end = std::string(bytes.substr(end, nl + 1 - end));
      // The first line end found decides what new lines get, even in a file that mixes both kinds.
      if (!eol_seen) {
        eol_ = l.end;
        eol_seen = true;
      }
      i = nl + 1;
    }
    lines_.push_back(std::move(l));
  }
}

bool IniText::find_section(std::string_view section, size_t* first, size_t* last) const {
  std::string_view want = trim(section);
  for (size_t i = 0; i < lines_.size(); ++i) {
    std::string_view name;
    if (!header_name(lines_[i].text, &name) || !same_name(name, want)) continue;
    // Any header ends the section, one of the same name included. For the lines [a], x=1, [b] the
    // result for a is first 0 and last 2.
    size_t j = i + 1;
    std::string_view other;
    while (j < lines_.size() && !header_name(lines_[j].text, &other)) ++j;
    *first = i;
    *last = j;
    return true;
  }
  return false;
}

std::optional<std::string> IniText::get(std::string_view section, std::string_view key) const {
  size_t first, last;
  if (!find_section(section, &first, &last)) return std::nullopt;
  std::string_view want = trim(key);
  for (size_t i = first + 1; i < last; ++i) {
    std::string_view k, v;
    if (!entry(lines_[i].text, &k, &v) || !same_name(k, want)) continue;
    // The size check keeps a lone quote from being taken as both ends. Blanks inside the quotes
    // survive, as trimming came before.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    return std::string(v);
  }
  return std::nullopt;
}

std::vector<std::string> IniText::sections() const {
  std::vector<std::string> out;
  for (const Line& l : lines_) {
    std::string_view name;
    if (!header_name(l.text, &name)) continue;
    bool seen = false;
    for (const auto& o : out) seen = seen || same_name(o, name);
    if (!seen) out.emplace_back(name);
  }
  return out;
}

std::vector<std::string> IniText::keys(std::string_view section) const {
  std::vector<std::string> out;
  for (auto& [k, v] : entries(section)) out.push_back(std::move(k));
  return out;
}

std::vector<std::pair<std::string, std::string>> IniText::entries(std::string_view section) const {
  std::vector<std::pair<std::string, std::string>> out;
  size_t first, last;
  if (!find_section(section, &first, &last)) return out;
  // Keys seen so far by their upper case: one look each, so a section of many keys costs
  // time in step with its size.
  std::unordered_set<std::string> seen;
  for (size_t i = first + 1; i < last; ++i) {
    std::string_view k, v;
    if (!entry(lines_[i].text, &k, &v)) continue;
    // insert() reports false for a key already seen, so the first entry wins.
    if (!seen.insert(upper_name(k)).second) continue;
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
      v = v.substr(1, v.size() - 2);
    out.emplace_back(std::string(k), std::string(v));
  }
  return out;
}

void IniText::set(std::string_view section, std::string_view key, std::string_view value) {
  std::string_view want = trim(key);
  size_t first, last;
  if (!find_section(section, &first, &last)) {
    if (!lines_.empty()) {
      // Without a line end the last line would run into the new header. A blank line is put
      // between as well: "x=1" becomes x=1, an empty line, the header and the entry.
      if (lines_.back().end.empty()) lines_.back().end = eol_;
      if (!trim(lines_.back().text).empty()) lines_.push_back({"", eol_});
    }
    lines_.push_back({"[" + std::string(trim(section)) + "]", eol_});
    lines_.push_back({std::string(want) + "=" + std::string(value), eol_});
    return;
  }
  // Ends up behind the last line that is not blank, comments included, so blank lines before the
  // next header stay there. With the header at 0, an entry at 1 and a blank line at 2, the new
  // line goes in at 2. An empty section gets it right after the header.
  size_t insert_at = first + 1;
  for (size_t i = first + 1; i < last; ++i) {
    std::string_view k, v;
    if (entry(lines_[i].text, &k, &v) && same_name(k, want)) {
      // Only the text is replaced, so the line keeps its own end. Quotes around the old value go
      // unless the new value brings its own.
      lines_[i].text = std::string(k) + "=" + std::string(value);
      return;
    }
    if (!trim(lines_[i].text).empty()) insert_at = i + 1;
  }
  if (lines_[insert_at - 1].end.empty()) lines_[insert_at - 1].end = eol_;
  lines_.insert(lines_.begin() + static_cast<long>(insert_at), Line{std::string(want) + "=" + std::string(value), eol_});
}

void IniText::remove_key(std::string_view section, std::string_view key) {
  size_t first, last;
  if (!find_section(section, &first, &last)) return;
  std::string_view want = trim(key);
  // Goes backwards so that an erase moves only lines already looked at. The test comes before the
  // decrement: with first 2 and last 5 it visits 4 and 3 and never the header.
  for (size_t i = last; i-- > first + 1;) {
    std::string_view k, v;
    if (entry(lines_[i].text, &k, &v) && same_name(k, want)) lines_.erase(lines_.begin() + static_cast<long>(i));
  }
}

void IniText::remove_section(std::string_view section) {
  size_t first, last;
  if (!find_section(section, &first, &last)) return;
  lines_.erase(lines_.begin() + static_cast<long>(first), lines_.begin() + static_cast<long>(last));
}

std::string IniText::bytes() const {
  std::string out;
  for (const auto& l : lines_) {
    out += l.text;
    out += l.end;
  }
  out += tail_;
  return out;
}

}  // namespace zintar::platform::dos
