// Sound files and multimedia command strings end to end: a WAV file and a tone played
// through SDL's disk audio driver, which writes what would sound to a file; the command
// strings of the multimedia interface with their answers and error codes in a headless run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/system/system_run.h"

namespace zintar::system::test {
namespace {

using zintar::test::make_temp_dir;
using zintar::test::read_file;
using zintar::test::RunOptions;
using zintar::test::run_listing;

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
  ~ScopedEnv() { ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
};

TEST(SoundFile, PlaysThroughTheHostAudioAndTonesAreSquareWaves) {
  std::string dir = make_temp_dir("wave");
  ASSERT_TRUE(make_wave(dir + "/KLANG.WAV", 44100, 4410));
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", dir + "/out.raw");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  auto r = run_listing("PLAYSOUND \"D:\\KLANG.WAV\",0\nSOUND 1000,38\nEND\n", o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string out = read_file(dir + "/out.raw");
  if (out.empty()) GTEST_SKIP() << "SDL's disk audio driver wrote nothing (no disk driver in this SDL build)";
  // The samples of a file at the device's rate and format come out as they are.
  std::string wave = read_file(dir + "/KLANG.WAV").substr(44);
  ASSERT_EQ(wave.size(), 4410u * 4);
  EXPECT_NE(out.find(wave), std::string::npos);
  // The tone: about 100 ms of samples at +6000 and -6000 in both channels.
  size_t high = 0, low = 0;
  for (size_t k = 0; k + 1 < out.size(); k += 2) {
    int16_t v;
    std::memcpy(&v, out.data() + k, 2);
    high += v == 6000;
    low += v == -6000;
  }
  EXPECT_NEAR(static_cast<double>(high + low), 2 * 44100 * 0.101, 2 * 44100 * 0.01);
  EXPECT_NEAR(static_cast<double>(high), static_cast<double>(low), 2 * 44100 * 0.005);
}

size_t count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + needle.size())) ++n;
  return n;
}

// A looping sound plays on while the program goes on; a sound that must not interrupt it
// (flag 16) is not played; the empty name stops it; a sound played without flag 1 is heard
// to its end before the next line.
TEST(SoundFile, LoopsStopsAndDoesNotInterrupt) {
  std::string dir = make_temp_dir("loop");
  ASSERT_TRUE(make_wave(dir + "/SCHLEIFE.WAV", 44100, 2205));                // 50 ms
  ASSERT_TRUE(make_wave(dir + "/NICHT.WAV", 44100, 2205, 2, 2, 20001));
  ASSERT_TRUE(make_wave(dir + "/DANACH.WAV", 44100, 2205, 2, 2, 10001));
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", dir + "/out.raw");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  auto r = run_listing(
      "PLAYSOUND \"D:\\SCHLEIFE.WAV\",8\n"
      "PLAYSOUND \"D:\\NICHT.WAV\",17\n"
      "SOUND 20000,100\n"
      "PLAYSOUND \"\",0\n"
      "PLAYSOUND \"D:\\DANACH.WAV\",0\n"
      "END\n",
      o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string out = read_file(dir + "/out.raw");
  if (out.empty()) GTEST_SKIP() << "SDL's disk audio driver wrote nothing (no disk driver in this SDL build)";
  auto data = [&](const char* name) { return read_file(dir + "/" + name).substr(44); };
  EXPECT_GE(count(out, data("SCHLEIFE.WAV")), 3u);  // 266 ms of a 50 ms loop
  EXPECT_EQ(count(out, data("NICHT.WAV").substr(0, 400)), 0u);
  EXPECT_EQ(count(out, data("DANACH.WAV")), 1u);
  std::vector<std::string> flags = {R"({"type":"soundfile","file":"D:\\SCHLEIFE.WAV","flags":8})",
                                    R"({"type":"soundfile","file":"D:\\NICHT.WAV","flags":17})",
                                    R"({"type":"soundfile","file":"","flags":0})",
                                    R"({"type":"soundfile","file":"D:\\DANACH.WAV","flags":0})"};
  EXPECT_EQ(r.of_type("soundfile"), flags);
}

