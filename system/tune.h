// The tune language: a note-frequency table, the tune state that one tune leaves for the
// next, and the reading of a tune text into the tones it queues.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/sound/sound.h"

namespace zintar::system {

// Entry 0 is the rest (20000 Hz); entry 1 + 12 * octave + semitone, octave 0..6, holds the
// whole hertz of that note (octave 4: C = 523 ... B = 987).
constexpr int kNoteEntries = 85;
const std::array<uint32_t, kNoteEntries>& note_table();  // high word hertz, low word 0
int note_frequency(int entry);                           // hertz of an entry

struct TuneState {
  int voice = 1;
  int tempo = 120;
  int length = 4;
  int octave = 4;
  uint8_t mode = 'N';
};

TuneState& tune_state();
void reset_tune_state();

// Duration in driver units of a note of `length` (a divisor of a whole note) at `tempo`;
// 0 when tempo or length is not positive.
int note_duration(int tempo, int length, bool dotted);

// Reads a tune text and appends the tones it plays (not the closing sound) to `out`.
void read_tune(std::string_view text, TuneState& st, std::vector<platform::sound::Tone>& out);

}  // namespace zintar::system
