/*
 * Turns text commands into calls on the waveform players of the sound service. mci_send splits a
 * command into words and hands "open" and "sound" to functions of their own; for the other verbs
 * it looks the name up in g_devices and works on the player id stored there. An entry made by
 * "open" lasts until "close" or mci_close_all, and it is the only record of its player's id.
 * Failures come back as an error code with empty text.
 */
#include "platform/sound/mci.h"

#include <map>
#include <vector>

#include "platform/dos/profile.h"
#include "platform/dos/resolve.h"
#include "platform/host/cp1252.h"
#include "platform/sound/sound.h"

namespace zintar::platform::sound {
namespace {

struct Device {
  int player = 0;
};

// Names pass through upper() both when stored and when looked up, which is what makes them
// independent of case. Erasing an entry does not close its player, so close_player has to come
// first.
std::map<std::string, Device> g_devices;  // by upper-cased alias

// Only a to z change. Accented Windows-1252 letters keep their codes, so two aliases that differ
// in the case of such a letter are two devices.
std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return u;
}

// Words of the command; a quoted word keeps its blanks. False for a quote left open.
bool split(std::string_view s, std::vector<std::string>* words) {
  size_t i = 0;
  while (true) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i == s.size()) return true;
    std::string w;
    // A quote counts only at the start of a word: a"b c" gives the words a"b and c", while "a b"c
    // gives a b and c.
    if (s[i] == '"') {
      size_t end = s.find('"', i + 1);
      if (end == std::string_view::npos) return false;
      w = std::string(s.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      while (i < s.size() && s[i] != ' ' && s[i] != '\t') w += s[i++];
    }
    words->push_back(w);
  }
}

MciAnswer fail(uint32_t e) { return MciAnswer{e, ""}; }

// Returns 0 when the wave was read. A directory is reported as a file not found.
uint32_t load(const std::string& file, Wave* wave) {
  dos::Resolved r = dos::resolve(file);
  if (r.error != dos::kOk || !r.exists || r.is_directory()) return mci::kFileNotFound;
  WaveError e = read_wave(r.host, wave);
  if (e == WaveError::kNotFound) return mci::kFileNotFound;
  if (e == WaveError::kInvalid) return mci::kInvalidFile;
  return 0;
}

MciAnswer open(const std::vector<std::string>& w) {
  if (w.size() < 2) return fail(mci::kMissingParameter);
  std::string file = w[1];
  // Without the alias keyword the device goes by its file name as typed, so a file opened as
  // ding.wav is later addressed by that same text.
  std::string alias = upper(file);
  for (size_t k = 2; k < w.size(); ++k) {
    std::string key = upper(w[k]);
    if (key == "TYPE" || key == "ALIAS") {
      if (k + 1 >= w.size()) return fail(mci::kMissingParameter);
      // Stepping k here keeps the value from being read as the next keyword. If alias is given
      // twice, the last one counts.
      std::string value = upper(w[++k]);
      if (key == "TYPE" && value != "WAVEAUDIO") return fail(mci::kInvalidDeviceName);
      if (key == "ALIAS") alias = value;
    } else if (key != "SHAREABLE" && key != "WAIT") {
      return fail(mci::kUnrecognizedKeyword);
    }
  }
  if (upper(file) == "WAVEAUDIO") return fail(mci::kUnsupportedFunction);  // no recording here
  // Tested before a player is opened: overwriting an entry would lose the id of a player that
  // nothing could close afterwards.
  if (g_devices.count(alias)) return fail(mci::kDuplicateAlias);
  Wave wave;
  if (uint32_t e = load(file, &wave)) return fail(e);
  g_devices[alias] = Device{open_player(wave)};
  return {};
}

MciAnswer sound(const std::vector<std::string>& w) {
  if (w.size() < 2) return fail(mci::kMissingParameter);
  std::string name = w[1];
  // A name of the [sounds] section of WIN.INI stands for its file (the text before ",").
  std::string entry = dos::read_win_ini("sounds", name, "");
  // "ding.wav,Ding" gives "ding.wav"; without a comma the whole entry is taken. A name that has no
  // entry is used as the file name itself.
  if (!entry.empty()) name = entry.substr(0, entry.find(','));
  Wave wave;
  if (uint32_t e = load(name, &wave)) return fail(e);
  // This player never enters g_devices, so "close all" cannot reach it and it must be closed here.
  int p = open_player(wave);
  play(p, false);
  wait_player(p);
  close_player(p);
  return {};
}

}  // namespace

