#include "ui/print/print_cursor.h"

#include "platform/host/session.h"

namespace zintar::ui::print {

namespace {
std::string& current() {
  static std::string name = "ARROW";
  return name;
}
}  // namespace

std::string show_named_cursor(const std::string& name) {
  std::string previous = current();
  current() = name;
  auto& tr = platform::session().transcript;
  if (tr.active()) tr.emit(platform::JsonLine("cursor").str("name", name));
  return previous;
}

}  // namespace zintar::ui::print
