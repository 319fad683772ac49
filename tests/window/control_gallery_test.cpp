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

std::string reference_path(const std::string& name) {
  return std::string(ZINTAR_SOURCE_DIR) + "/tests/window/reference/" + name + ".png";
}

std::string compare(const gdi::Surface& got, const gdi::Surface& want) {
  if (got.width() != want.width() || got.height() != want.height()) return "sizes differ";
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
  Handle frame_window(const char* title, uint32_t extra = 0) {
    return make("Rec", title, ws::OverlappedWindow | ws::Visible | extra, 0, 0, 320, 240, 0);
  }
  void settle() { pump(); }

 protected:
  void TearDown() override {
    style::set_three_d(false);
    UserTest::TearDown();
  }
};

TEST_P(ControlGallery, MatchesItsReferencePicture) {
  const auto& [g, three_d] = GetParam();
  style::set_three_d(three_d);
  init(320, 240);
  set_idle_source(&run_idle_step);
  ClassInfo c;
  c.name = "Rec";
  c.proc = &recording_proc;
  c.background = gdi::get_stock_object(gdi::kWhiteBrush);
  register_class(c);
  g.build(*this);
  pump();
  const gdi::Surface& got = compose_screen();
  std::string name = std::string("controls_") + g.name + (three_d ? "_3d" : "");
  if (std::getenv("ZINTAR_UPDATE_SCREENSHOTS")) {
    ASSERT_TRUE(gdi::write_png(reference_path(name), got));
    return;
  }
  gdi::Surface want;
  std::string error;
  ASSERT_TRUE(gdi::read_png(reference_path(name), want, &error)) << error;
  EXPECT_EQ(compare(got, want), "") << name;
}

ControlGallery& gallery(UserTest& t) { return static_cast<ControlGallery&>(t); }

const Gallery kGalleries[] = {
    {"scroll_bars",
     [](UserTest& t) {
       auto& g = gallery(t);
       Handle w = g.frame_window("Rollbalken", ws::VScroll | ws::HScroll);
       set_scroll_range(w, sb::Vert, 0, 10, true);
       set_scroll_pos(w, sb::Vert, 3, true);
       set_scroll_pos(w, sb::Horz, 100, true);
       Handle h = g.make("SCROLLBAR", "", ws::Child | ws::Visible | sbs::Horz, 10, 10, 150, 17, w, 1);
       send_message(h, sbm::SetRange, 0, make_long(0, 4));
       send_message(h, sbm::SetPos, 2, 0);
       Handle v = g.make("SCROLLBAR", "", ws::Child | ws::Visible | sbs::Vert, 180, 10, 17, 120, w, 2);
       send_message(v, sbm::SetRange, 0, make_long(0, 4));
       g.make("SCROLLBAR", "", ws::Child | ws::Visible | ws::Disabled | sbs::Horz, 10, 40, 150, 17, w, 3);
     }},
};

std::string gallery_name(const ::testing::TestParamInfo<std::tuple<Gallery, bool>>& info) {
  return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_3d" : "_plain");
}

INSTANTIATE_TEST_SUITE_P(Controls, ControlGallery, ::testing::Combine(::testing::ValuesIn(kGalleries), ::testing::Bool()),
                         gallery_name);

}  // namespace
}  // namespace zintar::platform::user::test
