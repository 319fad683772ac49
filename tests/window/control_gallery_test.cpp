// Reference pictures of the controls and scroll bars in their states, plain and 3-D, drawn
// by the window manager alone. ZINTAR_UPDATE_SCREENSHOTS=1 writes the pictures instead; a
// person looks at them before they are committed.
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/gdi/png_io.h"
#include "platform/user/controls.h"
#include "platform/user/style_painter.h"
#include "tests/window/user_fixture.h"

namespace zintar::platform::user::test {
namespace {

// Builds small windows full of controls, composes the screen and compares it pixel by pixel with a
// stored PNG. Each Gallery pairs a name with a builder, and the parameterized fixture runs it once
// plain and once 3-D. The test body must set up the desktop, the style and the window class "Rec"
// before it calls the builder, because the builders' frame windows are of that class. Messages are
// pumped after the builder and before the screen is composed.
std::string reference_path(const std::string& name) {
  return std::string(ZINTAR_SOURCE_DIR) + "/tests/window/reference/" + name + ".png";
}

// Returns an empty string for equal pictures, so the caller expects "" and a failure prints the
// description. The size check comes first because the loops use the bounds of got to index both
// surfaces.
std::string compare(const gdi::Surface& got, const gdi::Surface& want) {
  if (got.width() != want.width() || got.height() != want.height()) return "sizes differ";
  // The loop condition does the counting: !diff++ is reached only for unequal pixels and is true
  // only while the count is still 0. With differences at 5,2 and 1,3 the result is "2 pixels
  // differ, the first at 5,2", since rows are scanned from the top.
  int diff = 0, fx = -1, fy = -1;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x)
      if (got.at(x, y) != want.at(x, y) && !diff++) {
        fx = x;
        fy = y;
      }
  if (!diff) return "";
  return std::to_string(diff) + " pixels differ, the first at " + std::to_string(fx) + "," + std::to_string(fy);
}

// The builder takes the base UserTest because ControlGallery is declared later; gallery() casts
// back to it.
struct Gallery {
  const char* name;
  std::function<void(UserTest&)> build;
};

class ControlGallery : public UserTest, public ::testing::WithParamInterface<std::tuple<Gallery, bool>> {
 public:
  Handle make(const char* cls, const char* text, uint32_t style, int x, int y, int w, int h, Handle parent, uint16_t id = 0) {
    CreateParams p;
    p.class_name = cls;
    p.text = text;
    p.style = style;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.parent = parent;
    p.id = id;
    return create_window(p);
  }
  // The size equals the 320 by 240 screen of the test, so the frame fills the picture. extra adds
  // style bits such as the scroll bars.
  Handle frame_window(const char* title, uint32_t extra = 0) {
    return make("Rec", title, ws::OverlappedWindow | ws::Visible | extra, 0, 0, 320, 240, 0);
  }
  void settle() { pump(); }