MciAnswer mci_send(std::string_view command) {
  std::vector<std::string> w;
  if (!split(command, &w)) return fail(mci::kNoClosingQuote);
  if (w.empty()) return fail(mci::kMissingCommandString);
  std::string verb = upper(w[0]);
  // These two come before the alias lookup because their second word is a file or sound, not an
  // open device.
  if (verb == "OPEN") return open(w);
  if (verb == "SOUND") return sound(w);
  bool known = verb == "PLAY" || verb == "STOP" || verb == "PAUSE" || verb == "RESUME" || verb == "CLOSE" ||
               verb == "STATUS";
  if (!known) return fail(mci::kUnrecognizedCommand);
  if (w.size() < 2) return fail(mci::kMissingDeviceName);
  std::string alias = upper(w[1]);
  // Succeeds even when nothing is open.
  if (verb == "CLOSE" && alias == "ALL") {
    if (w.size() > 2) return fail(mci::kUnrecognizedKeyword);
    mci_close_all();
    return {};
  }
  auto it = g_devices.find(alias);
  if (it == g_devices.end()) return fail(mci::kInvalidDeviceName);
  int p = it->second.player;
  if (verb == "STATUS") {
    if (w.size() < 3) return fail(mci::kMissingParameter);
    if (w.size() > 3) return fail(mci::kUnrecognizedKeyword);
    std::string item = upper(w[2]);
    if (item == "MODE") return {0, playing(p) ? "playing" : paused(p) ? "paused" : "stopped"};
    if (item == "LENGTH") return {0, std::to_string(length_ms(p))};
    if (item == "POSITION") return {0, std::to_string(position_ms(p))};
    return fail(mci::kUnrecognizedKeyword);
  }
  bool wait = false;
  for (size_t k = 2; k < w.size(); ++k) {
    std::string key = upper(w[k]);
    // Keywords are checked before the verb acts, so a command with a bad word leaves the player as
    // it was. Only play takes "wait".
    if (verb == "PLAY" && key == "WAIT")
      wait = true;
    else if (key != "NOTIFY")
      return fail(mci::kUnrecognizedKeyword);
  }
  if (verb == "PLAY") {
    play(p, false);
    if (wait) wait_player(p);
  } else if (verb == "STOP") {
    stop(p);
  } else if (verb == "PAUSE") {
    pause(p);
  } else if (verb == "RESUME") {
    // play() would also start a stopped player from the beginning, hence the test.
    if (paused(p)) play(p, false);
  } else {  // CLOSE
    close_player(p);
    g_devices.erase(it);
  }
  return {};
}

void mci_close_all() {
  for (auto& [alias, d] : g_devices) close_player(d.player);
  g_devices.clear();
}

// The texts are UTF-8 literals, converted on the way out. A code without a case, 0 included, gets
// the default text.
std::string mci_error_text(uint32_t code) {
  const char* t = nullptr;
  switch (code) {
    case mci::kInvalidDeviceId: t = "Ungültige Gerätekennung. Verwenden Sie die Kennung, die beim Öffnen des Geräts zurückgegeben wurde."; break;
    case mci::kUnrecognizedKeyword: t = "Der Befehl enthält einen unbekannten Parameter."; break;
    case mci::kUnrecognizedCommand: t = "Unbekannter Befehl."; break;
    case mci::kInvalidDeviceName: t = "Das angegebene Gerät ist nicht geöffnet oder dem MCI nicht bekannt."; break;
    case mci::kMissingCommandString: t = "Es wurde kein Befehl angegeben."; break;
    case mci::kMissingParameter: t = "Für den angegebenen Befehl fehlt ein Parameter."; break;
    case mci::kUnsupportedFunction: t = "Das MCI-Gerät kann den angegebenen Befehl nicht ausführen."; break;
    case mci::kFileNotFound: t = "Die angegebene Datei wurde nicht gefunden. Überprüfen Sie Pfad und Dateinamen."; break;
    case mci::kDuplicateAlias: t = "Der angegebene Alias wird bereits verwendet. Verwenden Sie einen anderen Alias."; break;
    case mci::kMissingDeviceName: t = "Es wurde kein Gerätename angegeben."; break;
    case mci::kNoClosingQuote: t = "Es fehlt ein schließendes Anführungszeichen."; break;
    case mci::kInvalidFile: t = "Die Datei kann vom angegebenen MCI-Gerät nicht wiedergegeben werden. Sie ist beschädigt oder hat ein falsches Format."; break;
    case mci::kExtraCharacters: t = "Nach dem Befehl stehen überzählige Zeichen."; break;
    case mci::kDeviceNotInstalled: t = "Das angegebene Gerät ist nicht installiert."; break;
    default: t = "Unbekannter MCI-Fehler."; break;
  }
  std::string out;
  utf8_to_cp1252(t, out);
  return out;
}

}  // namespace zintar::platform::sound
