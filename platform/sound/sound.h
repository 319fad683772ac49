// The sound service: the sound driver's voice queue (tones of a frequency and a duration) and
// waveform players, mixed into one host audio device.
//
// Durations are in the driver's units: 376 units are one second, so a unit lasts
// 1000 / 376 ms (about 2.66 ms) and a quarter note at tempo 120 (188 units) lasts 500 ms.
// units_to_ms() rounds to the nearest millisecond.
//
// Every queued tone is written to the transcript ({"type":"sound",...}) whether or not it
// sounds. The host device is opened on first need through SDL2 audio, and only when the run
// has a display or SDL_AUDIODRIVER names a driver (so headless test runs stay silent unless
// they ask for the disk or dummy driver). Without a device nothing waits: tones and waves
// count as sounded at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zintar::platform::sound {

constexpr int kUnitsPerSecond = 376;
int units_to_ms(int units);

// Frequencies of 0 and of 20000 Hz or more are silence (the rest frequency is 20000).
constexpr int kRestFrequency = 20000;

struct Tone {
  int voice = 1;
  int frequency = 0;  // Hz
  int duration = 0;   // units
};

// Queues tones on their voice (all voices share one output) and records each.
void queue_tones(const std::vector<Tone>& tones);
// True while queued tones are still sounding.
bool tones_pending();
// Waits until the tone queue is empty; `pump`, when given, is called while waiting.
void wait_tones(void (*pump)() = nullptr);
// The short tone of the standard sound (not recorded as a tone).
void default_sound();

// A waveform: PCM samples as the file holds them.
struct Wave {
  int rate = 0;
  int channels = 0;  // 1 or 2
  int bits = 0;      // 8 or 16
  std::vector<uint8_t> data;
  int64_t frames() const { return channels && bits ? static_cast<int64_t>(data.size()) / (channels * bits / 8) : 0; }
  int64_t length_ms() const { return rate ? frames() * 1000 / rate : 0; }
};

enum class WaveError { kOk, kNotFound, kInvalid };
// Reads a RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, at any rate.
WaveError read_wave(const std::string& host_path, Wave* out);
WaveError parse_wave(const std::string& bytes, Wave* out);

// Players: each holds one waveform and plays it from a position, once or in a loop.
int open_player(const Wave& wave);  // a player id (1 or more)
void close_player(int id);
void play(int id, bool loop);       // from the current position (the start after the end)
void stop(int id);                  // stops and goes back to the start
void pause(int id);
bool playing(int id);               // playing, not paused, not at its end
bool paused(int id);
int64_t position_ms(int id);
int64_t length_ms(int id);
// Waits until the player has reached its end (at once without a device, or when looping).
void wait_player(int id);

// True when a host audio device is open (or could be opened now).
bool has_device();
// Closes the device (the end of the process).
void shutdown();

}  // namespace zintar::platform::sound
