// The SDL2 display: a host window showing the virtual screen one pixel for one (a host window
// made smaller shows its top left part, a larger one shows the rest blank), host keys and mouse turned into the window manager's input, the host's
// clipboard and a short tone for the beep.
//
// Pumping the host costs microseconds on X11, so the window manager asks for it at a bounded
// rate and whenever a caller blocks; the screen is presented only when it changed, at most
// about sixty times a second.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "platform/display/display.h"
#include "platform/display/sdl_keys.h"
#include "platform/host/cp1252.h"
#include "platform/host/recorder.h"
#include "platform/user/keyboard_layout.h"
#include "platform/user/user.h"

namespace zintar::platform::display {
namespace {

using Clock = std::chrono::steady_clock;

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(Size s) : size_(s) {}
  ~SdlDisplay() override {
    if (cursor_) SDL_FreeCursor(cursor_);
    if (audio_) SDL_CloseAudioDevice(audio_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool start(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
    return true;
  }

  bool interactive() const override { return true; }
  Size screen_size() const override { return size_; }

  // Every host event reaches the window manager in order. A button press ends a delivery:
  // what came after it in the same poll (its release, above all) waits for the next pump, so
  // that the program's pump sees the button down and a tracking loop started by the press
  // (a caption box, the menu bar) gets the release as its own.
  void pump(bool blocking) override {
    ensure_window();
    recorder().set_waiting(blocking);
    SDL_Event e;
    if (blocking && window_ && pending_.empty()) {
      present_if_due(true);
      if (SDL_WaitEventTimeout(&e, 10)) pending_.push_back(e);
    }
    while (SDL_PollEvent(&e)) pending_.push_back(e);
    follow_caption();
    while (!pending_.empty()) {
      e = pending_.front();
      pending_.pop_front();
      handle(e);
      if (e.type == SDL_MOUSEBUTTONDOWN) break;
    }
    present_if_due(false);
  }

  void present() override { present_if_due(true); }

  void beep() override {
    if (!audio_) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
      SDL_AudioSpec want{}, have{};
      want.freq = 22050;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 512;
      audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (!audio_) return;
      rate_ = have.freq;
      SDL_PauseAudioDevice(audio_, 0);
    }
    // A tenth of a second of an 880 Hz square wave, quietly.
    int n = rate_ / 10;
    std::vector<int16_t> s(n);
    for (int i = 0; i < n; ++i) s[i] = ((i * 880 * 2 / rate_) & 1) ? 3000 : -3000;
    SDL_QueueAudio(audio_, s.data(), static_cast<Uint32>(s.size() * sizeof(int16_t)));
  }

  std::string clipboard_text() override {
    char* t = SDL_GetClipboardText();
    std::string out;
    if (t) {
      utf8_to_cp1252(t, out);
      SDL_free(t);
    }
    return out;
  }

  void set_clipboard_text(const std::string& cp1252) override {
    SDL_SetClipboardText(cp1252_to_utf8(cp1252).c_str());
  }

  void show_cursor(bool on) override { SDL_ShowCursor(on ? SDL_ENABLE : SDL_DISABLE); }

  // Our own picture becomes the host's cursor over the window; a host that cannot make
  // colour cursors keeps the one it has.
  void set_cursor_image(const CursorImage& img) override {
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() != static_cast<size_t>(img.width) * img.height * 4) return;
    std::vector<uint8_t> pixels = img.rgba;  // the surface borrows them until the cursor is made
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), img.width, img.height, 32, img.width * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_Cursor* n = SDL_CreateColorCursor(surface, img.hot_x, img.hot_y);
    SDL_FreeSurface(surface);
    if (!n) return;
    SDL_SetCursor(n);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = n;
  }

