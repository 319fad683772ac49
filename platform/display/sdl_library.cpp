// The SDL2 functions the display and the sound service use, loaded from the shared library the first time one is
// called. The runtime is not linked against SDL2: a headless run (or one that never opens a
// window) does not load it, nor the fifty libraries it pulls in, so it starts in a fraction
// of the time and memory. Each function below has the signature SDL's header declares and
// calls the library's own through a pointer looked up once.
//
// When the library cannot be loaded, SDL_Init and SDL_InitSubSystem fail and SDL_GetError
// says why, so the display and the sound service report it as any other failure to start;
// the other functions are called only after a successful SDL_Init. A function used anywhere
// under platform/ needs its forwarder here, or the runtime does not link.
#include <SDL.h>

#include "platform/base/shared_library.h"

namespace {

// Made on first use and never destroyed: forwarders may still be called while the process ends.
zintar::platform::OnDemandLibrary& library() {
  static auto* lib = new zintar::platform::OnDemandLibrary("libSDL2-2.0.so.0", "libSDL2.so", "SDL2");
  return *lib;
}

}  // namespace

#define ZINTAR_SDL_FORWARD(ret, name, params, args, fallback) ZINTAR_FORWARD(library(), ret, name, params, args, fallback)

ZINTAR_SDL_FORWARD(int, SDL_Init, (Uint32 flags), (flags), -1)
ZINTAR_SDL_FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
ZINTAR_SDL_FORWARD(void, SDL_Quit, (void), (), void())
ZINTAR_SDL_FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags), void())
ZINTAR_SDL_FORWARD(void, SDL_Delay, (Uint32 ms), (ms), void())
ZINTAR_SDL_FORWARD(const char*, SDL_GetError, (void), (), library().error().c_str())
ZINTAR_SDL_FORWARD(void, SDL_free, (void* mem), (mem), void())
ZINTAR_SDL_FORWARD(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
                   (title, x, y, w, h, flags), nullptr)
ZINTAR_SDL_FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window), void())
ZINTAR_SDL_FORWARD(void, SDL_SetWindowTitle, (SDL_Window * window, const char* title), (window, title), void())
ZINTAR_SDL_FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
                   (window, index, flags), nullptr)
ZINTAR_SDL_FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer), void())
ZINTAR_SDL_FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h), -1)
ZINTAR_SDL_FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
                   (renderer, r, g, b, a), -1)
ZINTAR_SDL_FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer), -1)
ZINTAR_SDL_FORWARD(int, SDL_RenderCopy,
                   (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect, const SDL_Rect* dstrect),
                   (renderer, texture, srcrect, dstrect), -1)
ZINTAR_SDL_FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer), void())
ZINTAR_SDL_FORWARD(SDL_Texture*, SDL_CreateTexture, (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
                   (renderer, format, access, w, h), nullptr)
ZINTAR_SDL_FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture), void())
ZINTAR_SDL_FORWARD(int, SDL_UpdateTexture, (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
                   (texture, rect, pixels, pitch), -1)
ZINTAR_SDL_FORWARD(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
ZINTAR_SDL_FORWARD(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)
ZINTAR_SDL_FORWARD(SDL_Keymod, SDL_GetModState, (void), (), KMOD_NONE)
ZINTAR_SDL_FORWARD(void, SDL_StartTextInput, (void), (), void())
ZINTAR_SDL_FORWARD(char*, SDL_GetClipboardText, (void), (), nullptr)
ZINTAR_SDL_FORWARD(int, SDL_SetClipboardText, (const char* text), (text), -1)
ZINTAR_SDL_FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
                   (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
                   (pixels, width, height, depth, pitch, format), nullptr)
ZINTAR_SDL_FORWARD(void, SDL_FreeSurface, (SDL_Surface * surface), (surface), void())
ZINTAR_SDL_FORWARD(SDL_Cursor*, SDL_CreateColorCursor, (SDL_Surface * surface, int hot_x, int hot_y),
                   (surface, hot_x, hot_y), nullptr)
ZINTAR_SDL_FORWARD(void, SDL_SetCursor, (SDL_Cursor * cursor), (cursor), void())
ZINTAR_SDL_FORWARD(void, SDL_FreeCursor, (SDL_Cursor * cursor), (cursor), void())
ZINTAR_SDL_FORWARD(int, SDL_ShowCursor, (int toggle), (toggle), -1)
ZINTAR_SDL_FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
                   (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
                    int allowed_changes),
                   (device, iscapture, desired, obtained, allowed_changes), 0)
ZINTAR_SDL_FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev), void())
ZINTAR_SDL_FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on), void())
ZINTAR_SDL_FORWARD(void, SDL_LockAudioDevice, (SDL_AudioDeviceID dev), (dev), void())
ZINTAR_SDL_FORWARD(void, SDL_UnlockAudioDevice, (SDL_AudioDeviceID dev), (dev), void())
ZINTAR_SDL_FORWARD(int, SDL_QueueAudio, (SDL_AudioDeviceID dev, const void* data, Uint32 len), (dev, data, len), -1)

#undef ZINTAR_SDL_FORWARD
