// The bitmap commands run end to end: pictures of every kind drawn where the program says,
// stretched, kept in memory and copied with each raster mode, copied within the window, and
// saved as BMP files that ImageMagick and python3-pil read with the window's pixels.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gdi/color.h"
#include "platform/gdi/png_io.h"
#include "tests/bitmap/page_check.h"

namespace zintar::test {
namespace {

namespace fs = std::filesystem;

// Most tests write a short program listing, run it in a temporary directory at a chosen colour
// depth, and compare the captured screen with pictures worked out in the test. The expected pixels
// start from a PNG that shares its base name with the BMP fixture, and are then scaled, combined
// or mapped to the palette as the command should do it. Warnings and printed values are checked
// through the transcript, and saved files through their bytes and two outside readers.
const std::vector<std::string> kFixtures = {"IM1",  "IM4",  "IM8",    "IM24",    "IMRLE8", "RLE4",
                                            "PIL1", "PIL8", "PIL24", "PILTD8", "PILTD24"};

Surface reference(const std::string& name) {
  Surface s;
  // A surface left without a size would make differing() return 0, so this check is what fails the
  // test when the PNG cannot be read.
  EXPECT_TRUE(platform::gdi::read_png(fixture_path(name + ".PNG"), s)) << name;
  return s;
}

std::string warning_box(const std::string& caption, int line) {
  char body[32];
  std::snprintf(body, sizeof body, "Zeile %6d !", line);
  return "{\"type\":\"msgbox\",\"caption\":\"" + caption + "\",\"text\":\"" + body + "\",\"style\":49,\"answer\":1}";
}

// Pixels of the screen in the client area at x, y against a picture; the count that differ.
int differing(const PictureRun& p, int x, int y, const Surface& want) {
  // The position is relative to the client area, whose corner on the screen is client_x, client_y.
  // The top byte of a pixel is masked off on both sides and cannot cause a difference.
  int n = 0;
  for (int j = 0; j < want.height(); ++j)
    for (int i = 0; i < want.width(); ++i)
      if ((p.screen.at(p.client_x + x + i, p.client_y + y + j) & 0xFFFFFF) != (want.at(i, j) & 0xFFFFFF)) ++n;
  return n;
}

Surface client_area(const PictureRun& p, int x, int y, int w, int h) {
  Surface s(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) s.row(j)[i] = p.screen.at(p.client_x + x + i, p.client_y + y + j) & 0xFFFFFF;
  return s;
}

TEST(BitmapCommands, DrawEveryKindOfFilePixelForPixelAtItsPlace) {
  std::string dir = make_temp_dir("bmp");
  std::vector<std::string> files;
  for (const auto& f : kFixtures) files.push_back(f + ".BMP");
  copy_fixtures(dir, files);
  std::string listing = "CLS\n";
  // Six pictures to a row in cells of 45 x 30, which leaves a gap around a picture of 37 x 23.
  // Index 7 lands at 55,40. The check below repeats the same formula, so both must change
  // together.
  for (size_t i = 0; i < kFixtures.size(); ++i)
    listing += "PUTBMP \"" + kFixtures[i] + ".BMP\"," + std::to_string(10 + (i % 6) * 45) + "," +
               std::to_string(10 + (i / 6) * 30) + ";0\n";
  PictureRun p = run_picture(listing, 24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  for (size_t i = 0; i < kFixtures.size(); ++i)
    EXPECT_EQ(differing(p, 10 + (i % 6) * 45, 10 + (i / 6) * 30, reference(kFixtures[i])), 0) << kFixtures[i];
}

// On a 256-colour display every colour of a picture becomes the nearest system-palette entry.
TEST(BitmapCommands, PicturesOnAPaletteDisplay) {
  std::string dir = make_temp_dir("bmp");
  copy_fixtures(dir, {"PIL24.BMP", "IM8.BMP"});
  // The second pair of DRAWBMP is a size, not a corner. IM8 is drawn at its own size of 37 x 23,
  // so it can be compared without scaling.
  PictureRun p = run_picture("CLS\nPUTBMP \"PIL24.BMP\",10,10;0\nDRAWBMP \"IM8.BMP\",60,10-37,23;0\n", 8, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  for (auto [name, x] : {std::pair{"PIL24", 10}, std::pair{"IM8", 60}}) {
    Surface want = reference(name);
    // The expected colours go through the same palette lookup functions of the platform, so the
    // test shows that drawing uses the nearest entry, not that the lookup itself is right.
    for (int y = 0; y < want.height(); ++y)
      for (int i = 0; i < want.width(); ++i)
        want.row(y)[i] = platform::gdi::pixel_of(
            platform::gdi::system_palette()[platform::gdi::nearest_palette_index(platform::gdi::color_of(want.at(i, y) & 0xFFFFFF))]);
    EXPECT_EQ(differing(p, x, 10, want), 0) << name;
  }
}

// The picture variables describe the file last drawn or loaded, not the area it was stretched to.
TEST(BitmapCommands, StretchedShowAndTheLastPicturesVariables) {
  std::string dir = make_temp_dir("bmp");
  copy_fixtures(dir, {"PIL24.BMP", "IM4.BMP", "IM1.BMP", "IMRLE8.BMP"});
  PictureRun p = run_picture(
      "CLS\n"
      "DRAWBMP \"PIL24.BMP\",20,100-74,46;0\n"
      "PRINT %BMPW;\" \";%BMPH;\" \";&BMPCOLORS\n"
      "DRAWBMP \"IM4.BMP\",200,100-37,23;0\n"
      "PRINT &BMPCOLORS\n"
      "PUTBMP \"IM1.BMP\",300,100;0\n"
      "PRINT &BMPCOLORS\n"
      "MLOADBMP \"IMRLE8.BMP\"\n"
      "PRINT &BMPCOLORS\n",
      24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  std::string t = p.result.transcript_text();
  // PIL24 is drawn at 74 x 46 but reports its own 37 x 23. The columns follow from the printed
  // text: 37 fills columns 1 and 2, a space column 3, so 23 starts at 4 and the colour count at 7.
  EXPECT_NE(t.find("\"row\":1,\"col\":1,\"text\":\"37\""), std::string::npos) << t;
  EXPECT_NE(t.find("\"row\":1,\"col\":4,\"text\":\"23\""), std::string::npos) << t;
  EXPECT_NE(t.find("\"row\":1,\"col\":7,\"text\":\"16777216\""), std::string::npos) << t;
  // The counts follow the bits per pixel: 4 give 16, 1 gives 2 and 8 give 256. The last one comes
  // from MLOADBMP, so loading without drawing must set the variable too.
  EXPECT_NE(t.find("\"row\":2,\"col\":1,\"text\":\"16\""), std::string::npos) << t;
  EXPECT_NE(t.find("\"row\":3,\"col\":1,\"text\":\"2\""), std::string::npos) << t;
  EXPECT_NE(t.find("\"row\":4,\"col\":1,\"text\":\"256\""), std::string::npos) << t;
  // Twice the size: each pixel of the picture becomes a 2 x 2 square.
  Surface want = reference("PIL24"), big(74, 46);
  // Integer division repeats each source pixel: columns 2 and 3 both take source column 1.
  for (int y = 0; y < 46; ++y)
    for (int x = 0; x < 74; ++x) big.row(y)[x] = want.at(x / 2, y / 2);
  EXPECT_EQ(differing(p, 20, 100, big), 0);
}

TEST(BitmapCommands, UnreadableFilesAreWarningsAndDrawNothing) {
  std::string dir = make_temp_dir("bmp");
  copy_fixtures(dir, {"PIL24.BMP"});
  std::string good = read_file(dir + "/PIL24.BMP");
  std::string old_header = good;
  // Offset 14 is the low byte of the header's size field, right after the 14-byte file header; the
  // rest of the file stays as it was.
  old_header[14] = 12;  // an older information header
  write_file(dir + "/OLD.BMP", old_header);
  // The headers stay whole and only the end of the pixel data is lost, so the file must be refused
  // for its length.
  write_file(dir + "/CUT.BMP", good.substr(0, good.size() - 10));
  write_file(dir + "/TEXT.BMP", "BM is not enough");
  PictureRun p = run_picture(
      "CLS\n"
      "PUTBMP \"NICHDA.BMP\",0,0;0\n"
      "PUTBMP \"OLD.BMP\",0,0;0\n"
      "DRAWBMP \"CUT.BMP\",0,0-100,100;0\n"
      "MLOADBMP \"TEXT.BMP\"\n"
      "MCOPYBMP 0,0-37,23>0,0;0\n",
      24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  auto boxes = p.result.of_type("msgbox");
  ASSERT_EQ(boxes.size(), 4u) << p.result.transcript_text();
  EXPECT_EQ(boxes[0], warning_box("Bitmap nicht ladbar: NICHDA.BMP", 2));
  EXPECT_EQ(boxes[1], warning_box("Bitmap nicht ladbar: OLD.BMP", 3));
  EXPECT_EQ(boxes[2], warning_box("Bitmap nicht ladbar: CUT.BMP", 4));
  EXPECT_EQ(boxes[3], warning_box("Bitmap nicht ladbar: TEXT.BMP", 5));
  Surface area = client_area(p, 0, 0, 100, 100);
  // The area covers the 100 x 100 target of the cut file, so even a partly drawn picture would
  // show. ASSERT stops at the first wrong pixel instead of reporting thousands.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(area.at(x, y), 0xFFFFFFu) << x << "," << y;
}

// Each raster mode of the memory copy on a background of another picture; modes 4 and 7 as
// the table says (7 copies).
TEST(BitmapCommands, MemoryCopyWithEachRasterMode) {
  std::string dir = make_temp_dir("bmp");
  copy_fixtures(dir, {"PIL24.BMP", "IM8.BMP"});
  // The first copy comes before MLOADBMP on purpose; its target at 0,0 must still be white at the
  // end.
  std::string listing = "CLS\nMCOPYBMP 0,0-37,23>0,0;0\nMLOADBMP \"PIL24.BMP\"\n";
  const int modes[] = {0, 1, 2, 3, 4, 7};
  for (int i = 0; i < 6; ++i) {
    std::string x = std::to_string(10 + 45 * i);
    // Each mode gets a fresh IM8 as its background. Drawing it must not replace the PIL24 picture
    // held in memory, or the next copy would take the wrong source.
    listing += "PUTBMP \"IM8.BMP\"," + x + ",50;0\n";
    listing += "MCOPYBMP 0,0-37,23>" + x + ",50;" + std::to_string(modes[i]) + "\n";
  }
  // Part of the picture, from inside it.
  listing += "MCOPYBMP 5,4-10,9>300,50;0\n";
  PictureRun p = run_picture(listing, 24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  Surface src = reference("PIL24"), dst = reference("IM8");
  EXPECT_EQ(differing(p, 0, 0, Surface(37, 23, 0xFFFFFF)), 0) << "a copy before any load draws nothing";
  for (int i = 0; i < 6; ++i) {
    Surface want(37, 23);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x) {
        Pixel s = src.at(x, y) & 0xFFFFFF, d = dst.at(x, y) & 0xFFFFFF;
        // Modes 0 and 7 match none of the cases below and keep the plain source pixel.
        Pixel r = s;
        if (modes[i] == 1) r = s & d;
        if (modes[i] == 2) r = s | d;
        if (modes[i] == 3) r = s ^ d;
        // Mode 4 ignores the source and inverts the target: 0x00FF00 becomes 0xFF00FF. The mask
        // clears the top byte that the inversion sets.
        if (modes[i] == 4) r = ~d & 0xFFFFFF;
        want.row(y)[x] = r;
      }
    EXPECT_EQ(differing(p, 10 + 45 * i, 50, want), 0) << "mode " << modes[i];
  }
  Surface part(10, 9);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 10; ++x) part.row(y)[x] = src.at(5 + x, 4 + y);
  EXPECT_EQ(differing(p, 300, 50, part), 0);
}

TEST(BitmapCommands, CopiesWithinTheWindowPlainAndStretched) {
  std::string dir = make_temp_dir("bmp");
  copy_fixtures(dir, {"PIL24.BMP"});
  // The order matters. The XOR needs the plain copy already at 100,0, and the overlapping copy
  // comes last because it overwrites the source that the others read.
  PictureRun p = run_picture(
      "CLS\n"
      "PUTBMP \"PIL24.BMP\",0,0;0\n"
      "COPYDBMP 0,0-37,23>100,0;0\n"
      "COPYDBMP 0,0-37,23>100,0;3\n"
      "COPYDBMP 0,0-37,23>200,0;0\n"
      "COPYSIZEDBMP 0,0-37,23>0,100-111,69;0\n"
      // Overlapping: the picture moved one pixel down and right onto itself.
      "COPYDBMP 0,0-37,23>1,1;0\n",
      24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  Surface src = reference("PIL24");
  EXPECT_EQ(differing(p, 100, 0, Surface(37, 23, 0)), 0) << "XOR of the picture with itself is black";
  EXPECT_EQ(differing(p, 200, 0, src), 0);
  // A copy that read pixels it had already overwritten would smear the picture diagonally, and
  // this comparison would fail.
  EXPECT_EQ(differing(p, 1, 1, src), 0);
  // Three times 37 x 23; column 5 takes source column 1.
  Surface big(111, 69);
  for (int y = 0; y < 69; ++y)
    for (int x = 0; x < 111; ++x) big.row(y)[x] = src.at(x / 3, y / 3);
  EXPECT_EQ(differing(p, 0, 100, big), 0);
}

// The saved file at both colour depths: the layout with the four-byte gap, read by ImageMagick
// and python3-pil with the window's pixels, and shown again at another place the same.
TEST(BitmapCommands, SavedFilesOpenInOtherToolsWithTheWindowsPixels) {
  for (int depth : {24, 8}) {
    std::string dir = make_temp_dir("save");
    copy_fixtures(dir, {"PIL24.BMP", "IM8.BMP"});
    PictureRun p = run_picture(
        "CLS\n"
        "PUTBMP \"PIL24.BMP\",3,4;0\n"
        "PUTBMP \"IM8.BMP\",40,4;0\n"
        "LINE 0,0-80,30\n"
        "SAVEBMP \"AREA.BMP\",0,0-81,31\n"
        "PUTBMP \"AREA.BMP\",200,200;0\n",
        depth, dir);
    ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
    std::string bytes = read_file(dir + "/AREA.BMP");
    // The file header of 14 bytes, the information header of 40 and the gap of 4 make 58. The
    // reads below index the string unchecked and rely on this length.
    ASSERT_GT(bytes.size(), 58u);
    // Little-endian. The casts to uint8_t keep bytes of 0x80 and above from being sign-extended,
    // and the top byte is widened to unsigned before its shift so that it cannot overflow an int.
    auto u32 = [&](size_t at) {
      return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8 |
             static_cast<uint8_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    // A table of 256 colours at 4 bytes each takes 1024 bytes. Rows are padded to a multiple of 4:
    // 81 bytes become 84, and 81 * 3 = 243 become 244.
    uint32_t table = depth == 8 ? 1024 : 0, stride = depth == 8 ? 84 : 244;
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), depth);
    EXPECT_EQ(u32(10), 58 + table) << depth;
    // At depth 8 this is 58 + 1024 + 31 * 84 = 3686 bytes, at depth 24 it is 58 + 31 * 244 = 7622.
    EXPECT_EQ(u32(2), 58 + table + 31 * stride) << depth;
    EXPECT_EQ(bytes.size(), u32(2));
    std::string id = identify(dir + "/AREA.BMP");
    EXPECT_EQ(id.substr(0, 11), "BMP3 81 31 ") << id;
    Surface pil;
    std::string info;
    ASSERT_TRUE(read_with_pil(dir + "/AREA.BMP", pil, &info)) << depth;
    // A file saved from the 8-bit display must keep its palette and not be widened to RGB.
    EXPECT_EQ(info, depth == 8 ? "BMP P 81 31\n" : "BMP RGB 81 31\n");
    Surface window = client_area(p, 0, 0, 81, 31);
    EXPECT_EQ(differing(p, 0, 0, pil), 0) << depth;
    Surface im;
    ASSERT_TRUE(read_with_imagemagick(dir + "/AREA.BMP", im)) << depth;
    EXPECT_EQ(differing(p, 0, 0, im), 0) << "ImageMagick, depth " << depth;
    EXPECT_EQ(differing(p, 200, 200, window), 0) << "shown again, depth " << depth;
    // A completed save leaves nothing behind under the .$$$ name.
    EXPECT_FALSE(fs::exists(dir + "/AREA.BMP.$$$"));
  }
}

// A save that cannot be completed leaves the old file as it was and says so (229).
TEST(BitmapCommands, FailedSaveKeepsTheOldFile) {
  std::string dir = make_temp_dir("save");
  write_file(dir + "/ALT.BMP", "old contents");
  // Replacing a file by renaming needs write access to its directory only, so the save has to
  // respect the permission of the file itself.
  fs::permissions(dir + "/ALT.BMP", fs::perms::owner_write, fs::perm_options::remove);
  // Three different reasons to fail: a write-protected file, a directory that does not exist, and
  // an area of width 0.
  PictureRun p = run_picture(
      "CLS\n"
      "SAVEBMP \"ALT.BMP\",0,0-20,20\n"
      "SAVEBMP \"FEHLT\\NEU.BMP\",0,0-20,20\n"
      "SAVEBMP \"LEER.BMP\",0,0-0,20\n",
      24, dir);
  ASSERT_EQ(p.result.exit_code, 0) << p.result.transcript_text();
  auto boxes = p.result.of_type("msgbox");
  ASSERT_EQ(boxes.size(), 3u) << p.result.transcript_text();
  EXPECT_EQ(boxes[0], warning_box("Bitmap konnte nicht gespeichert werden: ALT.BMP", 2));
  // The backslash of the path appears doubled in the transcript because the line is JSON.
  EXPECT_EQ(boxes[1], warning_box("Bitmap konnte nicht gespeichert werden: FEHLT\\\\NEU.BMP", 3));
  EXPECT_EQ(boxes[2], warning_box("Bitmap konnte nicht gespeichert werden: LEER.BMP", 4));
  EXPECT_EQ(read_file(dir + "/ALT.BMP"), "old contents");
  EXPECT_FALSE(fs::exists(dir + "/ALT.BMP.$$$"));
  EXPECT_FALSE(fs::exists(dir + "/LEER.BMP"));
}

// Without a CLS before it, PUTBMP ends in error 237. The test never creates X.BMP, so getting this
// number also shows that the window is checked before the file.
TEST(BitmapCommands, NeedTheWindow) {
  PictureRun p = run_picture("ERRORMODE -1\nPUTBMP \"X.BMP\",0,0;0\nPRINT %ERRNO\n", 24);
  EXPECT_NE(p.result.transcript_text().find("\"text\":\"237\""), std::string::npos) << p.result.transcript_text();
}

}  // namespace
}  // namespace zintar::test