 private:
  // The host window appears with the first visible window of the program, so that a program
  // that shows nothing opens nothing.
  void ensure_window() {
    if (window_) return;
    bool any = false;
    for (Handle h : user::top_level_windows())
      if (user::is_window_visible(h)) any = true;
    if (!any) return;
    window_ = SDL_CreateWindow("ZINTAR", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size_.cx, size_.cy,
                               SDL_WINDOW_RESIZABLE);
    if (!window_) return;
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      // Without a renderer the host shows nothing and takes no input: say so.
      std::fprintf(stderr, "zintar: the host window cannot be drawn: %s\n", SDL_GetError());
      return;
    }
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, size_.cx, size_.cy);
    SDL_StartTextInput();
    force_ = true;
  }

  static bool left_alt_only(Uint16 mod) { return (mod & KMOD_LALT) && !(mod & (KMOD_RALT | KMOD_MODE | KMOD_CTRL)); }

  // The host window's title is the caption of the program's main window: the first visible
  // top-level window without an owner.
  void follow_caption() {
    if (!window_) return;
    for (Handle h : user::top_level_windows()) {
      if (!user::is_window_visible(h) || user::get_owner(h)) continue;
      std::string caption = user::get_window_text(h);
      if (caption != title_) {
        title_ = caption;
        SDL_SetWindowTitle(window_, cp1252_to_utf8(caption).c_str());
      }
      return;
    }
  }

  void present_if_due(bool now) {
    if (!texture_) return;
    if (!force_ && !user::screen_changed()) return;
    auto t = Clock::now();
    if (!now && !force_ && t - last_present_ < std::chrono::milliseconds(15)) return;
    const gdi::Surface& scr = user::compose_screen();
    if (scr.width() != size_.cx || scr.height() != size_.cy) return;
    SDL_UpdateTexture(texture_, nullptr, scr.data(), scr.width() * 4);
    // Never scaled: a scaled picture drops or doubles rows and columns, which garbles text.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_Rect part{0, 0, std::min(ow, size_.cx), std::min(oh, size_.cy)};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, &part, &part);
    SDL_RenderPresent(renderer_);
    last_present_ = t;
    force_ = false;
  }

  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        recorder().host_close();
        request_close();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
          recorder().host_close();
          request_close();
        }
        else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) force_ = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        bool ctrl = e.key.keysym.mod & KMOD_CTRL;
        uint8_t k = vk_of_sdl_key(e.key.keysym.sym, ctrl);
        // With the left Alt key held the window system makes the system characters itself
        // (Alt+Space, Alt+letter for the menus); the host's text is only for plain typing
        // and AltGr.
        if (k) {
          recorder().host_key(k, e.type == SDL_KEYDOWN);
          if (e.type == SDL_KEYDOWN) last_down_ = k;
          user::input_key(k, e.type == SDL_KEYDOWN, !left_alt_only(e.key.keysym.mod));
        }
        break;
      }
      case SDL_TEXTINPUT: {
        if (left_alt_only(SDL_GetModState())) break;
        std::string bytes;
        utf8_to_cp1252(e.text.text, bytes);
        for (char c : bytes) {
          // A replayed key press makes its character itself; only characters no key
          // stands for (composed, pasted) are recorded as characters.
          uint8_t vk = 0;
          bool shift = false;
          if (!user::char_key(static_cast<uint8_t>(c), vk, shift) || vk != last_down_)
            recorder().host_char(static_cast<uint8_t>(c));
          user::input_char(static_cast<uint8_t>(c));
        }
        break;
      }
      case SDL_MOUSEMOTION:
        recorder().host_move(e.motion.x, e.motion.y);
        user::input_mouse_move({e.motion.x, e.motion.y});
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (b >= 0) {
          recorder().host_button(b, e.type == SDL_MOUSEBUTTONDOWN, e.button.x, e.button.y);
          user::input_mouse_button(b, e.type == SDL_MOUSEBUTTONDOWN, {e.button.x, e.button.y});
        }
        break;
      }
      default: break;
    }
  }

  Size size_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Cursor* cursor_ = nullptr;
  SDL_AudioDeviceID audio_ = 0;
  int rate_ = 22050;
  bool force_ = false;
  uint8_t last_down_ = 0;  // the last key pressed, for telling typed characters from composed ones
  Clock::time_point last_present_{};
  std::deque<SDL_Event> pending_;  // polled, not yet delivered
  std::string title_ = "ZINTAR";
};

}  // namespace

std::unique_ptr<Display> make_sdl_display(Size screen, std::string& error) {
  auto d = std::make_unique<SdlDisplay>(screen);
  if (!d->start(error)) return nullptr;
  return d;
}

}  // namespace zintar::platform::display
