// The sample program run by the runtime headless: its screenshot is the reference picture,
// colours, fonts, boxes and free text included.
#include <gtest/gtest.h>

#include "platform/gdi/png_io.h"
#include "tests/support/run.h"
#include "tests/support/reference_picture.h"
#include "tests/text/sample_program.h"

namespace zintar::test {
namespace {

TEST(TextScreenshot, TheSampleProgramLooksAsItsReferencePicture) {
  RunOptions o;
  o.work_dir = make_temp_dir("text-shot");
  std::string png = o.work_dir + "/shot.png";
  o.runtime_args = {"--screen", "640x480", "--screenshot", png};
  RunResult r = run_listing(sample_program(), o);
  ASSERT_EQ(r.exit_code, 0) << r.err << r.transcript_text();
  platform::gdi::Surface shot;
  ASSERT_TRUE(platform::gdi::read_png(png, shot)) << r.err;
  EXPECT_TRUE(matches_reference(shot, "sample_program", {TEXT_REFERENCE_DIR, TEXT_ACTUAL_DIR}));
}

}  // namespace
}  // namespace zintar::test
