// A file dialog whose template the module does not have is not shown and counts as
// cancelled: the path stays as it was.
#include "ui/dialogs/file_dialog.h"

#include <gtest/gtest.h>

namespace zintar::ui::dialogs {
namespace {

TEST(FileDialog, AMissingTemplateIsCancelled) {
  for (const char* name : {"FileZu", "", "LDIALOGX"}) {
    Text path("C:\\DATEN\\*.TXT");
    EXPECT_FALSE(file_dialog(path, name, Text("Titel"), 0)) << name;
    EXPECT_EQ(path.str(), "C:\\DATEN\\*.TXT") << name;
  }
}

}  // namespace
}  // namespace zintar::ui::dialogs
