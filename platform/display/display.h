// The display behind the window system: where the composed screen goes and where input
// comes from. Two backends behind one interface: a virtual screen in memory (headless) and a
// real host window through SDL2.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/geometry.h"

namespace zintar::platform::display {

// A cursor picture for the host: width x height pixels of four bytes (red, green, blue,
// alpha), top row first, and the hot spot.
struct CursorImage {
  int width = 0, height = 0;
  int hot_x = 0, hot_y = 0;
  std::vector<uint8_t> rgba;
};

class Display {
 public:
  virtual ~Display() = default;
  // A person can give input (a real host window); false for the headless screen.
  virtual bool interactive() const = 0;
  virtual Size screen_size() const = 0;
  // Takes the host's input (handed to the window manager's input calls) and presents the
  // screen when it changed. Blocking waits a short while for input first.
  virtual void pump(bool blocking) = 0;
  // Presents the screen now if it changed.
  virtual void present() = 0;
  virtual void beep() = 0;
  virtual std::string clipboard_text() = 0;  // Windows-1252
  virtual void set_clipboard_text(const std::string& cp1252) = 0;
  virtual void show_cursor(bool) {}
  // The host's pointer over the window takes this picture (headless: nothing to show).
  virtual void set_cursor_image(const CursorImage&) {}
};

// The display in force: a headless one of the default size until another is installed.
Display& display();
void set_display(std::unique_ptr<Display> d);

std::unique_ptr<Display> make_headless_display(Size screen);
// A host window through SDL2; nullptr (and the reason) when no display can be opened.
std::unique_ptr<Display> make_sdl_display(Size screen, std::string& error);

// What a request of the host to close its window does (the window unit decides).
using CloseRequest = void (*)();
void set_close_request(CloseRequest r);
void request_close();

// Composes the screen and writes it as PNG.
bool write_screenshot(const std::string& path, std::string* error = nullptr);

}  // namespace zintar::platform::display
