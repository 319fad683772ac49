// Filling a sorted list box with 10,000 texts and a multi-line field with 60,000
// characters, and one pass of a dialog's message pump. The peers are the same work on the
// standard library's containers: a multiset ordered like the list box, a string.
#include <benchmark/benchmark.h>

#include <set>
#include <string>
#include <vector>

#include "platform/user/controls.h"
#include "platform/user/dialog_manager.h"
#include "platform/user/user.h"
#include "platform/user/vk.h"

namespace user = zintar::platform::user;
using zintar::platform::Handle;

namespace {

// Each benchmark builds its windows and empties the message queue, then times one kind of work on
// them; the list and field benchmarks rebuild everything per iteration with the clock paused,
// while the pump benchmarks keep one window throughout. Work reaches the controls as sent or
// posted messages, and the queue is drained again inside the timed part, so that repainting
// counts. The container peers get the same generated input. Windows may only be made between
// user::init and user::shutdown.
std::vector<std::string> texts(int n) {
  // The list mixes upper and lower case and accented letters, so sorting needs more than a byte
  // comparison. The last literal of Stra\xDF is split because a hex escape would otherwise swallow
  // the following e.
  static const char* const kWords[] = {"Meier", "m\xFCller", "Schulze", "\xC4rger", "Zander", "becker", "Wolf",
                                       "Stra\xDF" "e", "Apfel", "apfel"};
  std::vector<std::string> out;
  uint32_t seed = 12345;
  for (int i = 0; i < n; ++i) {
    // The fixed seed gives the same texts on every run, and the unsigned product wraps at 32 bits.
    // The shifts skip the low bits, which repeat soonest in such a generator. The first step gives
    // 3554416254, hence word 6 and number 84438: "Wolf 84438".
    seed = seed * 1103515245u + 12345u;
    out.push_back(std::string(kWords[(seed >> 16) % 10]) + " " + std::to_string((seed >> 8) % 100000));
  }
  return out;
}

Handle frame() {
  user::ClassInfo c;
  c.name = "BenchFrame";
  c.proc = &user::def_window_proc;
  user::register_class(c);
  user::CreateParams p;
  p.class_name = "BenchFrame";
  p.style = user::ws::OverlappedWindow | user::ws::Visible;
  p.x = 0;
  p.y = 0;
  p.width = 600;
  p.height = 400;
  return user::create_window(p);
}

// Every child gets the same place, size and id; nothing here looks a control up by its id.
Handle child(Handle parent, const char* cls, uint32_t style) {
  user::CreateParams p;
  p.class_name = cls;
  p.style = user::ws::Child | user::ws::Visible | style;
  p.x = 10;
  p.y = 10;
  p.width = 300;
  p.height = 300;
  p.parent = parent;
  p.id = 1000;
  return user::create_window(p);
}

// Dispatches until the queue is empty, including messages that the handlers post meanwhile.
void drain() {
  user::Message m;
  while (user::peek_message(m)) user::dispatch_message(m);
}

void BM_SortedListBox_Fill10000(benchmark::State& st) {
  std::vector<std::string> t = texts(10000);
  for (auto _ : st) {
    st.PauseTiming();
    user::init(1024, 768);
    Handle list = child(frame(), "LISTBOX", 0x00B001C3);  // border, both bars; notify, sorted, strings, tabs
    drain();
    st.ResumeTiming();
    // The text travels as a pointer inside the integer parameter; t outlives the call.
    for (const std::string& s : t) user::send_message(list, user::lb::AddString, 0, reinterpret_cast<intptr_t>(s.c_str()));
    drain();  // the one repaint the additions leave
    benchmark::DoNotOptimize(user::send_message(list, user::lb::GetCount));
  }
  user::shutdown();
  st.SetItemsProcessed(st.iterations() * 10000);
}

void BM_SortedMultiset_Fill10000(benchmark::State& st) {
  std::vector<std::string> t = texts(10000);
  auto less = [](const std::string& a, const std::string& b) { return user::compare_list_texts(a, b) < 0; };
  for (auto _ : st) {
    // The set is built and destroyed within the iteration, so freeing its nodes is timed too.
    // Being a multiset, it keeps texts that compare equal.
    std::multiset<std::string, decltype(less)> s(less);
    for (const std::string& x : t) s.insert(x);
    benchmark::DoNotOptimize(s.size());
  }
  st.SetItemsProcessed(st.iterations() * 10000);
}

std::string field_text() {
  std::string s;
  while (s.size() < 60000) s += "Eine Zeile mit etwas Text darin, die sich so wiederholt.\r\n";
  // Each line has 58 characters with its line end, so the loop stops at 60,030. The cut leaves
  // 1034 whole lines and 28 characters of another.
  s.resize(60000);
  return s;
}

void BM_MultiLineEdit_Set60000(benchmark::State& st) {
  std::string text = field_text();
  for (auto _ : st) {
    st.PauseTiming();
    user::init(1024, 768);
    Handle edit = child(frame(), "EDIT", 0x00B01144);
    // In the Windows API a limit of 0 asks for the largest possible one, not for an empty field.
    // It is sent before the long text arrives.
    user::send_message(edit, user::em::LimitText, 0);
    drain();
    st.ResumeTiming();
    user::send_message(edit, user::msg::SetText, 0, reinterpret_cast<intptr_t>(text.c_str()));
    drain();
    // Asked while the clock runs, so any line breaking put off until now is counted.
    benchmark::DoNotOptimize(user::send_message(edit, user::em::GetLineCount));
  }
  user::shutdown();
  st.SetBytesProcessed(st.iterations() * 60000);
}

// The same characters arriving in 600 pieces of 100 at the caret, as pasting does.
void BM_MultiLineEdit_Append60000(benchmark::State& st) {
  std::string text = field_text();
  for (auto _ : st) {
    st.PauseTiming();
    user::init(1024, 768);
    Handle edit = child(frame(), "EDIT", 0x00B01144);
    user::send_message(edit, user::em::LimitText, 0);
    drain();
    st.ResumeTiming();
    // Piece and line lengths are both even, while a cut between CR and LF would need the odd
    // offset 57 in a line, so no pair is split. An odd piece size could split one.
    for (size_t at = 0; at < text.size(); at += 100) {
      std::string piece = text.substr(at, 100);
      user::send_message(edit, user::em::ReplaceSel, 0, reinterpret_cast<intptr_t>(piece.c_str()));
    }
    drain();
    benchmark::DoNotOptimize(user::send_message(edit, user::msg::GetTextLength));
  }
  user::shutdown();
  st.SetBytesProcessed(st.iterations() * 60000);
}

void BM_StringAppend60000(benchmark::State& st) {
  std::string text = field_text();
  for (auto _ : st) {
    std::string s;
    // Inserting at the end appends; nothing is reserved, so the string's regrowth is part of the
    // time.
    for (size_t at = 0; at < text.size(); at += 100) s.insert(s.size(), text, at, 100);
    benchmark::DoNotOptimize(s.size());
  }
  st.SetBytesProcessed(st.iterations() * 60000);
}

// One pump of a program with a modeless dialog open: every message offered to the dialog
// first. Empty: nothing waits (the common case after a program line); Tab: one key moves
// the focus to the next control.
template <bool WithKey>
void BM_PumpWithDialog(benchmark::State& st) {
  user::init(1024, 768);
  static const user::DialogItemTemplate items[] = {
      {"EDIT", "", user::ws::Visible | user::ws::TabStop | user::ws::Border, 4, 4, 80, 12, 10},
      {"LISTBOX", "", user::ws::Visible | user::ws::TabStop | user::ws::Border | user::ws::VScroll, 4, 20, 80, 40, 11},
      {"BUTTON", "OK", user::ws::Visible | user::ws::TabStop | 1, 90, 4, 40, 14, 1},
      {"BUTTON", "Abbruch", user::ws::Visible | user::ws::TabStop, 90, 20, 40, 14, 2},
  };
  // The closing 4 is the length of items and has to change with it.
  user::DialogTemplate t{"B", user::ws::Popup | user::ws::Caption | 0x80 | user::ws::Visible, 10, 10, 140, 70, "Bank",
                         "Helv", 8, nullptr, items, 4};
  Handle dlg = user::create_dialog(t, 0, nullptr, 0);
  drain();
  for (auto _ : st) {
    // The key goes to whichever control has the focus now, so successive iterations walk through
    // the tab stops and the time is an average over them.
    if (WithKey) user::post_message(user::get_focus(), user::msg::KeyDown, user::vk::Tab, 1);
    user::Message m;
    // A message the dialog has handled must not be dispatched a second time.
    while (user::peek_message(m))
      if (!user::is_dialog_message(dlg, m)) user::dispatch_message(m);
  }
  user::shutdown();
}

// The same pump over a plain window with the same controls and no dialog filter: the peer
// of the two above.
template <bool WithKey>
void BM_PumpWithoutDialog(benchmark::State& st) {
  user::init(1024, 768);
  Handle w = frame();
  Handle a = child(w, "EDIT", user::ws::TabStop | user::ws::Border);
  child(w, "BUTTON", user::ws::TabStop);
  // No dialog sets the focus here, so it is given to the field before keys are posted to the
  // focused window.
  user::set_focus(a);
  drain();
  for (auto _ : st) {
    if (WithKey) user::post_message(user::get_focus(), user::msg::KeyDown, user::vk::Tab, 1);
    user::Message m;
    while (user::peek_message(m)) {
      // Translation comes before dispatch, as in the usual Windows loop, where it makes character
      // messages from key presses. The inner loop also picks up what it posts.
      user::translate_message(m);
      user::dispatch_message(m);
    }
  }
  user::shutdown();
}

}  // namespace

BENCHMARK(BM_SortedListBox_Fill10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedMultiset_Fill10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiLineEdit_Set60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiLineEdit_Append60000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StringAppend60000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PumpWithDialog<false>)->Name("BM_PumpWithDialog_Empty");
BENCHMARK(BM_PumpWithDialog<true>)->Name("BM_PumpWithDialog_Tab");
BENCHMARK(BM_PumpWithoutDialog<false>)->Name("BM_PumpWithoutDialog_Empty");
BENCHMARK(BM_PumpWithoutDialog<true>)->Name("BM_PumpWithoutDialog_Tab");
