// A fresh window manager per test, a window class that records what it receives, and a
// scripted idle source for tests of modal loops.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace zintar::platform::user::test {

// Gives each test a newly initialised window manager with a 640 by 480 screen and a window class,
// "Rec", whose procedure logs a message and then treats it by default. Tests create windows with
// top() and child(), let pump() handle the queue, and read the log through received(),
// messages_of() or index_of(). For modal loops, a test queues steps in idle_steps() beforehand,
// and the idle source runs one per call.
struct Received {
  Handle hwnd;
  uint16_t message;
  uint16_t wparam;
  intptr_t lparam;
};

inline std::vector<Received>& received() {
  static std::vector<Received> r;
  return r;
}

// Logs before the default handling, so messages sent from within that handling appear after the
// one that caused them.
inline int32_t recording_proc(Handle h, uint16_t m, uint16_t wp, intptr_t lp) {
  received().push_back({h, m, wp, lp});
  return def_window_proc(h, m, wp, lp);
}

// Input the test hands over whenever a modal loop blocks.
inline std::deque<std::function<void()>>& idle_steps() {
  static std::deque<std::function<void()>> s;
  return s;
}

inline bool run_idle_step() {
  if (idle_steps().empty()) return false;
  auto f = idle_steps().front();
  // Removed before it runs, so a step that enters another modal loop hands that loop the next step
  // and not itself again.
  idle_steps().pop_front();
  f();
  return true;
}

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    init(640, 480);
    // The log and the steps are static and outlive a test, so leftovers are cleared here.
    received().clear();
    idle_steps().clear();
    set_idle_source(&run_idle_step);
    ClassInfo c;
    c.name = "Rec";
    c.style = cs::HRedraw | cs::VRedraw;
    c.proc = &recording_proc;
    c.background = gdi::get_stock_object(gdi::kWhiteBrush);
    register_class(c);
  }
  void TearDown() override {
    set_idle_source(nullptr);
    shutdown();
  }

  Handle top(int x, int y, int w, int h, uint32_t style = ws::OverlappedWindow | ws::Visible, Handle menu = 0) {
    CreateParams p;
    p.class_name = "Rec";
    p.text = "Test";
    p.style = style;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.menu = menu;
    return create_window(p);
  }
  Handle child(Handle parent, int x, int y, int w, int h, uint16_t id, const char* cls = "Rec", uint32_t extra = 0) {
    CreateParams p;
    p.class_name = cls;
    p.style = ws::Child | ws::Visible | extra;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.parent = parent;
    p.id = id;
    return create_window(p);
  }
  // Handles every waiting message.
  void pump() {
    Message m;
    // The guard ends the loop if handling messages keeps producing new ones.
    for (int guard = 0; guard < 10000 && peek_message(m); ++guard) {
      if (m.message == msg::Quit) break;
      translate_message(m);
      dispatch_message(m);
    }
  }
  std::vector<uint16_t> messages_of(Handle h) const {
    std::vector<uint16_t> r;
    for (const auto& x : received())
      if (x.hwnd == h) r.push_back(x.message);
    return r;
  }
  // Position in the whole log, across windows, so two results can be compared for order; -1 if the
  // message did not arrive.
  int index_of(Handle h, uint16_t m) const {
    int i = 0;
    for (const auto& x : received()) {
      if (x.hwnd == h && x.message == m) return i;
      ++i;
    }
    return -1;
  }
};

}  // namespace zintar::platform::user::test
