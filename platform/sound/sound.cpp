/*
 * Mixes a queue of square-wave tones and a set of waveform players into one SDL audio device.
 * Callers change the shared state g, while SDL's audio thread runs fill(), which uses up the tones
 * and moves the players on; Lock keeps the two apart. device() tries to open the output once, and
 * shutdown() resets everything so that it can be tried again. The waiting functions poll the state
 * and let go of the lock between looks, so that the callback can get on.
 */
#include "platform/sound/sound.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/host/session.h"

namespace zintar::platform::sound {
namespace {

constexpr int kRate = 44100;
constexpr int16_t kToneLevel = 6000;

// A waveform converted to the device's format: 16-bit stereo at kRate.
struct Player {
  std::vector<int16_t> samples;  // interleaved left, right
  // Taken from the source wave, so the rounding of the rate conversion does not show in it.
  int64_t length_ms = 0;
  size_t pos = 0;                // in frames
  // active and paused are never both true: play() clears paused, pause() moves active into paused,
  // and stop() clears both.
  bool active = false;
  bool paused = false;
  bool loop = false;
};

struct ToneRun {
  int frequency;
  int64_t frames;
};

struct SoundState {
  // Stays set after a failed attempt, so that later sounds do not try the device again.
  bool tried = false;
  SDL_AudioDeviceID device = 0;
  std::deque<ToneRun> tones;  // the voice queue
  // Position within one period, from 0 up to 1. It is kept between callbacks, so a tone that
  // crosses a buffer boundary goes on without a jump.
  double phase = 0;
  std::map<int, Player> players;
  int next_id = 1;
};

SoundState g;

bool audio_wanted() {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  if (driver && *driver) return true;
  return !session().headless();
}

// Clamps instead of wrapping: 30000 + 6000 gives 32767, where a plain cast would give -29536.
int16_t mix(int a, int b) { return static_cast<int16_t>(std::clamp(a + b, -32768, 32767)); }

// The buffer is zeroed first because the tones may not fill it and the players add to what is
// already there.
void fill(int16_t* out, int frames) {
  std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(int16_t));
  // The voice queue.
  int k = 0;
  // One buffer can hold the end of one tone and the start of the next. A tone longer than the
  // buffer stays in front with its remaining frames.
  while (k < frames && !g.tones.empty()) {
    ToneRun& t = g.tones.front();
    bool silent = t.frequency <= 0 || t.frequency >= kRestFrequency;
    // The share of a period that one frame covers: 441 Hz gives 0.01, so a period takes 100
    // frames, 50 high and 50 low.
    double step = silent ? 0 : static_cast<double>(t.frequency) / kRate;
    while (k < frames && t.frames > 0) {
      int16_t v = silent ? 0 : (g.phase < 0.5 ? kToneLevel : -kToneLevel);
      out[2 * k] = v;
      out[2 * k + 1] = v;
      g.phase += step;
      if (g.phase >= 1) g.phase -= static_cast<int>(g.phase);
      ++k;
      --t.frames;
    }
    if (t.frames <= 0) g.tones.pop_front();
  }
  // The players.
  for (auto& [id, p] : g.players) {
    if (!p.active) continue;
    size_t total = p.samples.size() / 2;
    for (int f = 0; f < frames; ++f) {
      if (p.pos >= total) {
        if (p.loop && total > 0) {
          p.pos = 0;
        } else {
          // pos stays at total, which position_ms() reports as the full length and play() takes as
          // the sign to start over.
          p.active = false;
          break;
        }
      }
      out[2 * f] = mix(out[2 * f], p.samples[2 * p.pos]);
      out[2 * f + 1] = mix(out[2 * f + 1], p.samples[2 * p.pos + 1]);
      ++p.pos;
    }
  }
}

// len is in bytes, and a stereo frame of 16-bit samples has 4.
void callback(void*, Uint8* stream, int len) { fill(reinterpret_cast<int16_t*>(stream), len / 4); }

// Opens the device the first time it is wanted; false when there is none.
bool device() {
  if (g.device) return true;
  if (g.tried) return false;
  g.tried = true;
  if (!audio_wanted()) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = callback;
  // The final 0 allows no format changes, so SDL converts if it must and fill() can rely on 16-bit
  // stereo at kRate.
  g.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (!g.device) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // SDL opens a device paused; the callback does not run before this call.
  SDL_PauseAudioDevice(g.device, 0);
  return true;
}

// Holds the audio callback off while the state changes.
struct Lock {
  // Code that may open the device has to call device() before taking a Lock. Otherwise the
  // destructor would unlock a device that the constructor never locked.
  Lock() {
    if (g.device) SDL_LockAudioDevice(g.device);
  }
  ~Lock() {
    if (g.device) SDL_UnlockAudioDevice(g.device);
  }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
};

uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// One sample of the wave as 16 bits.
int sample_at(const Wave& w, int64_t frame, int channel) {
  int c = w.channels == 1 ? 0 : channel;
  size_t at = static_cast<size_t>((frame * w.channels + c) * (w.bits / 8));
  // 8-bit samples are unsigned with 128 as the middle: 0 becomes -32768, 128 becomes 0 and 255
  // becomes 32512.
  if (w.bits == 8) return (static_cast<int>(w.data[at]) - 128) * 256;
  return static_cast<int16_t>(static_cast<uint16_t>(w.data[at] | w.data[at + 1] << 8));
}

// To 16-bit stereo at the device rate (nearest sample; rates that match are copied exactly).
std::vector<int16_t> convert(const Wave& w) {
  std::vector<int16_t> out;
  int64_t in_frames = w.frames();
  if (in_frames == 0 || w.rate <= 0) return out;
  // One second at 22050 Hz has 22050 frames and becomes 44100, each source frame being used twice.
  int64_t frames = in_frames * kRate / w.rate;
  out.resize(static_cast<size_t>(frames) * 2);
  for (int64_t f = 0; f < frames; ++f) {
    int64_t src = std::min(in_frames - 1, f * w.rate / kRate);
    out[static_cast<size_t>(2 * f)] = static_cast<int16_t>(sample_at(w, src, 0));
    out[static_cast<size_t>(2 * f + 1)] = static_cast<int16_t>(sample_at(w, src, 1));
  }
  return out;
}

// The pointer is good only while the caller holds a Lock and the player is not erased.
Player* find(int id) {
  auto it = g.players.find(id);
  return it == g.players.end() ? nullptr : &it->second;
}

}  // namespace

