// Prints the X server's current cursor as our pointer shows it: "W H HOTX HOTY" and then H
// rows of W characters, '0' an opaque black pixel, 'F' an opaque white one, '.' a
// transparent one, '?' anything else. For the SDL2 display's test under Xvfb.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

int main() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "cursor_probe: no X display\n");
    return 1;
  }
  XFixesCursorImage* img = XFixesGetCursorImage(d);
  if (!img) {
    std::fprintf(stderr, "cursor_probe: no cursor image\n");
    XCloseDisplay(d);
    return 1;
  }
  std::printf("%d %d %d %d\n", img->width, img->height, img->xhot, img->yhot);
  for (int y = 0; y < img->height; ++y) {
    for (int x = 0; x < img->width; ++x) {
      unsigned long p = img->pixels[y * img->width + x] & 0xFFFFFFFFul;
      unsigned a = (p >> 24) & 0xFF, rgb = p & 0xFFFFFF;
      std::putchar(a == 0 ? '.' : a == 0xFF && rgb == 0 ? '0' : a == 0xFF && rgb == 0xFFFFFF ? 'F' : '?');
    }
    std::putchar('\n');
  }
  XFree(img);
  XCloseDisplay(d);
  return 0;
}
