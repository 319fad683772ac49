// The CUPS printer: a job through a real queue of a scheduler started for the tests
// (scripts/start_cups.sh, run by .ci/run), found as the PDF the cups-pdf queue wrote; and
// the failing-printer path when the scheduler or the queue is missing.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "tests/bitmap/page_check.h"

namespace zintar::test {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the scope, putting the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old, had_ = true;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_, old_.c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

// The PDF files of a folder written since `since` (the queue numbers its jobs anew whenever
// the scheduler starts, so names come back).
std::set<std::string> pdfs_since(const std::string& dir, fs::file_time_type since) {
  std::set<std::string> s;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().extension() == ".pdf" && it->last_write_time(ec) >= since) s.insert(it->path().string());
  return s;
}

TEST(CupsPrinter, PrintsThroughARealQueue) {
  const char* queue = std::getenv("ZINTAR_CUPS_QUEUE");
  const char* out = std::getenv("ZINTAR_CUPS_OUT");
  if (!queue || !out || !std::getenv("CUPS_SERVER"))
    GTEST_SKIP() << "no CUPS scheduler for the tests: run scripts/start_cups.sh and put its output into the "
                    "environment (.ci/run does)";
  RunResult up = run_command({"/usr/bin/lpstat", "-r"});
  if (up.exit_code != 0 || up.out.find("is running") == std::string::npos)
    GTEST_SKIP() << "the CUPS scheduler at " << std::getenv("CUPS_SERVER") << " does not answer: " << up.out << up.err;
  auto start = fs::file_time_type::clock::now() - std::chrono::seconds(1);
  PictureRun p = run_picture("CLS\nSTARTPRINT\nLINE 0,0-640,960\nRECT 320,480-640,960\nENDPRINT\n", 24, "",
                             std::string("[windows]\r\ndevice=Testdrucker,CUPS,") + queue + "\r\n");
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text() << p.result.err;
  EXPECT_TRUE(p.result.of_type("msgbox").empty()) << p.result.transcript_text();
  // The queue works on its own time: wait for the new file, then until it is complete (the
  // queue's converter writes it as it goes), which a loaded machine may take a while for.
  std::string found;
  for (int i = 0; i < 600 && found.empty(); ++i) {
    for (const auto& f : pdfs_since(out, start))
      if (f.find("DruckSeite") != std::string::npos) found = f;
    if (found.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(found.empty()) << "no PDF with the job's title in " << out;
  Surface page;
  bool rendered = false;
  std::error_code ec;
  for (int i = 0; i < 60 && !rendered; ++i) {
    auto size = fs::file_size(found, ec);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    rendered = !ec && size > 0 && fs::file_size(found, ec) == size && render_pdf(found, page);
  }
  ASSERT_TRUE(rendered) << found;
  fs::remove(found);
  // The queue may fit the page onto its paper: the rectangle fills the lower right quarter
  // of the drawing and the diagonal runs through the upper left one.
  int w = page.width(), h = page.height();
  auto ink_in = [&](int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; y += 2)
      for (int x = x0; x < x1; x += 2) n += ink(page.at(x, y));
    return n;
  };
  EXPECT_GT(ink_in(w / 8, h / 8, w * 3 / 8, h * 3 / 8), 20) << "the diagonal";
  EXPECT_EQ(ink_in(w * 5 / 8, h / 8, w * 7 / 8, h * 3 / 8), 0) << "nothing in the upper right";
  EXPECT_GT(ink_in(w / 2 + 10, h / 2 + 10, w - 10, h - 10), 20) << "the rectangle's outline and the diagonal";
}

// Without a scheduler, or with a queue it does not know, the printer cannot be opened: the
// job fails at once with 235 instead of waiting for a spooler.
TEST(CupsPrinter, MissingSchedulerOrQueueIsNoPrinter) {
  {
    ScopedEnv server("CUPS_SERVER", make_temp_dir("nocups") + "/no.sock");
    auto t0 = std::chrono::steady_clock::now();
    PictureRun p = run_picture("STARTPRINT\n", 24, "", "[windows]\r\ndevice=Testdrucker,CUPS,ZintarPDF\r\n");
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
    auto boxes = p.result.of_type("msgbox");
    ASSERT_EQ(boxes.size(), 1u) << p.result.transcript_text();
    EXPECT_EQ(boxes[0], error_box("Drucken ist nicht möglioch!", 1));
  }
  if (std::getenv("ZINTAR_CUPS_QUEUE") && std::getenv("CUPS_SERVER")) {
    PictureRun p = run_picture("SCREENCOPY\n", 24, "", "[windows]\r\ndevice=Testdrucker,CUPS,GibtEsNicht\r\n");
    auto boxes = p.result.of_type("msgbox");
    ASSERT_EQ(boxes.size(), 1u) << p.result.transcript_text();
    EXPECT_EQ(boxes[0], error_box("Drucken ist nicht möglioch!", 1));
  }
}

}  // namespace
}  // namespace zintar::test