// Adding half the divisor rounds to the nearest: 1 unit is (1000 + 188) / 376 = 3 ms.
int units_to_ms(int units) { return units <= 0 ? 0 : static_cast<int>((static_cast<int64_t>(units) * 1000 + kUnitsPerSecond / 2) / kUnitsPerSecond); }

void queue_tones(const std::vector<Tone>& tones) {
  Transcript& tr = session().transcript;
  if (tr.active())
    for (const Tone& t : tones)
      tr.emit(JsonLine("sound").num("voice", t.voice).num("frequency", t.frequency).num("duration", t.duration));
  if (!device()) return;
  Lock lock;
  // A duration of 188 units is 500 ms, or 22050 frames. Tones without a positive duration are
  // recorded but not queued.
  for (const Tone& t : tones)
    if (t.duration > 0) g.tones.push_back({t.frequency, static_cast<int64_t>(units_to_ms(t.duration)) * kRate / 1000});
}

bool tones_pending() {
  if (!g.device) return false;
  Lock lock;
  return !g.tones.empty();
}

// pump runs without the lock. Tones it queues make the wait longer.
void wait_tones(void (*pump)()) {
  while (tones_pending()) {
    if (pump) pump();
    SDL_Delay(2);
  }
}

void default_sound() {
  if (!device()) return;
  Lock lock;
  g.tones.push_back({800, kRate / 10});
}

