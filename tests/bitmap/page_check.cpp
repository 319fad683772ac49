/*
 * Runs a drawing listing through the runtime and turns whatever it produced, be it screen, bitmap
 * or PDF, into a Surface that a test can compare pixel by pixel. Bitmaps and PDFs are converted to
 * PNG by outside programs, each writing into a temporary folder of its own, and read_png loads the
 * result, so the expected picture comes from an independent decoder. The readers report a failed
 * tool or an unreadable PNG as false, leaving the test to decide what that means.
 */
#include "tests/bitmap/page_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "platform/gdi/png_io.h"

namespace zintar::test {

namespace fs = std::filesystem;

// An unreadable screenshot is not reported here: the result of read_png is dropped, so callers
// check p.result first.
PictureRun run_picture(const std::string& listing, int depth, const std::string& work_dir, const std::string& win_ini) {
  PictureRun p;
  RunOptions o;
  o.work_dir = work_dir.empty() ? make_temp_dir("pict") : work_dir;
  p.drive_c = o.work_dir + "/.home/data/zintar/c";
  // The profile has to be on drive C before run_listing starts the program that reads it.
  if (!win_ini.empty()) {
    fs::create_directories(p.drive_c + "/WINDOWS/SYSTEM");
    write_file(p.drive_c + "/WINDOWS/WIN.INI", win_ini);
  }
  std::string png = o.work_dir + "/screen.png";
  o.runtime_args = {"--screen", "640x480", "--depth", std::to_string(depth), "--screenshot", png};
  p.result = run_listing(listing, o);
  platform::gdi::read_png(png, p.screen);
  std::smatch m;
  std::string t = p.result.transcript_text();
  // Only the first client origin in the transcript counts; without a match client_x and client_y
  // keep their initial values.
  if (std::regex_search(t, m, std::regex("\"client\":\\[(-?\\d+),(-?\\d+),"))) {
    p.client_x = std::stoi(m[1]);
    p.client_y = std::stoi(m[2]);
  }
  return p;
}

std::string fixture_path(const std::string& name) { return std::string(ZINTAR_BMP_FIXTURES) + "/" + name; }

void copy_fixtures(const std::string& dir, const std::vector<std::string>& names) {
  for (const auto& n : names) fs::copy_file(fixture_path(n), dir + "/" + n, fs::copy_options::overwrite_existing);
}

bool read_with_pil(const std::string& path, Surface& out, std::string* info) {
  std::string png = make_temp_dir("pil") + "/pil.png";
  RunResult r = run_command({"/usr/bin/python3", "-c",
                             "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                             "print(im.format, im.mode, im.size[0], im.size[1])\n"
                             "im.convert('RGB').save(sys.argv[2])",
                             path, png});
  if (r.exit_code != 0) return false;
  if (info) *info = r.out;
  return platform::gdi::read_png(png, out);
}

bool read_with_imagemagick(const std::string& path, Surface& out) {
  std::string png = make_temp_dir("im") + "/im.png";
  RunResult r = run_command({"/usr/bin/convert", path, "-type", "TrueColor", "PNG24:" + png});
  return r.exit_code == 0 && platform::gdi::read_png(png, out);
}

std::string identify(const std::string& path) {
  RunResult r = run_command({"/usr/bin/identify", "-format", "%m %w %h %z %[bmp:format]", path});
  return r.exit_code == 0 ? r.out : std::string();
}

bool render_pdf(const std::string& path, Surface& out) {
  std::string base = make_temp_dir("page") + "/page";
  // With -singlefile only one page is written, and its name is base plus .png without a page
  // number.
  RunResult r = run_command({"/usr/bin/pdftoppm", "-r", "300", "-png", "-singlefile", path, base});
  if (r.exit_code != 0) return false;
  return platform::gdi::read_png(base + ".png", out);
}

// The area is given in 300 dpi pixels but rendered at 1200 dpi, four dots to a pixel each way.
// Pixel i takes dot 4 * i + 1, so i = 2 reads dot 9 of its block 8 to 11, away from the block's
// edges.
bool render_pdf_area(const std::string& path, int x, int y, int w, int h, Surface& out) {
  std::string base = make_temp_dir("page") + "/area";
  RunResult r = run_command({"/usr/bin/pdftoppm", "-r", "1200", "-x", std::to_string(4 * x), "-y", std::to_string(4 * y),
                             "-W", std::to_string(4 * w), "-H", std::to_string(4 * h), "-png", "-singlefile", path, base});
  Surface big;
  if (r.exit_code != 0 || !platform::gdi::read_png(base + ".png", big)) return false;
  if (big.width() < 4 * w || big.height() < 4 * h) return false;
  out = Surface(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.row(j)[i] = big.at(4 * i + 1, 4 * j + 1) & 0xFFFFFF;
  return true;
}

std::vector<std::string> pdf_files(const std::string& dir) {
  std::vector<std::string> v;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return v;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.path().extension() == ".pdf") v.push_back(e.path().string());
  // Directory order is unspecified, so sorting keeps the list repeatable.
  std::sort(v.begin(), v.end());
  return v;
}

// Each colour channel may differ by up to tol inclusive, and the top byte is ignored: 0x102030 and
// 0x102038 match at 8 but not at 7.
bool near_colour(Pixel a, Pixel b, int tol) {
  for (int s = 0; s < 24; s += 8)
    if (std::abs(static_cast<int>((a >> s) & 0xFF) - static_cast<int>((b >> s) & 0xFF)) > tol) return false;
  return true;
}

}  // namespace zintar::test
