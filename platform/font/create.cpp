// Fonts made for requests, and the list of installed families.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>

#include "platform/font/face_font.h"
#include "platform/font/library.h"
#include "platform/font/match.h"
#include "platform/host/cp1252.h"

namespace zintar::platform::font {
namespace {

// Fonts kept alive after their last user lets go, so that a program that makes the same
// font again and again (deleting the old one first) does not open and render it anew.
constexpr size_t kRecentFonts = 16;

// The lengths are compared first, so the loop can index both strings without running past either.
// The casts keep bytes above 127 from reaching `tolower` as negative values.
bool iequals(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Requests with equal keys share one font, so a request field that comes to affect the result must
// be added here too. Escapements are reduced to 0..3599, as `FaceFont::open` does: -900 and 2700
// give the same key. The face goes last, where a comma in it cannot be taken for a separator.
std::string cache_key(const FontRequest& r, const std::string& face) {
  std::string k = std::to_string(r.height) + ',' + std::to_string(r.width) + ',' +
                  std::to_string(((r.escapement % 3600) + 3600) % 3600) + ',' +
                  std::to_string(request_weight(r)) + ',' +
                  std::to_string(r.italic) + std::to_string(r.underline) + std::to_string(r.strikeout) +
                  ',' + std::to_string(r.charset) + ',' + std::to_string(r.pitch_and_family) + ',';
  for (char c : face) k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return k;
}

std::shared_ptr<const Font> make_font(const FontRequest& r, const std::string& face_utf8) {
  const int weight = request_weight(r);
  if (auto f = match_request(r)) {
    FaceStyle style;
    style.height = r.height;
    style.width = r.width;
    style.escapement = r.escapement;
    style.underline = r.underline;
    style.strikeout = r.strikeout;
    // Asked for 700, a matched 400 face is emboldened and reports 700; a matched 700 face is used
    // as it is. Without emboldening the face's own weight is reported, whatever was asked.
    style.embolden = weight >= 600 && f->weight < 600;
    // Only an upright face is slanted, since shearing one that is already italic would slant it
    // twice.
    style.oblique = r.italic && !f->italic;
    style.italic = r.italic || f->italic;
    style.weight = style.embolden ? weight : f->weight;
    style.family = f->family;
    style.map = r.charset == kOemCharset ? CodeMap::Oem
                : (r.charset == kSymbolCharset || iequals(face_utf8, "Symbol")) ? CodeMap::Symbol
                                                                                : CodeMap::Ansi;
    std::string error;
    // A file that cannot be opened does not end the request: control falls through to the system
    // font.
    auto font = FaceFont::open(f->file, f->index, style, &error);
    if (font) return font;
    report_font_problem(error);
  }
  report_font_problem("no outline face found for \"" + face_utf8 + "\"; using the system font");
  return stock_font(StockFont::System);
}

}  // namespace

// `recent` is ordered by last use, newest first. A fallback font is kept under its key as well, so
// repeating the request searches again only once that entry has dropped out.
std::shared_ptr<const Font> create_font(const FontRequest& request) {
  const std::string face = request_face_utf8(request.face);
  const std::string key = cache_key(request, face);
  auto& recent = font_state().recent;
  for (auto it = recent.begin(); it != recent.end(); ++it) {
    if (it->first != key) continue;
    recent.splice(recent.begin(), recent, it);
    return recent.front().second;
  }
  auto font = make_font(request, face);
  recent.emplace_front(key, font);
  // This releases only the list's own reference; a font still in use lives on with its holders.
  if (recent.size() > kRecentFonts) recent.pop_back();
  return font;
}

std::vector<std::string> font_families() {
  std::vector<std::string> out;
  FcConfig* config = font_config();
  if (config == nullptr) return out;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  FcFontSet* set = FcFontList(config, pattern, objects);
  std::set<std::string> seen;  // lower-cased
  if (set != nullptr) {
    for (int i = 0; i < set->nfont; ++i) {
      FcChar8* fam = nullptr;
      // `fam` points into the font set, so its text is converted into `name` before the set is
      // destroyed.
      if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &fam) != FcResultMatch) continue;
      std::string name;
      // A family whose name the code page cannot spell could not be requested by name.
      if (!utf8_to_cp1252(reinterpret_cast<const char*>(fam), name) || name.empty()) continue;
      std::string lower = name;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      if (seen.insert(lower).second) out.push_back(name);
    }
    FcFontSetDestroy(set);
  }
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace zintar::platform::font
