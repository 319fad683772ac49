/*
 * Turns a font request into the path and index of an installed outline face by querying
 * fontconfig. Each lookup builds a pattern from a name, weight and slant, lets the configuration
 * expand it, sorts the installed fonts by closeness to it and takes the first outline face that
 * passes a filter. The family lookup filters by name and can come back empty; the generic lookup
 * accepts whatever outline face comes first. A request tries its own name first, then a Symbol
 * face if it asks for that character set, then the core face of its kind, and last the generic
 * family.
 */
#include "platform/font/match.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/font/library.h"
#include "platform/host/cp1252.h"

namespace zintar::platform::font {
namespace {

enum class Kind { Sans, Serif, Mono };

// Face names of Windows 3.x raster and vector fonts and other common Windows faces that no
// Debian package provides, with the TrueType face Windows itself substitutes for them.
struct Substitute {
  const char* name;
  Kind kind;
};
// Searched from the top with same_name, so "ms sans serif" and "MSSansSerif" both hit the "MS Sans
// Serif" entry.
constexpr Substitute kSubstitutes[] = {
    {"Helv", Kind::Sans},          {"MS Sans Serif", Kind::Sans},  {"Helvetica", Kind::Sans},
    {"System", Kind::Sans},        {"Small Fonts", Kind::Sans},    {"MS Shell Dlg", Kind::Sans},
    {"MS Shell Dlg 2", Kind::Sans}, {"Tahoma", Kind::Sans},        {"Verdana", Kind::Sans},
    {"Swiss", Kind::Sans},         {"Tms Rmn", Kind::Serif},       {"MS Serif", Kind::Serif},
    {"Times", Kind::Serif},        {"Roman", Kind::Serif},         {"Dutch", Kind::Serif},
    {"Courier", Kind::Mono},       {"Fixedsys", Kind::Mono},       {"Terminal", Kind::Mono},
    {"Modern", Kind::Mono},        {"Lucida Console", Kind::Mono}, {"Consolas", Kind::Mono},
};

const char* core_face(Kind k) {
  switch (k) {
    case Kind::Serif: return "Times New Roman";
    case Kind::Mono: return "Courier New";
    case Kind::Sans: break;
  }
  return "Arial";
}

const char* generic_of(Kind k) {
  switch (k) {
    case Kind::Serif: return "serif";
    case Kind::Mono: return "monospace";
    case Kind::Sans: break;
  }
  return "sans-serif";
}

// Family names compare as fontconfig compares them: without regard to case and blanks.
bool same_name(const FcChar8* a, const FcChar8* b) {
  // Blanks are skipped before each comparison, so trailing ones don't count either: "Tms Rmn "
  // equals "tmsrmn". FcToLower folds ASCII letters only; other UTF-8 bytes must match exactly.
  for (;;) {
    while (*a == ' ') ++a;
    while (*b == ' ') ++b;
    if (FcToLower(*a) != FcToLower(*b)) return false;
    // The two characters are equal here, so a zero in one means both names have ended.
    if (*a == 0) return true;
    ++a;
    ++b;
  }
}

struct PatternDeleter { void operator()(FcPattern* p) const { FcPatternDestroy(p); } };
struct FontSetDeleter { void operator()(FcFontSet* s) const { FcFontSetDestroy(s); } };
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

PatternPtr make_pattern(const char* family, int weight, bool italic) {
  PatternPtr p(FcPatternCreate());
  FcPatternAddString(p.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // fontconfig has its own weight scale, on which 400 becomes 80 and 700 becomes 200; face_file_of
  // converts back.
  FcPatternAddInteger(p.get(), FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
  FcPatternAddInteger(p.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  // The configuration's rules add aliases and bindings to the pattern, then the defaults fill in
  // what is still unset. FcFontSort expects both steps to have been done.
  FcConfigSubstitute(font_config(), p.get(), FcMatchPattern);
  FcDefaultSubstitute(p.get());
  return p;
}

bool is_outline(FcPattern* font) {
  FcBool b = FcFalse;
  if (FcPatternGetBool(font, FC_OUTLINE, 0, &b) == FcResultMatch && b) return true;
  return FcPatternGetBool(font, FC_SCALABLE, 0, &b) == FcResultMatch && b;
}

// Copies the strings, which belong to the pattern, so the result outlives the font set. A property
// the pattern lacks keeps the default of FaceFile; oblique faces count as italic.
FaceFile face_file_of(FcPattern* font) {
  FaceFile f;
  FcChar8* s = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &s) == FcResultMatch) f.file = reinterpret_cast<char*>(s);
  if (FcPatternGetString(font, FC_FAMILY, 0, &s) == FcResultMatch) f.family = reinterpret_cast<char*>(s);
  int i = 0;
  if (FcPatternGetInteger(font, FC_INDEX, 0, &i) == FcResultMatch) f.index = i;
  if (FcPatternGetInteger(font, FC_WEIGHT, 0, &i) == FcResultMatch) f.weight = FcWeightToOpenType(i);
  if (FcPatternGetInteger(font, FC_SLANT, 0, &i) == FcResultMatch) f.italic = i != FC_SLANT_ROMAN;
  return f;
}

// Goes through the installed fonts in fontconfig's order of preference for `pattern` and
// returns the first outline face that `accept` takes.
template <typename Accept>
std::optional<FaceFile> first_outline(FcPattern* pattern, Accept accept) {
  FcResult res;
  // FcFalse turns trimming off. With it on, fontconfig drops fonts that add no new characters to
  // those before them, which could remove the very family that `accept` is looking for.
  std::unique_ptr<FcFontSet, FontSetDeleter> set(
      FcFontSort(font_config(), pattern, FcFalse, nullptr, &res));
  if (!set) return std::nullopt;
  for (int i = 0; i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    if (!is_outline(font) || !accept(font)) continue;
    FaceFile f = face_file_of(font);
    if (!f.file.empty()) return f;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FaceFile> find_family(const std::string& family, int weight, bool italic) {
  if (font_config() == nullptr || family.empty()) return std::nullopt;
  PatternPtr p = make_pattern(family.c_str(), weight, italic);
  // The names that count as this family: the requested one and those the configuration
  // binds to it strongly (metric-compatible faces); the weak ones are mere fallbacks.
  std::vector<const FcChar8*> names;
  FcValue v;
  FcValueBinding binding;
  // The requested name was added with a strong binding, so it comes through as a strong name. The
  // pointers collected here point into `p`, which must stay alive until the search below is done.
  for (int i = 0; FcPatternGetWithBinding(p.get(), FC_FAMILY, i, &v, &binding) == FcResultMatch; ++i) {
    if (binding == FcValueBindingWeak) break;
    if (v.type == FcTypeString) names.push_back(v.u.s);
  }
  return first_outline(p.get(), [&](FcPattern* font) {
    FcChar8* fam = nullptr;
    // A font can carry several family names, for instance in different languages; a match on one
    // of them is enough.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
      for (const FcChar8* n : names)
        if (same_name(fam, n)) return true;
    return false;
  });
}

// No name is checked, so the result may belong to another family when the generic one has no
// outline face installed.
std::optional<FaceFile> find_generic(const char* generic, int weight, bool italic) {
  if (font_config() == nullptr) return std::nullopt;
  PatternPtr p = make_pattern(generic, weight, italic);
  return first_outline(p.get(), [](FcPattern*) { return true; });
}

std::string request_face_utf8(const std::string& face_cp1252) {
  size_t b = 0, e = face_cp1252.size();
  while (b < e && static_cast<unsigned char>(face_cp1252[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(face_cp1252[e - 1]) <= ' ') --e;
  // The cut is made while each character is still one byte, so it can't split a UTF-8 sequence;
  // the converted name may be longer than 31 bytes. A name of blanks only becomes empty, which
  // find_family turns down.
  std::string name = face_cp1252.substr(b, std::min<size_t>(e - b, 31));
  return cp1252_to_utf8(name);
}

std::optional<FaceFile> match_request(const FontRequest& r) {
  const int weight = request_weight(r);
  const std::string name = request_face_utf8(r.face);
  const FcChar8* uname = reinterpret_cast<const FcChar8*>(name.c_str());

  if (auto f = find_family(name, weight, r.italic)) return f;

  Kind kind = Kind::Sans;
  // The low two bits hold the pitch and the high four the family: 0x31 is modern (0x30) with fixed
  // pitch (0x01).
  const int family = r.pitch_and_family & 0xF0, pitch = r.pitch_and_family & 0x03;
  if (family == kFamilyRoman) kind = Kind::Serif;
  // Tested after roman so that fixed pitch wins: 0x11, roman but fixed, gives Mono.
  if (family == kFamilyModern || pitch == kFixedPitch || r.charset == kOemCharset) kind = Kind::Mono;
  // A known name overrides the kind worked out from the flags: "Helv" requested with 0x31 still
  // becomes Sans, hence Arial.
  for (const Substitute& s : kSubstitutes) {
    if (same_name(uname, reinterpret_cast<const FcChar8*>(s.name))) {
      kind = s.kind;
      break;
    }
  }
  if (r.charset == kSymbolCharset) {
    if (auto f = find_family("Symbol", weight, r.italic)) return f;
  }
  if (auto f = find_family(core_face(kind), weight, r.italic)) return f;
  return find_generic(generic_of(kind), weight, r.italic);
}

}  // namespace zintar::platform::font
