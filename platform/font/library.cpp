#include "platform/font/library.h"

#include FT_MODULE_H
#include FT_DRIVER_H

#include <algorithm>
#include <cstdio>

namespace zintar::platform::font {
namespace {

// The driver properties that decide how outlines are hinted. FREETYPE_PROPERTIES in the
// environment could change them; setting them here overrides it.
void pin_properties(FT_Library lib) {
  FT_UInt tt = TT_INTERPRETER_VERSION_40;
  FT_Property_Set(lib, "truetype", "interpreter-version", &tt);
  FT_UInt engine = FT_HINTING_ADOBE;
  FT_Property_Set(lib, "cff", "hinting-engine", &engine);
  FT_Property_Set(lib, "type1", "hinting-engine", &engine);
  FT_Property_Set(lib, "t1cid", "hinting-engine", &engine);
}

FontState* make_state() {
  auto* s = new FontState;
  if (FT_Init_FreeType(&s->freetype) != 0) {
    s->freetype = nullptr;
    s->problems.push_back("FreeType could not start: no font can be loaded");
    std::fprintf(stderr, "zintar: fonts: %s\n", s->problems.back().c_str());
  } else {
    pin_properties(s->freetype);
  }
  return s;
}

}  // namespace

FontState& font_state() {
  static FontState* state = make_state();
  return *state;
}

FcConfig* font_config() {
  FontState& s = font_state();
  if (!s.fontconfig_tried) {
    s.fontconfig_tried = true;
    s.fontconfig = FcInitLoadConfigAndFonts();
    if (s.fontconfig == nullptr)
      report_font_problem("fontconfig could not load its configuration: no outline face can be found");
  }
  return s.fontconfig;
}

void report_font_problem(const std::string& text) {
  auto& p = font_state().problems;
  if (std::find(p.begin(), p.end(), text) != p.end()) return;
  p.push_back(text);
  std::fprintf(stderr, "zintar: fonts: %s\n", text.c_str());
}

std::vector<std::string> font_problems() { return font_state().problems; }

}  // namespace zintar::platform::font

// fontconfig 2.14 loses a few hundred bytes while parsing its configuration files, once per
// process; the leak checker of sanitizer builds is told to ignore it. (Only one definition of
// this hook may exist in a program.)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
