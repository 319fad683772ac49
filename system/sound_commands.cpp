// The sound commands: a tone, a note of the driver, a tune, a sound file.
#include <vector>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/services.h"
#include "core/tokens.h"
#include "platform/dos/resolve.h"
#include "platform/host/session.h"
#include "platform/sound/sound.h"
#include "system/system_unit.h"
#include "system/tune.h"

namespace zintar::system {
namespace {

using platform::sound::Tone;

// A tone on voice 1: the frequency in hertz and the duration in driver units. A negative
// frequency or duration is refused as the driver refuses it (warning 234).
void cmd_tone() {
  int f = core::read_int(',');
  int d = core::read_int(' ');
  if (f < 0 || d < 0) {
    core::warning(234);
  } else {
    platform::sound::queue_tones({Tone{1, f, d}});
    platform::sound::wait_tones();
  }
}

// A note of the driver at tempo 120 in the normal articulation: note 1..84 (the entries of
// the tune table), 0 a rest; the length as a divisor of a whole note (1..256); each dot adds
// half of what the one before added.
void cmd_driver_note() {
  int note = core::read_int(',');
  int length = core::read_int(',');
  int dots = core::read_int(' ');
  if (note < 0 || note >= kNoteEntries || length < 1 || length > 256 || dots < 0 || dots > 8) {
    core::warning(234);
    return;
  }
  double factor = 2.0 - 1.0 / (1 << dots);
  int d = static_cast<int>(note_duration(120, length, false) * factor);
  std::vector<Tone> tones;
  if (note == 0) {
    tones.push_back({1, platform::sound::kRestFrequency, d});
  } else {
    tones.push_back({1, note_frequency(note), 7 * d / 8});
    tones.push_back({1, platform::sound::kRestFrequency, d / 8});
  }
  platform::sound::queue_tones(tones);
  platform::sound::wait_tones();
}

void pump() {
  if (core::g_services.pump) core::g_services.pump();
}

void cmd_tune() {
  Text text = core::read_string(' ', core::kWantString);
  TuneState& st = tune_state();
  std::vector<Tone> tones;
  read_tune(text.view(), st, tones);
  // The closing sound of frequency 0 and one unit; then the queue runs down.
  tones.push_back({st.voice, 0, 1});
  platform::sound::queue_tones(tones);
  platform::sound::wait_tones(pump);
}

// Flags that pass: 1 asynchronous, 2 no default sound for a missing file, 8 loop, 16 do
// not interrupt a sound that is playing.
constexpr int kFlagAsync = 1, kFlagNoDefault = 2, kFlagLoop = 8, kFlagNoStop = 16;
int g_player = 0;

void play_sound_file(const Text& name, int flags) {
  if (g_player && (flags & kFlagNoStop) && platform::sound::playing(g_player)) return;
  if (g_player) {
    platform::sound::close_player(g_player);
    g_player = 0;
  }
  if (name.size() == 0) return;  // the empty name only stops what is playing
  platform::sound::Wave wave;
  platform::dos::Resolved r = platform::dos::resolve(name.view());
  bool ok = r.error == platform::dos::kOk && r.exists && !r.is_directory() &&
            platform::sound::read_wave(r.host, &wave) == platform::sound::WaveError::kOk;
  if (!ok) {
    if (!(flags & kFlagNoDefault)) platform::sound::default_sound();
    return;
  }
  g_player = platform::sound::open_player(wave);
  // A loop cannot be waited for: it always plays asynchronously.
  bool loop = (flags & kFlagLoop) != 0;
  platform::sound::play(g_player, loop);
  if (!(flags & kFlagAsync) && !loop) platform::sound::wait_player(g_player);
}

void cmd_sound_file() {
  Text name = core::read_string(',', core::kWantFileName);
  int flags = core::read_int(' ') & 0x1B;
  platform::Transcript& tr = platform::session().transcript;
  if (tr.active()) tr.emit(platform::JsonLine("soundfile").str("file", name.view()).num("flags", flags));
  play_sound_file(name, flags);
}

}  // namespace

void register_sound_commands() {
  core::register_command(cmd::SOUND, cmd_tone);
  core::register_command(cmd::NOTE, cmd_driver_note);
  core::register_command(cmd::PLAY, cmd_tune);
  core::register_command(cmd::PLAYSOUND, cmd_sound_file);
}

void reset_sound_commands() {
  if (g_player) platform::sound::close_player(g_player);
  g_player = 0;
}

}  // namespace zintar::system
