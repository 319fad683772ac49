/*
 * Builds the stock fonts from the font files the host has and keeps them for reuse. A request
 * enters at stock_font, which answers from a slot in the shared font state or calls
 * make_stock_font to fill it; that sends the System font to make_system and the others to
 * make_fixed. make_fixed goes from bitmap files to outline faces to a placeholder, and make_system
 * ends in make_fixed when no outline face opens. Settling for less than the first choice is told
 * through report_font_problem; a first choice that loads at once is silent.
 */
#include "platform/font/stock.h"

#include <sys/stat.h>

#include "platform/font/cell_font.h"
#include "platform/font/face_font.h"
#include "platform/font/library.h"
#include "platform/font/match.h"

namespace zintar::platform::font {
namespace {

struct BitmapFile {
  const char* name;
  const char* package;
};

struct FixedFontSources {
  const char* label;
  CodeMap map;
  CellBox box;
  int weight;                       // for the outline fallback
  std::vector<BitmapFile> files;    // in order of preference
};

// Only files with the whole of the font's character set are listed: for the OEM font the
// control-code symbols and box drawing with distinct double lines; for the others every
// letter and sign of Windows-1252.
const FixedFontSources& sources_of(StockFont which) {
  // The tables are built on the first call and live as long as the program, so callers may hold
  // the returned reference.
  static const FixedFontSources kAnsi{"ANSI fixed font", CodeMap::Ansi, {8, 0, 0}, 400,
                               {{"8x13.pcf.gz", "xfonts-base"},
                                {"ter-u14n_unicode.pcf.gz", "xfonts-terminus"},
                                {"ter-u16n_unicode.pcf.gz", "xfonts-terminus"},
                                {"unifont.pcf.gz", "xfonts-unifont"}}};
  static const FixedFontSources kOem{"OEM fixed font", CodeMap::Oem, {8, 15, 2}, 400,
                              {{"ter-u16n_unicode.pcf.gz", "xfonts-terminus"},
                               {"unifont.pcf.gz", "xfonts-unifont"},
                               {"ter-u14n_unicode.pcf.gz", "xfonts-terminus"},
                               {"8x13.pcf.gz", "xfonts-base"}}};
  // A bitmap file is used at the weight it has: the 700 here is read only by the outline fallback
  // in make_fixed.
  static const FixedFontSources kSystemFixed{"system fixed font", CodeMap::Ansi, {8, 15, 2}, 700,
                                      {{"ter-u16b_unicode.pcf.gz", "xfonts-terminus"},
                                       {"ter-u16n_unicode.pcf.gz", "xfonts-terminus"},
                                       {"unifont.pcf.gz", "xfonts-unifont"},
                                       {"8x13B.pcf.gz", "xfonts-base"},
                                       {"8x13.pcf.gz", "xfonts-base"}}};
  switch (which) {
    case StockFont::AnsiFixed: return kAnsi;
    case StockFont::OemFixed: return kOem;
    // StockFont::System would land here too, but make_stock_font diverts it to make_system first.
    default: return kSystemFixed;
  }
}

bool file_exists(const std::string& path) {
  struct stat st;
  // stat follows symbolic links, so a link to a regular file counts, while a directory of that
  // name does not. Success does not prove the file readable, so make_fixed still handles a failed
  // open.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string join_dirs(const std::vector<std::string>& dirs) {
  std::string s;
  for (const auto& d : dirs) s += (s.empty() ? "" : ", ") + d;
  return s.empty() ? "(no directory)" : s;
}

// Files form the outer loop and directories the inner one, so preference among files beats the
// order of directories: the first file in the last directory wins over the second file in the
// first. With no directories at all, every file counts as missed and the outline faces come next.
std::shared_ptr<const Font> make_fixed(StockFont which, const std::vector<std::string>& dirs) {
  const FixedFontSources& font = sources_of(which);
  std::string missed;  // files looked for in vain, for the report
  std::string all;     // every file of the list
  bool broken = false; // a file was there but could not be used
  for (const BitmapFile& bf : font.files) {
    const std::string named = std::string(bf.name) + " (" + bf.package + ")";
    all += (all.empty() ? "" : ", ") + named;
    bool found = false;
    for (const std::string& dir : dirs) {
      const std::string path = dir + "/" + bf.name;
      if (!file_exists(path)) continue;
      found = true;
      std::string error;
      FaceStyle style;
      style.map = font.map;
      auto face = FaceFont::open(path, 0, style, &error);
      // Wide glyphs (some symbols of the Unicode fonts) are cut to the cell; the letters
      // must have the cell's width.
      if (face && face->metrics().ave_char_width != font.box.width) {
        // A face averaging 7 pixels against a box of 8 is dropped here and then treated like one
        // that failed to open.
        error = path + ": not " + std::to_string(font.box.width) + " pixels wide";
        face.reset();
      }
      if (!face) {
        report_font_problem(std::string(font.label) + ": " + error);
        broken = true;
        // Goes on to the next directory, where a usable copy of the same file may lie.
        continue;
      }
      if (!missed.empty())
        report_font_problem(std::string(font.label) + ": " + missed + " not found in " +
                            join_dirs(dirs) + "; using " + path);
      else if (broken)
        report_font_problem(std::string(font.label) + ": using " + path);
      return CellFont::from(*face, font.box);
    }
    // A file that was found but refused has been reported already, so it is not listed as missing
    // too.
    if (!found) missed += (missed.empty() ? "" : ", ") + named;
  }
  // No bitmap file: an outline monospace face at 13 pixels per em, about 8 pixels wide.
  for (const char* family : {"Liberation Mono", "DejaVu Sans Mono"}) {
    auto f = find_family(family, font.weight, false);
    if (!f) continue;
    FaceStyle style;
    style.map = font.map;
    style.height = -13;
    // Thickens strokes only when a bold font was wanted and the face found is lighter: 700 wanted
    // with a face of 400 gives true, 700 with 700 or 400 with 400 gives false.
    style.embolden = font.weight >= 600 && f->weight < 600;
    if (auto face = FaceFont::open(f->file, f->index, style, nullptr)) {
      report_font_problem(std::string(font.label) + ": none of " + all + " usable in " +
                          join_dirs(dirs) + "; using " + f->file);
      return CellFont::from(*face, font.box);
    }
  }
  report_font_problem(std::string(font.label) + ": none of " + all + " usable in " + join_dirs(dirs) +
                      ", and no monospace outline face; its characters show as boxes");
  return CellFont::placeholder(font.box, font.map == CodeMap::Oem ? kOemCharset : kAnsiCharset);
}

std::shared_ptr<const Font> make_system(const std::vector<std::string>& dirs) {
  struct Candidate { const char* family; const char* package; };
  const Candidate candidates[] = {{"Liberation Sans", "fonts-liberation"}, {"DejaVu Sans", "fonts-dejavu-core"}};
  std::string missed;
  auto open = [](const FaceFile& f) {
    FaceStyle style;
    style.height = 16;
    style.weight = 700;
    style.embolden = f.weight < 600;
    return FaceFont::open(f.file, f.index, style, nullptr);
  };
  for (const Candidate& c : candidates) {
    // A family that is absent and one whose face does not open both fall through to the missed
    // list.
    if (auto f = find_family(c.family, 700, false)) {
      if (auto font = open(*f)) {
        if (!missed.empty())
          report_font_problem("system font: " + missed + " not found; using " + f->file);
        return font;
      }
    }
    missed += (missed.empty() ? "" : ", ") + std::string(c.family) + " Bold (" + c.package + ")";
  }
  if (auto f = find_generic("sans-serif", 700, false)) {
    if (auto font = open(*f)) {
      report_font_problem("system font: " + missed + " not found; using " + f->file);
      return font;
    }
  }
  report_font_problem("system font: " + missed + " not found, nor any sans-serif face; using the system fixed font");
  return make_fixed(StockFont::SystemFixed, dirs);
}

}  // namespace

const std::vector<std::string>& bitmap_font_dirs() {
  static const std::vector<std::string> dirs = {
      "/usr/share/fonts/X11/misc",   // Debian and Ubuntu
      "/usr/share/fonts/misc",       // Fedora, Arch
      "/usr/share/X11/fonts/misc",   // older layouts
      "/usr/local/share/fonts/misc",
  };
  return dirs;
}

std::shared_ptr<const Font> make_stock_font(StockFont which, const std::vector<std::string>& dirs) {
  if (which == StockFont::System) return make_system(dirs);
  return make_fixed(which, dirs);
}

std::shared_ptr<const Font> stock_font(StockFont which) {
  // The slot is a reference into the shared state, indexed by the enum's value, so the assignment
  // below fills the cache itself. While a slot is filled the directories are not searched again,
  // and font files installed later go unnoticed.
  auto& slot = font_state().stock[static_cast<size_t>(which)];
  if (!slot) slot = make_stock_font(which, bitmap_font_dirs());
  return slot;
}

}  // namespace zintar::platform::font