// With an audio device a clip plays while the program goes on, and pauses, resumes and
// stops on command.
TEST(Multimedia, PlaysPausesResumesAndStopsWithADevice) {
  std::string dir = make_temp_dir("mcidev");
  ASSERT_TRUE(make_wave(dir + "/KLANG.WAV", 44100, 44100));  // one second
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", dir + "/out.raw");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  std::string listing = "DECLARE S$\n";
  for (const char* c : {"open D:\\KLANG.WAV alias k", "play k", "status k mode", "pause k", "status k mode", "resume k",
                        "status k mode", "stop k", "status k mode", "status k position", "close k"})
    listing += std::string("LET S$=@MCI$(\"") + c + "\")\nLET S$=S$;\"|\";%MCIERROR\nMSGBOX S$,\"MCI\",0\n";
  auto r = run_listing(listing + "END\n", o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> want = {"|0", "|0", "playing|0", "|0", "paused|0", "|0", "playing|0", "|0", "stopped|0", "0|0", "|0"};
  EXPECT_EQ(box_texts(r), want);
}

// The sound command plays a sound named in the [sounds] section of WIN.INI (the file before
// the comma), or a file named directly.
TEST(Multimedia, SoundNamesComeFromWinIni) {
  std::string dir = make_temp_dir("mcisound");
  ASSERT_TRUE(make_wave(dir + "/GONG.WAV", 11025, 1102, 1, 1));
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  auto r = run_listing(
      "DECLARE S$\n"
      "WRITEINI \"WIN.INI\",\"sounds\",\"Gong\"=\"D:\\GONG.WAV,Ein Gong\"\n"
      "LET S$=@MCI$(\"sound gong\")\nLET S$=S$;\"|\";%MCIERROR\nMSGBOX S$,\"MCI\",0\n"
      "LET S$=@MCI$(\"sound Glocke\")\nLET S$=S$;\"|\";%MCIERROR\nMSGBOX S$,\"MCI\",0\n"
      "LET S$=@MCI$(\"sound D:\\GONG.WAV\")\nLET S$=S$;\"|\";%MCIERROR\nMSGBOX S$,\"MCI\",0\n"
      "END\n",
      o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> want = {
      "|0", "Die angegebene Datei wurde nicht gefunden. Überprüfen Sie Pfad und Dateinamen.|275", "|0"};
  EXPECT_EQ(box_texts(r), want);
}

TEST(Multimedia, CommandStringsAnswerAndFail) {
  std::string dir = make_temp_dir("mci");
  ASSERT_TRUE(make_wave(dir + "/KLANG.WAV", 22050, 2205, 1, 1));  // 100 ms, 8-bit mono
  zintar::test::write_file(dir + "/KAPUTT.WAV", "kein RIFF");
  RunOptions o;
  o.work_dir = dir;
  o.runtime_args = {"--drive", "D=" + dir};
  std::string listing = "DECLARE S$\n";
  const char* commands[] = {
      "open D:\\KLANG.WAV type waveaudio alias k",
      "status k length",
      "status K mode",
      "play k wait",
      "status k position",
      "stop k",
      "status k position",
      "open D:\\KLANG.WAV alias K",
      "close k",
      "status k mode",
      "jump k",
      "open D:\\FEHLT.WAV alias f",
      "open D:\\KAPUTT.WAV alias x",
      "open D:\\KLANG.WAV type cdaudio alias c",
      "open ~D:\\KLANG.WAV alias q",
      "",
      "sound D:\\KLANG.WAV",
      "open D:\\KLANG.WAV",
      "status D:\\KLANG.WAV length",
      "close all",
  };
  for (const char* c : commands) {
    // "~" stands for a double quote, which a literal cannot hold.
    std::string arg = "\"";
    for (const char* p = c; *p; ++p) arg += *p == '~' ? std::string("\";@CHR$(34);\"") : std::string(1, *p);
    arg += "\"";
    listing += "LET S$=" + arg + "\nLET S$=@MCI$(S$)\nLET S$=S$;\"|\";%MCIERROR\nMSGBOX S$,\"MCI\",0\n";
  }
  listing += "END\n";
  auto r = run_listing(listing, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::vector<std::string> want = {
      "|0",
      "100|0",
      "stopped|0",
      "|0",
      "100|0",
      "|0",
      "0|0",
      "Der angegebene Alias wird bereits verwendet. Verwenden Sie einen anderen Alias.|289",
      "|0",
      "Das angegebene Gerät ist nicht geöffnet oder dem MCI nicht bekannt.|263",
      "Unbekannter Befehl.|261",
      "Die angegebene Datei wurde nicht gefunden. Überprüfen Sie Pfad und Dateinamen.|275",
      "Die Datei kann vom angegebenen MCI-Gerät nicht wiedergegeben werden. Sie ist beschädigt oder hat ein falsches "
      "Format.|296",
      "Das angegebene Gerät ist nicht geöffnet oder dem MCI nicht bekannt.|263",
      "Es fehlt ein schließendes Anführungszeichen.|294",
      "Es wurde kein Befehl angegeben.|267",
      "|0",
      "|0",
      "100|0",
      "|0",
  };
  EXPECT_EQ(box_texts(r), want);
}

}  // namespace
}  // namespace zintar::system::test