WaveError parse_wave(const std::string& b, Wave* out) {
  *out = Wave{};
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return WaveError::kInvalid;
  bool have_format = false;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string id = b.substr(at, 4);
    uint32_t size = le32(b, at + 4);
    size_t body = at + 8;
    // A chunk that claims more bytes than the file has is cut to what is there.
    size_t avail = std::min<size_t>(size, b.size() - body);
    if (id == "fmt ") {
      if (avail < 16) return WaveError::kInvalid;
      uint16_t tag = le16(b, body);
      out->channels = le16(b, body + 2);
      out->rate = static_cast<int>(le32(b, body + 4));
      out->bits = le16(b, body + 14);
      if (tag != 1 || (out->channels != 1 && out->channels != 2) || (out->bits != 8 && out->bits != 16) ||
          out->rate < 1000 || out->rate > 192000)
        return WaveError::kInvalid;
      have_format = true;
    } else if (id == "data") {
      // The frame size below comes from the format; without one it would be 0 and the remainder a
      // division by zero.
      if (!have_format) return WaveError::kInvalid;
      size_t frame = static_cast<size_t>(out->channels * out->bits / 8);
      // An incomplete last frame is dropped: of 4099 bytes of 16-bit stereo, 4096 are kept.
      out->data.assign(b.begin() + static_cast<std::ptrdiff_t>(body),
                       b.begin() + static_cast<std::ptrdiff_t>(body + avail - avail % frame));
      return WaveError::kOk;
    }
    // Chunks are padded to an even length, so one of 5 bytes takes up 6.
    at = body + size + (size & 1);
  }
  return WaveError::kInvalid;
}

WaveError read_wave(const std::string& host_path, Wave* out) {
  std::ifstream in(host_path, std::ios::binary);
  if (!in) return WaveError::kNotFound;
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_wave(ss.str(), out);
}

int open_player(const Wave& wave) {
  Player p;
  // Converted before the lock is taken, so a long wave does not hold up the audio callback.
  p.samples = convert(wave);
  p.length_ms = wave.length_ms();
  Lock lock;
  int id = g.next_id++;
  g.players[id] = std::move(p);
  return id;
}

void close_player(int id) {
  Lock lock;
  g.players.erase(id);
}

void play(int id, bool loop) {
  bool dev = device();
  Lock lock;
  Player* p = find(id);
  if (!p) return;
  size_t total = p->samples.size() / 2;
  // A position short of the end is kept, which is how a paused wave resumes.
  if (p->pos >= total) p->pos = 0;
  p->loop = loop;
  p->paused = false;
  // Without a device the wave has sounded at once (a loop stays at its start).
  if (!dev) {
    p->pos = loop ? 0 : total;
    p->active = loop;
    return;
  }
  p->active = true;
}

void stop(int id) {
  Lock lock;
  if (Player* p = find(id)) {
    p->active = false;
    p->paused = false;
    p->pos = 0;
  }
}

void pause(int id) {
  Lock lock;
  if (Player* p = find(id)) {
    p->paused = p->active;
    p->active = false;
  }
}

bool playing(int id) {
  Lock lock;
  Player* p = find(id);
  return p && p->active;
}

bool paused(int id) {
  Lock lock;
  Player* p = find(id);
  return p && p->paused;
}

int64_t position_ms(int id) {
  Lock lock;
  Player* p = find(id);
  if (!p) return 0;
  size_t total = p->samples.size() / 2;
  if (p->pos >= total) return p->length_ms;
  return static_cast<int64_t>(p->pos) * 1000 / kRate;
}

int64_t length_ms(int id) {
  Lock lock;
  Player* p = find(id);
  return p ? p->length_ms : 0;
}

void wait_player(int id) {
  if (!g.device) return;
  for (;;) {
    {
      Lock lock;
      Player* p = find(id);
      // A closed or paused player also ends the wait; a loop would never end it.
      if (!p || !p->active || p->loop) return;
    }
    SDL_Delay(2);
  }
}

bool has_device() { return device(); }

void shutdown() {
  if (g.device) {
    // Whatever is queued is heard to its end before the device closes... but not forever.
    for (int k = 0; k < 5000 && tones_pending(); ++k) SDL_Delay(1);
    SDL_CloseAudioDevice(g.device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  // The callback can no longer run here, so no lock is needed. Players are dropped and ids start
  // at 1 again.
  g = SoundState{};
}

}  // namespace zintar::platform::sound
