#include "platform/user/icon_count.h"

#include "platform/user/icon_file.h"

namespace zintar::platform::user {

// Counted by the same reader that takes the icons out, so that every counted icon of an
// executable is one its directories lead to.
int count_icons(std::string_view bytes) { return icon_group_count(bytes); }

}  // namespace zintar::platform::user
