// What the bitmap and printing tests share: running a listing headless and taking its
// screenshot and its printed pages, pictures read by other tools, and comparisons.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/surface.h"
#include "tests/support/run.h"

namespace zintar::test {

using platform::gdi::Pixel;
using platform::gdi::Surface;

struct PictureRun {
  RunResult result;
  Surface screen;   // the --screenshot at the end
  int client_x = 0, client_y = 0;  // the main window's client origin on the screen
  std::string drive_c;  // the run's C: folder on the host
};

// Runs a listing on a 640 x 480 headless screen at the given colour depth; `work_dir` holds
// the fixtures the program reads (empty: a fresh directory).
PictureRun run_picture(const std::string& listing, int depth = 24, const std::string& work_dir = "",
                       const std::string& win_ini = "");

// Copies the BMP fixtures into a directory.
void copy_fixtures(const std::string& dir, const std::vector<std::string>& names);
std::string fixture_path(const std::string& name);

// A picture as /usr/bin/python3's PIL reads it (RGB), false when it cannot.
bool read_with_pil(const std::string& path, Surface& out, std::string* info = nullptr);
// A picture as ImageMagick's convert reads it (turned into a PNG), false when it cannot.
bool read_with_imagemagick(const std::string& path, Surface& out);
// What ImageMagick's identify says about a file (format, size, depth), empty on failure.
std::string identify(const std::string& path);
// The first page of a PDF rendered by pdftoppm at 300 dpi (2200 x 3300). pdftoppm smooths
// pictures it scales by less than four times, also at 1:1, so these pixels are blurred by
// about one pixel: good for finding ink, not for exact colours.
bool render_pdf(const std::string& path, Surface& out);
// The page pixels of an area (in 300-dpi page pixels) exactly: rendered at 1200 dpi, where
// pdftoppm does not smooth, and one pixel of each 4 x 4 block taken.
bool render_pdf_area(const std::string& path, int x, int y, int w, int h, Surface& out);
// The PDF files below a directory, sorted by name.
std::vector<std::string> pdf_files(const std::string& dir);

// Whether a pixel is ink (dark) on a page rendered at 300 dpi.
inline bool ink(Pixel p) {
  int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r + g + b < 3 * 128;
}
// True when two colours differ by at most `tol` in each channel.
bool near_colour(Pixel a, Pixel b, int tol);

}  // namespace zintar::test
