/*
 * Decides what a message box returns when no display shows it. One table of button sets, indexed
 * by the low bits of the style, serves the default and membership lookups. The headless show()
 * starts from the default button, lets a scripted answer at the head of the session's event queue
 * replace it, and reports the result to the transcript or standard error.
 */
#include "platform/host/msgbox.h"

#include <cstdio>
#include <cstdlib>

#include "platform/host/cp1252.h"
#include "platform/host/session.h"

namespace zintar::platform {
namespace {

constexpr int kOk[] = {kIdOk};
constexpr int kOkCancel[] = {kIdOk, kIdCancel};
constexpr int kAbortRetryIgnore[] = {kIdAbort, kIdRetry, kIdIgnore};
constexpr int kYesNoCancel[] = {kIdYes, kIdNo, kIdCancel};
constexpr int kYesNo[] = {kIdYes, kIdNo};
constexpr int kRetryCancel[] = {kIdRetry, kIdCancel};

struct ButtonSet {
  const int* ids;
  int count;
};
// Indexed by the low four bits of the style, so the entries must stay in the order of box kinds 0
// to 5, and each count must match its array.
constexpr ButtonSet kSets[] = {
    {kOk, 1}, {kOkCancel, 2}, {kAbortRetryIgnore, 3}, {kYesNoCancel, 3}, {kYesNo, 2}, {kRetryCancel, 2},
};

HeadlessMessageBoxes g_headless;
MessageBoxService* g_service = &g_headless;

// Message box texts may hold line breaks; the one-line form shows them as a blank.
std::string one_line(const std::string& cp1252) {
  std::string s = cp1252_to_utf8(cp1252);
  // Runs after the conversion; bytes of multi-byte UTF-8 characters have the high bit set, so none
  // is mistaken for a line break. CR LF becomes two blanks.
  for (char& c : s)
    if (c == '\r' || c == '\n') c = ' ';
  return s;
}

}  // namespace

const int* message_box_buttons(uint32_t style, int& count) {
  uint32_t kind = style & 0x0F;
  const ButtonSet& set = kind < 6 ? kSets[kind] : kSets[0];
  count = set.count;
  return set.ids;
}

int message_box_default_button(uint32_t style) {
  int count = 0;
  const int* ids = message_box_buttons(style, count);
  // Bits 8 to 11 give a position, not a button number: 0x0104 (yes/no, index 1) returns 7, while
  // 0x0201 has index 2 of two buttons and falls back to the first, 1.
  int index = static_cast<int>((style >> 8) & 0x0F);
  return index < count ? ids[index] : ids[0];
}

bool message_box_has_button(uint32_t style, int button) {
  int count = 0;
  const int* ids = message_box_buttons(style, count);
  for (int i = 0; i < count; ++i)
    if (ids[i] == button) return true;
  return false;
}

MessageBoxService& message_boxes() { return *g_service; }
// Null brings back the headless service. The pointer is not owned here, so an installed service
// must outlive its use.
void set_message_box_service(MessageBoxService* service) { g_service = service ? service : &g_headless; }

int HeadlessMessageBoxes::show(const MessageBoxRequest& r) {
  Session& s = session();
  int answer = message_box_default_button(r.style);
  // A box is a modal wait for input: it takes the next scripted event if that is an answer.
  if (const ScriptEvent* ev = s.events.peek(); ev && ev->id == EventKind::Answer) {
    ScriptEvent e = s.events.pop();
    int wanted = std::atoi(e.args[0].c_str());
    if (message_box_has_button(r.style, wanted)) {
      answer = wanted;
    } else {
      std::fprintf(stderr, "zintar: events line %d: the box has no button %d; it returns %d\n", e.line,
                   wanted, answer);
    }
  }
  if (s.transcript.active()) {
    s.transcript.emit(JsonLine("msgbox")
                          .str("caption", r.caption)
                          .str("text", r.text)
                          .num("style", r.style)
                          .num("answer", answer));
  } else {
    std::fprintf(stderr, "zintar: [%s] %s -> %d\n", one_line(r.caption).c_str(), one_line(r.text).c_str(),
                 answer);
  }
  return answer;
}

}  // namespace zintar::platform
