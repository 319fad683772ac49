#include "system/tune.h"

#include <cmath>

namespace zintar::system {
namespace {

using platform::sound::Tone;

// One octave of base frequencies; each sharp is the mean of its neighbours.
std::array<double, 12> base_frequencies() {
  const double c = 523.25, d = 587.33, e = 659.26, f = 698.46, g = 783.99, a = 880.00, b = 987.77;
  return {c, (c + d) / 2, d, (d + e) / 2, e, f, (f + g) / 2, g, (g + a) / 2, a, (a + b) / 2, b};
}

std::array<uint32_t, kNoteEntries> build_table() {
  std::array<uint32_t, kNoteEntries> t{};
  t[0] = static_cast<uint32_t>(platform::sound::kRestFrequency) << 16;
  auto base = base_frequencies();
  for (int o = 0; o <= 6; ++o)
    for (int s = 0; s < 12; ++s) {
      auto hz = static_cast<uint32_t>(base[static_cast<size_t>(s)] * std::pow(2.0, o) / 16);
      t[static_cast<size_t>(1 + 12 * o + s)] = hz << 16;
    }
  return t;
}

const std::array<uint32_t, kNoteEntries> g_table = build_table();
TuneState g_state;

bool digit(char c) { return c >= '0' && c <= '9'; }

// The value of a number text as Val reads it: a sign and digits, else 0.
int number_value(std::string_view t) {
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return 0;
  int v = 0;
  for (; i < t.size(); ++i) {
    if (!digit(t[i])) return 0;
    v = v * 10 + (t[i] - '0');
  }
  return negative ? -v : v;
}

// The number after a command letter: the next character always, then digits, at most four
// characters in all.
int read_number(std::string_view s, size_t& i) {
  size_t start = i;
  if (i < s.size()) ++i;
  while (i < s.size() && i - start < 4 && digit(s[i])) ++i;
  return number_value(s.substr(start, i - start));
}

int semitone_of(char c) {
  switch (c) {
    case 'C': return 0;
    case 'D': return 2;
    case 'E': return 4;
    case 'F': return 5;
    case 'G': return 7;
    case 'A': return 9;
    default: return 11;  // B
  }
}

void rest(std::vector<Tone>& out, int voice, int d) {
  out.push_back({voice, platform::sound::kRestFrequency, d});
}

}  // namespace

const std::array<uint32_t, kNoteEntries>& note_table() { return g_table; }
int note_frequency(int entry) {
  return entry >= 0 && entry < kNoteEntries ? static_cast<int>(g_table[static_cast<size_t>(entry)] >> 16) : 0;
}

TuneState& tune_state() { return g_state; }
void reset_tune_state() { g_state = TuneState{}; }

int note_duration(int tempo, int length, bool dotted) {
  // A tempo or length of 0 (or less) would divide by zero or run backwards: such a note is
  // not played.
  if (tempo <= 0 || length <= 0) return 0;
  double d = 60.0 / tempo * 376 * 4 / length;
  if (dotted) d *= 1.5;
  return d >= 2147483647.0 ? 2147483647 : static_cast<int>(d);
}

void read_tune(std::string_view text, TuneState& st, std::vector<Tone>& out) {
  std::string s;
  for (char c : text) {
    if (c == ' ') continue;
    s += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c;
  }
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i++];
    switch (c) {
      case 'A': case 'B': case 'C': case 'D': case 'E': case 'F': case 'G': case 'P': {
        int semitone = c == 'P' ? 0 : semitone_of(c);
        if (i < s.size() && (s[i] == '#' || s[i] == '+' || s[i] == '-')) semitone += s[i++] == '-' ? -1 : 1;
        int length = st.length;
        if (i < s.size() && digit(s[i])) length = read_number(s, i);
        bool dotted = false;
        if (i < s.size() && s[i] == '.') {
          dotted = true;
          ++i;
        }
        int d = note_duration(st.tempo, length, dotted);
        if (d == 0) break;
        if (c == 'P') {
          rest(out, st.voice, d);
          break;
        }
        int entry = 1 + 12 * st.octave + semitone;
        // An octave outside 0..6, or a semitone past either end of the table, is a rest.
        if (st.octave < 0 || st.octave > 6 || entry < 1 || entry >= kNoteEntries) {
          rest(out, st.voice, d);
          break;
        }
        int f = note_frequency(entry);
        switch (st.mode) {
          case 'N':
            out.push_back({st.voice, f, 7 * d / 8});
            rest(out, st.voice, d / 8);
            break;
          case 'S':
            out.push_back({st.voice, f, 4 * d / 8});
            rest(out, st.voice, 4 * d / 8);
            break;
          case 'L':
            out.push_back({st.voice, f, d});
            break;
          default:
            break;  // an unknown mode silences the note
        }
        break;
      }
      case 'L': st.length = read_number(s, i); break;
      case 'O': st.octave = read_number(s, i); break;
      case 'T': st.tempo = read_number(s, i); break;
      case 'M':
        if (i < s.size()) st.mode = static_cast<uint8_t>(s[i++]);
        break;
      case '<': --st.octave; break;
      case '>': ++st.octave; break;
      default: break;
    }
  }
}

}  // namespace zintar::system
