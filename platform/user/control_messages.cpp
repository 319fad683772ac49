// Which messages carry a pointer in their long parameter, by class: the window would read
// or write through the number a caller put there.
#include <cctype>
#include <string>

#include "platform/user/controls.h"
#include "platform/user/messages.h"

namespace zintar::platform::user {
namespace {

bool same(std::string_view a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
  return i == a.size() && !b[i];
}

}  // namespace

bool message_carries_pointer(std::string_view cls, uint16_t m) {
  switch (m) {
    // Every window: texts, creation records, sizes, positions and items of owner drawing.
    case msg::SetText: case msg::GetText: case msg::Create: case msg::NcCreate: case msg::NcCalcSize:
    case msg::GetMinMaxInfo: case msg::WindowPosChanging: case msg::WindowPosChanged: case msg::DrawItem:
    case msg::MeasureItem: case msg::DeleteItem: case msg::CompareItem:
      return true;
    // The timer message names a procedure that dispatching would call.
    case msg::Timer: return true;
    default: break;
  }
  // The system's own messages between a combo box and its list.
  if (m >= 0x7F00 && m <= 0x7FFF) return true;
  if (same(cls, "LISTBOX") || same(cls, "COMBOLBOX")) {
    switch (m) {
      case lb::AddString: case lb::InsertString: case lb::GetText: case lb::SelectString: case lb::Dir:
      case lb::FindString: case lb::GetSelItems: case lb::SetTabStops: case lb::GetItemRect:
      case lb::FindStringExact:
        return true;
      default: return false;
    }
  }
  if (same(cls, "COMBOBOX")) {
    switch (m) {
      case cb::AddString: case cb::Dir: case cb::GetLbText: case cb::InsertString: case cb::FindString:
      case cb::SelectString: case cb::GetDroppedControlRect: case cb::FindStringExact:
        return true;
      default: return false;
    }
  }
  if (same(cls, "EDIT")) {
    switch (m) {
      case em::GetRect: case em::SetRect: case em::SetRectNp: case em::GetLine: case em::ReplaceSel:
      case em::SetTabStops: case em::SetWordBreak: case em::SetWordBreakProc: case em::SetHandle:
      case em::GetHandle:
        return true;
      default: return false;
    }
  }
  return false;
}

bool value_message_allowed(std::string_view cls, uint16_t m) {
  if (m == msg::Destroy || m == msg::NcDestroy || m == msg::Quit || m == msg::GetDlgCode) return false;
  return !message_carries_pointer(cls, m);
}

}  // namespace zintar::platform::user
