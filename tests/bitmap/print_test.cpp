// Print jobs and hard copies run end to end on the PDF printer of a fresh WIN.INI: the pages
// rendered by pdftoppm match the drawing under the page mapping (6400 x 9600 units on
// 2200 x 3300 pixels), and the job's rules and messages hold.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/gdi/png_io.h"
#include "tests/bitmap/page_check.h"

namespace zintar::test {
namespace {

std::string pages_dir(const PictureRun& p) { return p.drive_c + "/DRUCK"; }

Surface only_page(const PictureRun& p, const std::string& document) {
  auto files = pdf_files(pages_dir(p));
  EXPECT_EQ(files.size(), 1u) << p.result.transcript_text();
  Surface page;
  if (files.size() != 1) return page;
  EXPECT_NE(files[0].find("/" + document + "-001.pdf"), std::string::npos) << files[0];
  EXPECT_TRUE(render_pdf(files[0], page)) << files[0];
  EXPECT_EQ(page.width(), 2200);
  EXPECT_EQ(page.height(), 3300);
  return page;
}

std::string only_pdf(const PictureRun& p) {
  auto files = pdf_files(pages_dir(p));
  return files.size() == 1 ? files[0] : std::string();
}

// Window pixels against the page of a hard copy, one window pixel every `step` in the rows
// y0..y1: each window pixel is a cell of `cell` page pixels, compared at the cell's centre.
// `window` gives the window pixel.
template <typename Window>
int cells_differing(const std::string& pdf, double cell, int x1, int y0, int y1, int step, Window window) {
  int top = static_cast<int>(y0 * cell), bottom = static_cast<int>(y1 * cell) + 4;
  Surface area;
  if (!render_pdf_area(pdf, 0, top, 2200, bottom - top, area)) return -1;
  int bad = 0;
  for (int y = y0; y < y1; y += step)
    for (int x = 0; x < x1; x += step) {
      Pixel got = area.at(static_cast<int>((x + 0.5) * cell), static_cast<int>((y + 0.5) * cell) - top);
      Pixel want = window(x, y) & 0xFFFFFF;
      if (got != want && bad++ < 3) ADD_FAILURE() << std::hex << got << " instead of " << want << std::dec << " at " << x << "," << y;
    }
  return bad;
}

TEST(PrintJob, DiagonalFromCornerToCornerOfThePage) {
  PictureRun p = run_picture("CLS\nSTARTPRINT\nLINE 0,0-640,960\nENDPRINT\n");
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  Surface page = only_page(p, "DruckSeite");
  ASSERT_EQ(page.height(), 3300);
  int rows_with_ink = 0;
  for (int y = 0; y < 3299; ++y) {
    double want = y * 2200.0 / 3300.0;
    int first = -1, last = -1;
    for (int x = 0; x < 2200; ++x)
      if (ink(page.at(x, y))) {
        if (first < 0) first = x;
        last = x;
      }
    if (first < 0) continue;
    ++rows_with_ink;
    ASSERT_LE(std::abs(first - want), 2) << "row " << y;
    ASSERT_LE(std::abs(last - want), 2) << "row " << y;
  }
  EXPECT_GE(rows_with_ink, 3290);
  EXPECT_TRUE(ink(page.at(0, 0)));
  bool corner = false;
  for (int y = 3296; y < 3300; ++y)
    for (int x = 2196; x < 2200; ++x) corner = corner || ink(page.at(x, y));
  EXPECT_TRUE(corner) << "the line reaches the bottom right corner";
  // The window is not drawn on while the job is open.
  for (int y = 0; y < 100; ++y) ASSERT_FALSE(ink(p.screen.at(p.client_x + y * 2 / 3, p.client_y + y)));
}

// The grid's PRINT is refused during the job (221) while the figure before it is on the page:
// the rectangle 100,100-200,200 covers page pixels 344..687, outlined by the page's own
// one-pixel pen (the program made none).
TEST(PrintJob, PrintRefusedWhileTheRectangleIsOnThePage) {
  PictureRun p = run_picture("CLS\nSTARTPRINT\nRECT 100,100-200,200\nPRINT \"x\"\n");
  auto boxes = p.result.of_type("msgbox");
  ASSERT_EQ(boxes.size(), 1u) << p.result.transcript_text();
  EXPECT_EQ(boxes[0], error_box("Während der Druckausgabe verboten: PRINT", 4));
  Surface page = only_page(p, "DruckSeite");
  ASSERT_EQ(page.height(), 3300);
  for (int x = 360; x < 670; x += 10) {
    EXPECT_TRUE(ink(page.at(x, 344))) << "top edge at " << x;
    EXPECT_TRUE(ink(page.at(x, 687))) << "bottom edge at " << x;
    EXPECT_FALSE(ink(page.at(x, 515))) << "inside at " << x;
    EXPECT_FALSE(ink(page.at(x, 330))) << "above at " << x;
  }
}

// Free text on the page at ten times its position, in a font made during the job (ten times
// its height): ink just right of and below the page point of 320, 480, nowhere else.
TEST(PrintJob, FreeTextAtTenTimesItsPosition) {
  PictureRun p = run_picture("CLS\nSTARTPRINT\nSETFONT \"Arial\",12,0,1,0,0\nTEXTAT 320,480,\"Mitte\"\nENDPRINT\n");
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  Surface page = only_page(p, "DruckSeite");
  ASSERT_EQ(page.height(), 3300);
  int inside = 0, outside = 0;
  for (int y = 0; y < 3300; y += 2)
    for (int x = 0; x < 2200; x += 2) {
      if (!ink(page.at(x, y))) continue;
      if (x >= 1100 && x < 1100 + 400 && y >= 1650 && y < 1650 + 150) ++inside;
      else ++outside;
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);
}

// A picture on the page: ten times its pixel size in page units, its colours at the centre
// of each scaled pixel.
TEST(PrintJob, PictureAtTenTimesItsSize) {
  std::string dir = make_temp_dir("print");
  copy_fixtures(dir, {"PIL24.BMP", "IM8.BMP"});
  PictureRun p = run_picture(
      "CLS\nSTARTPRINT\nPUTBMP \"PIL24.BMP\",100,200;0\nDRAWBMP \"IM8.BMP\",300,200-74,46;0\n"
      "PRINT %BMPW\n",
      24, dir);
  Surface page = only_page(p, "DruckSeite");
  ASSERT_EQ(page.height(), 3300);
  // Both pictures lie in page pixels 330..1300 x 680..850.
  Surface area;
  ASSERT_TRUE(render_pdf_area(only_pdf(p), 330, 680, 970, 170, area));
  auto check = [&](const std::string& name, int x0, int y0, int scale) {
    Surface ref;
    ASSERT_TRUE(platform::gdi::read_png(fixture_path(name + ".PNG"), ref));
    int bad = 0;
    for (int j = 0; j < ref.height(); ++j)
      for (int i = 0; i < ref.width(); ++i) {
        int px = static_cast<int>((x0 * 10 + (i + 0.5) * 10 * scale) * 2200 / 6400);
        int py = static_cast<int>((y0 * 10 + (j + 0.5) * 10 * scale) * 3300 / 9600);
        if (area.at(px - 330, py - 680) != (ref.at(i, j) & 0xFFFFFF)) ++bad;
      }
    EXPECT_EQ(bad, 0) << name;
  };
  check("PIL24", 100, 200, 1);
  check("IM8", 300, 200, 2);
  // The job was ended by the error of PRINT (221), and the window shows nothing of it.
  auto boxes = p.result.of_type("msgbox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], error_box("Während der Druckausgabe verboten: PRINT", 5));
  for (int x = 0; x < 200; ++x) ASSERT_EQ(p.screen.at(p.client_x + 100 + x, p.client_y + 210) & 0xFFFFFF, 0xFFFFFFu);
}

struct JobCase {
  const char* name;
  const char* listing;
  const char* win_ini;  // empty: the runtime's own first WIN.INI
  const char* box;      // the error box's caption
  int line;
  int pages;            // PDF files written
};

class JobRule : public ::testing::TestWithParam<JobCase> {};

TEST_P(JobRule, EndsAsItShould) {
  const JobCase& c = GetParam();
  PictureRun p = run_picture(c.listing, 24, "", c.win_ini);
  auto boxes = p.result.of_type("msgbox");
  if (*c.box) {
    ASSERT_EQ(boxes.size(), 1u) << p.result.transcript_text();
    EXPECT_EQ(boxes[0], error_box(c.box, c.line));
  } else {
    EXPECT_TRUE(boxes.empty()) << p.result.transcript_text();
  }
  EXPECT_EQ(pdf_files(pages_dir(p)).size(), static_cast<size_t>(c.pages)) << p.result.transcript_text();
}

const char* const kNoDevice = "[windows]\r\ndevice=\r\n";
const char* const kOneComma = "[windows]\r\ndevice=PDF,C:\\DRUCK\\\r\n";
const char* const kUnknownDriver = "[windows]\r\ndevice=Nadel,EPSON9,LPT1:\r\n";
const char* const kNoFolder = "[windows]\r\ndevice=PDF,PDF,C:\\GIBTS\\NICHT\\\r\n";

INSTANTIATE_TEST_SUITE_P(
    Print, JobRule,
    ::testing::Values(
        JobCase{"EndTwice", "CLS\nSTARTPRINT\nENDPRINT\nENDPRINT\n", "", "STARTPRINT fehlt!", 4, 1},
        JobCase{"EndWithoutStart", "ENDPRINT\n", "", "STARTPRINT fehlt!", 1, 0},
        JobCase{"SecondStartRefused", "CLS\nSTARTPRINT\nSTARTPRINT\n", "",
                "Während der Druckausgabe verboten: STARTPRINT", 3, 1},
        JobCase{"EndedAtProgramEnd", "CLS\nSTARTPRINT\nRECT 0,0-100,100\n", "", "", 0, 1},
        JobCase{"NoDevice", "STARTPRINT\n", kNoDevice, "Drucken ist nicht möglioch!", 1, 0},
        JobCase{"OneComma", "STARTPRINT\n", kOneComma, "Drucken ist nicht möglioch!", 1, 0},
        JobCase{"UnknownDriver", "STARTPRINT\n", kUnknownDriver, "Drucken ist nicht möglioch!", 1, 0},
        JobCase{"MissingFolderOfThePort", "SCREENCOPY\n", kNoFolder, "Drucken ist nicht möglioch!", 1, 0},
        JobCase{"NoLoadWhilePrinting", "CLS\nSTARTPRINT\nMLOADBMP \"A.BMP\"\n", "",
                "Während der Druckausgabe verboten: MLOADBMP", 3, 1},
        JobCase{"NoMemoryCopyWhilePrinting", "CLS\nSTARTPRINT\nMCOPYBMP 0,0-1,1>0,0;0\n", "",
                "Während der Druckausgabe verboten: MCOPYBMP", 3, 1},
        JobCase{"NoWindowCopyWhilePrinting", "CLS\nSTARTPRINT\nCOPYDBMP 0,0-1,1>0,0;0\n", "",
                "Während der Druckausgabe verboten: COPYDBMP", 3, 1},
        JobCase{"NoStretchedCopyWhilePrinting", "CLS\nSTARTPRINT\nCOPYSIZEDBMP 0,0-1,1>0,0-2,2;0\n", "",
                "Während der Druckausgabe verboten: COPYSIZEDBMP", 3, 1},
        JobCase{"NoSaveWhilePrinting", "CLS\nSTARTPRINT\nSAVEBMP \"A.BMP\",0,0-1,1\n", "",
                "Während der Druckausgabe verboten: SAVEBMP", 3, 1},
        JobCase{"NoScreenCopyWhilePrinting", "CLS\nSTARTPRINT\nSCREENCOPY\n", "",
                "Während der Druckausgabe verboten: SCREENCOPY", 3, 1},
        JobCase{"NoWindowCopyOfAWindowWhilePrinting", "CLS\nSTARTPRINT\nWINCOPY %HWND\n", "",
                "Während der Druckausgabe verboten: WINCOPY", 3, 1},
        JobCase{"WindowCopyOfNoWindow", "CLS\nWINCOPY 12345\n", "", "Ungültiges Fenster-Handle!", 2, 0},
        JobCase{"EachJobItsOwnFile", "CLS\nSTARTPRINT\nENDPRINT\nSTARTPRINT\nENDPRINT\nSCREENCOPY\n", "", "", 0, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// The client area as the screen shows it, across the page: C x 1.5 C window pixels on the
// page, every window pixel a cell of 2200 / 640 page pixels.
TEST(HardCopy, ScreenCopyOfTheClientArea) {
  std::string dir = make_temp_dir("print");
  copy_fixtures(dir, {"PIL24.BMP"});
  PictureRun p = run_picture(
      "CLS\nDRAWBMP \"PIL24.BMP\",0,0-370,230;0\nRECT 400,300-600,420\nLINE 0,432-631,0\nSCREENCOPY\n", 24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  std::string t = p.result.transcript_text();
  EXPECT_NE(t.find("{\"type\":\"cursor\",\"name\":\"DRUCKER\"}\n{\"type\":\"cursor\",\"name\":\"ARROW\"}"),
            std::string::npos)
      << t;
  Surface page = only_page(p, "ScreenCopy");
  ASSERT_EQ(page.height(), 3300);
  double cell = 2200.0 / 640;
  auto screen = [&](int x, int y) { return p.screen.at(p.client_x + x, p.client_y + y); };
  EXPECT_EQ(cells_differing(only_pdf(p), cell, 632, 0, 140, 2, screen), 0) << "the picture";
  EXPECT_EQ(cells_differing(only_pdf(p), cell, 632, 290, 433, 2, screen), 0) << "the rectangle and the line";
  // Below the client area the page stays white.
  EXPECT_EQ(page.at(1000, static_cast<int>(440 * cell)) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(HardCopy, ScreenCopyOfAnAreaIsCutToTheCopyWidth) {
  std::string dir = make_temp_dir("print");
  copy_fixtures(dir, {"PIL24.BMP"});
  PictureRun p = run_picture("CLS\nDRAWBMP \"PIL24.BMP\",0,0-632,433;0\nSCREENCOPY 100,100-2000,100\n", 24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  Surface page = only_page(p, "ScreenCopy");
  ASSERT_EQ(page.height(), 3300);
  double cell = 2200.0 / 640;
  auto screen = [&](int x, int y) { return p.screen.at(p.client_x + x, p.client_y + y); };
  // The rows 100..199 from x 100 to the copy width are copied; to their left the page is white.
  EXPECT_EQ(cells_differing(only_pdf(p), cell, 100, 100, 200, 3, [](int, int) { return Pixel{0xFFFFFF}; }), 0);
  auto copied = [&](int x, int y) { return x < 100 ? Pixel{0xFFFFFF} : screen(x, y); };
  EXPECT_EQ(cells_differing(only_pdf(p), cell, 632, 100, 200, 3, copied), 0);
  // Above and below them, nothing.
  EXPECT_EQ(page.at(1000, static_cast<int>(50 * cell)) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(page.at(1000, static_cast<int>(203 * cell)) & 0xFFFFFF, 0xFFFFFFu);
}

// The main window with its frame fills the page width: 640 x 960 window units on the page.
TEST(HardCopy, WindowCopyWithItsFrame) {
  std::string dir = make_temp_dir("print");
  copy_fixtures(dir, {"PIL24.BMP"});
  PictureRun p = run_picture("CLS\nDRAWBMP \"PIL24.BMP\",0,0-632,433;0\nWINCOPY %HWND\n", 24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  Surface page = only_page(p, "WindowCopy");
  ASSERT_EQ(page.height(), 3300);
  double cell = 2200.0 / 640;
  auto screen = [&](int x, int y) { return p.screen.at(x, y); };
  EXPECT_EQ(cells_differing(only_pdf(p), cell, 640, 0, 120, 2, screen), 0) << "the caption and the picture";
  EXPECT_EQ(cells_differing(only_pdf(p), cell, 640, 400, 480, 2, screen), 0) << "the bottom frame";
}

// A window more than 1.5 times as high as wide fills the page height: 300 x 600 pixels on a
// window extent of 400 x 600, so every window pixel is 5.5 page pixels and the right quarter
// of the page stays white.
TEST(HardCopy, TallWindowFillsThePageHeight) {
  std::string dir = make_temp_dir("print");
  copy_fixtures(dir, {"PIL24.BMP"});
  PictureRun p = run_picture("WINDOW 0,0-300,600\nDRAWBMP \"PIL24.BMP\",0,0-290,400;0\nWINCOPY %HWND\n", 24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  Surface page = only_page(p, "WindowCopy");
  ASSERT_EQ(page.height(), 3300);
  auto screen = [&](int x, int y) { return x < 300 ? p.screen.at(x, y) : Pixel{0xFFFFFF}; };
  EXPECT_EQ(cells_differing(only_pdf(p), 5.5, 400, 0, 120, 2, screen), 0) << "the caption, the picture, the white right";
  EXPECT_EQ(cells_differing(only_pdf(p), 5.5, 400, 380, 470, 2, screen), 0);
}

// A page that cannot be written out (the port is a read-only file) is message 236; the
// file keeps what it held.
TEST(HardCopy, PageThatCannotBeWrittenIsAWarning) {
  std::string dir = make_temp_dir("print");
  std::string c = dir + "/.home/data/zintar/c";
  std::filesystem::create_directories(c + "/WINDOWS");
  write_file(c + "/SEITE.PDF", "alt");
  std::filesystem::permissions(c + "/SEITE.PDF", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  PictureRun p = run_picture("CLS\nSTARTPRINT\nENDPRINT\nSCREENCOPY\n", 24, dir,
                             "[windows]\r\ndevice=Datei,PDF,C:\\SEITE.PDF\r\n");
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  auto boxes = p.result.of_type("msgbox");
  ASSERT_EQ(boxes.size(), 2u) << p.result.transcript_text();
  EXPECT_EQ(boxes[0], "{\"type\":\"msgbox\",\"caption\":\"Fehler bei der HardCopy!\",\"text\":\"Zeile      3 !\",\"style\":49,\"answer\":1}");
  EXPECT_EQ(boxes[1], "{\"type\":\"msgbox\",\"caption\":\"Fehler bei der HardCopy!\",\"text\":\"Zeile      4 !\",\"style\":49,\"answer\":1}");
  EXPECT_EQ(read_file(c + "/SEITE.PDF"), "alt");
}

}  // namespace
}  // namespace zintar::test