 protected:
  // The 3-D switch is set through a free function and not held by the fixture, so it is reset here
  // to keep a 3-D case from affecting later tests.
  void TearDown() override {
    style::set_three_d(false);
    UserTest::TearDown();
  }
};

TEST_P(ControlGallery, MatchesItsReferencePicture) {
  const auto& [g, three_d] = GetParam();
  init(320, 240);
  style::set_three_d(three_d);
  set_idle_source(&run_idle_step);
  ClassInfo c;
  c.name = "Rec";
  c.proc = &recording_proc;
  c.background = gdi::get_stock_object(gdi::kWhiteBrush);
  register_class(c);
  g.build(*this);
  pump();
  const gdi::Surface& got = compose_screen();
  // For example "controls_scroll_bars_3d", or "controls_scroll_bars" for the plain picture.
  std::string name = std::string("controls_") + g.name + (three_d ? "_3d" : "");
  // Only the variable's presence counts, so even a value of 0 writes. Nothing is compared in this
  // mode.
  if (std::getenv("ZINTAR_UPDATE_SCREENSHOTS")) {
    ASSERT_TRUE(gdi::write_png(reference_path(name), got));
    return;
  }
  gdi::Surface want;
  std::string error;
  ASSERT_TRUE(gdi::read_png(reference_path(name), want, &error)) << error;
  EXPECT_EQ(compare(got, want), "") << name;
}

// The cast is unchecked. It holds because the builders are called only from the ControlGallery
// test body, with *this.
ControlGallery& gallery(UserTest& t) { return static_cast<ControlGallery&>(t); }

const Gallery kGalleries[] = {
    {"scroll_bars",
     [](UserTest& t) {
       auto& g = gallery(t);
       Handle w = g.frame_window("Rollbalken", ws::VScroll | ws::HScroll);
       set_scroll_range(w, sb::Vert, 0, 10, true);
       set_scroll_pos(w, sb::Vert, 3, true);
       // No range is set for this bar first, so where the thumb lands depends on the bar's initial
       // range.
       set_scroll_pos(w, sb::Horz, 100, true);
       Handle h = g.make("SCROLLBAR", "", ws::Child | ws::Visible | sbs::Horz, 10, 10, 150, 17, w, 1);
       // The low word is the minimum and the high word the maximum: 0 to 4, so position 2 below is
       // the middle.
       send_message(h, sbm::SetRange, 0, make_long(0, 4));
       send_message(h, sbm::SetPos, 2, 0);
       Handle v = g.make("SCROLLBAR", "", ws::Child | ws::Visible | sbs::Vert, 180, 10, 17, 120, w, 2);
       send_message(v, sbm::SetRange, 0, make_long(0, 4));
       g.make("SCROLLBAR", "", ws::Child | ws::Visible | ws::Disabled | sbs::Horz, 10, 40, 150, 17, w, 3);
     }},
};

// The message number is a parameter so that list boxes and combo boxes share this loop. Each text
// lives for one pass only, which suffices for the call because the message is sent, not posted.
void fill_list(Handle h, uint16_t add, int n, const char* prefix) {
  for (int i = 0; i < n; ++i) {
    std::string t = std::string(prefix) + " " + std::to_string(i + 1);
    send_message(h, add, 0, reinterpret_cast<intptr_t>(t.c_str()));
  }
}

const Gallery kMoreGalleries[] = {
    {"buttons_and_texts",
     [](UserTest& t) {
       auto& g = gallery(t);
       // Umlauts are written as single bytes, not UTF-8. A hex escape swallows every hex digit
       // after it, so the next letter must not be one of a to f.
       Handle w = g.frame_window("Kn\xF6pfe");
       uint32_t cv = ws::Child | ws::Visible | ws::TabStop;
       g.make("BUTTON", "&Gruppe", ws::Child | ws::Visible | bs::GroupBox, 4, 4, 150, 110, w, 10);
       g.make("BUTTON", "&Normal", cv | bs::PushButton, 12, 24, 64, 24, w, 11);
       Handle def = g.make("BUTTON", "&Vorgabe", cv | bs::DefPushButton, 82, 24, 64, 24, w, 12);
       Handle chk = g.make("BUTTON", "&K\xE4stchen", cv | bs::AutoCheckBox, 12, 54, 130, 18, w, 13);
       send_message(chk, bm::SetCheck, 1);
       Handle three = g.make("BUTTON", "Dreifach", cv | bs::AutoThreeState, 12, 72, 130, 18, w, 14);
       // 2 is the third, indeterminate state; 1 is checked.
       send_message(three, bm::SetCheck, 2);
       Handle radio = g.make("BUTTON", "&Radio", cv | bs::AutoRadioButton, 12, 90, 130, 18, w, 15);
       send_message(radio, bm::SetCheck, 1);
       g.make("BUTTON", "Grau", cv | ws::Disabled | bs::PushButton, 160, 4, 64, 24, w, 16);
       g.make("BUTTON", "Grau", cv | ws::Disabled | bs::AutoCheckBox, 230, 8, 70, 18, w, 17);
       g.make("STATIC", "Links und ein &langer Text, der umbricht", ws::Child | ws::Visible | ss::Left, 160, 34, 140, 34, w);
       g.make("STATIC", "Mitte", ws::Child | ws::Visible | ss::Center, 160, 70, 140, 16, w);
       g.make("STATIC", "Rechts", ws::Child | ws::Visible | ss::Right, 160, 86, 140, 16, w);
       g.make("STATIC", "Grau", ws::Child | ws::Visible | ws::Disabled, 160, 102, 140, 16, w);
       int x = 8;
       // Boxes 30 wide at steps of 36 leave gaps of 6: x runs 8, 44, 80 and so on to 188.
       for (uint32_t k : {ss::BlackRect, ss::GrayRect, ss::WhiteRect, ss::BlackFrame, ss::GrayFrame, ss::WhiteFrame}) {
         g.make("STATIC", "", ws::Child | ws::Visible | k, x, 124, 30, 20, w);
         x += 36;
       }
       set_focus(def);
     }},
    {"fields_and_lists",
     [](UserTest& t) {
       auto& g = gallery(t);
       Handle w = g.frame_window("Felder");
       uint32_t cv = ws::Child | ws::Visible | ws::TabStop | ws::Border;
       g.make("EDIT", "Ein Feld", cv | es::AutoHScroll, 8, 6, 140, 22, w, 20);
       Handle sel = g.make("EDIT", "Auswahl im Feld", cv | es::AutoHScroll, 8, 32, 140, 22, w, 21);
       g.make("EDIT", "geheim", cv | es::AutoHScroll | es::Password, 8, 58, 140, 22, w, 22);
       g.make("EDIT", "gesperrt", cv | es::AutoHScroll | ws::Disabled, 8, 84, 140, 22, w, 23);
       Handle multi = g.make("EDIT", "", cv | ws::VScroll | ws::HScroll | es::MultiLine | es::AutoVScroll | es::NoHideSel,
                             8, 110, 140, 70, w, 24);
       std::string text;
       for (int i = 1; i <= 8; ++i) text += "Zeile " + std::to_string(i) + " mit mehr Text\r\n";
       set_window_text(multi, text);
       // The low word counts lines, the high word columns: this asks for three lines down.
       send_message(multi, em::LineScroll, 0, make_long(3, 0));
       Handle list = g.make("LISTBOX", "", cv | ws::VScroll | lbs::Notify | lbs::HasStrings | lbs::NoIntegralHeight,
                            160, 6, 140, 90, w, 25);
       fill_list(list, lb::AddString, 12, "Eintrag");
       // Indexes start at 0 while the texts count from 1, so this selects "Eintrag 8".
       send_message(list, lb::SetCurSel, 7);
       Handle tabs = g.make("LISTBOX", "", cv | lbs::UseTabStops | lbs::HasStrings, 160, 100, 140, 50, w, 26);
       send_message(tabs, lb::AddString, 0, reinterpret_cast<intptr_t>("A\tB\tC"));
       send_message(tabs, lb::AddString, 0, reinterpret_cast<intptr_t>("Eins\tZwei\tDrei"));
       Handle combo = g.make("COMBOBOX", "", cv | ws::VScroll | cbs::DropDownList | cbs::Sort | cbs::HasStrings, 160, 160,
                             140, 80, w, 27);
       fill_list(combo, cb::AddString, 5, "Wahl");
       send_message(combo, cb::SetCurSel, 2);
       set_focus(sel);
       // Selects characters 0 to 7, the word "Auswahl". It follows set_focus so that the focus
       // change cannot alter the selection afterwards.
       send_message(sel, em::SetSel, 0, make_long(0, 7));
     }},
    {"dropped_combo",
     [](UserTest& t) {
       auto& g = gallery(t);
       Handle w = g.frame_window("Kombination");
       Handle combo = g.make("COMBOBOX", "", ws::Child | ws::Visible | ws::TabStop | ws::VScroll | cbs::DropDownList |
                                                  cbs::HasStrings,
                             20, 20, 160, 120, w, 30);
       fill_list(combo, cb::AddString, 9, "Wahl");
       send_message(combo, cb::SetCurSel, 1);
       set_focus(combo);
       // Dropped last, once the entries, the selection and the focus are in place.
       send_message(combo, cb::ShowDropDown, 1);
     }},
};

// Test names allow only letters, digits and underscores, so gallery names must keep to these.
std::string gallery_name(const ::testing::TestParamInfo<std::tuple<Gallery, bool>>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_3d" : "_plain");
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlGallery, ::testing::Combine(::testing::ValuesIn(kGalleries), ::testing::Bool()),
                         gallery_name);
INSTANTIATE_TEST_SUITE_P(More, ControlGallery, ::testing::Combine(::testing::ValuesIn(kMoreGalleries), ::testing::Bool()),
                         gallery_name);

}  // namespace
}  // namespace zintar::platform::user::test
