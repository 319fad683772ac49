// The loader: header and key, line records, its six failures with their boxes and exit codes,
// and where it looks for the program.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "core/loader.h"
#include "tests/support/run.h"
#include "tools/asm/listing.h"

namespace zintar::test {
namespace {

// Builds a program file in memory: the standard header, then the given lines as records. The
// default key pair is two blanks, which means no key, so the tests that leave it out store their
// lines unscrambled. Lines may hold raw command bytes such as 0xBF.
std::vector<uint8_t> file_with(const std::vector<std::string>& lines, uint8_t k20 = ' ', uint8_t k21 = ' ') {
  tools::ProgramFile p;
  tools::standard_header(p.header, k20, k21);
  p.lines = lines;
  return p.bytes();
}

TEST(LineKey, OrOfTheKeyPairAndTwoBlanksMeanNone) {
  // The plain OR of two blanks would be 0x20; this one pair is the exception and gives 0.
  EXPECT_EQ(core::line_key(' ', ' '), 0);
  EXPECT_EQ(core::line_key(0x41, 0x02), 0x43);
  // A single blank is an ordinary key byte, so 0x20 does occur as a key.
  EXPECT_EQ(core::line_key(0x20, 0x00), 0x20);
}

TEST(ParseProgram, UnscramblesWithTheKey) {
  auto bytes = file_with({"\xBF", "'hello"}, 0x41, 0x02);
  // The header takes bytes 0 to 31 and the length byte of the first record is byte 32, so byte 33
  // is its first text byte: 0xBF ^ 0x43 = 0xFC. This makes sure the file really is scrambled
  // before it is parsed.
  EXPECT_EQ(bytes[33], 0xBF ^ 0x43);
  core::LoadResult r = core::parse_program(bytes, 0, bytes.size());
  ASSERT_EQ(r.message, 0);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_EQ(r.lines[1].str(), "'hello");
}

// Each case damages its own copy of a file that parses, so only one thing is wrong at a time.
// Message 905 stands for a bad header, 906 for a record that runs past the end and 902 for a line
// that is too long.
TEST(ParseProgram, Rejections) {
  auto good = file_with({"\xBF"});
  auto lower = good;
  // The text starts at byte 1, after the length byte, and only its 11 characters are replaced.
  std::memcpy(lower.data() + 1, "qzd-zintar3", 11);
  auto cut_record = good;
  // The record announces 5 bytes, but only one follows.
  cut_record.push_back(5);
  cut_record.push_back('x');
  auto long_line = good;
  // All 255 announced bytes are present, so the length alone is the reason for the refusal and not
  // a cut record.
  long_line.push_back(255);
  long_line.insert(long_line.end(), 255, '\'');
  auto short_header = std::vector<uint8_t>(good.begin(), good.begin() + 20);
  auto small_length_byte = good;
  small_length_byte[0] = 11;  // the magic is not copied completely
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    int message;
  } cases[] = {
      {"lower-case magic", lower, 905},   {"short header", short_header, 905},
      {"length byte 11", small_length_byte, 905}, {"record cut short", cut_record, 906},
      {"255-byte line", long_line, 902},
  };
  for (const auto& c : cases) EXPECT_EQ(core::parse_program(c.bytes, 0, c.bytes.size()).message, c.message) << c.name;
}

// 9999 records pass and one more gives message 901.
TEST(ParseProgram, LineCountLimit) {
  std::vector<std::string> lines(9999, "'");
  auto ok = file_with(lines);
  EXPECT_EQ(core::parse_program(ok, 0, ok.size()).message, 0);
  lines.push_back("'");
  auto too_many = file_with(lines);
  EXPECT_EQ(core::parse_program(too_many, 0, too_many.size()).message, 901);
}

// A file that ends right after its header is valid: no message and no lines.
TEST(ParseProgram, HeaderOnlyIsAnEmptyProgram) {
  auto bytes = file_with({});
  core::LoadResult r = core::parse_program(bytes, 0, bytes.size());
  EXPECT_EQ(r.message, 0);
  EXPECT_TRUE(r.lines.empty());
}

// The text goes into the JSON record as it is, so a caller has to pass it already escaped, with a
// line end as \\r\\n.
std::string loader_box(const std::string& text) {
  return "{\"type\":\"msgbox\",\"caption\":\"Ovra Player 4\",\"text\":\"" + text + "\",\"style\":16,\"answer\":1}";
}

TEST(LoaderBoxes, ShowTheirTextAndEndWithTheirCode) {
  std::string dir = make_temp_dir("loader");
  auto good = file_with({"\xBF"});
  auto wrong_magic = good;
  // Only the last character of the magic differs in kind from a good file, while the length byte
  // in front of it stays.
  std::memcpy(wrong_magic.data() + 1, "QZD-ZINTAR2", 11);
  auto cut = good;
  // A length byte at the very end, with no text behind it at all.
  cut.push_back(9);
  auto long_line = good;
  long_line.push_back(255);
  long_line.insert(long_line.end(), 255, '\'');
  auto too_many = file_with(std::vector<std::string>(10000, "'"));
  auto short_file = std::vector<uint8_t>(good.begin(), good.begin() + 10);
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    std::string text;
    int code;
    const char* cause;  // the English line on standard error, after "zintar: PATH: "
  } cases[] = {
      {"MAGIC.ZIN", wrong_magic, "Keine ZINTARA Datei!", 1, "not a program file"},
      {"SHORT.ZIN", short_file, "Keine ZINTARA Datei!", 1, "truncated: shorter than a program file's header"},
      {"CUT.ZIN", cut, "Programmdatei fehlerhaft!", 1, "truncated: its last line ends past the end of the file"},
      {"LONG.ZIN", long_line, "Zeile zu lang (max. 254 Zeichen)!", 1, "a program line longer than 254 bytes"},
      {"MANY.ZIN", too_many, "Nur 9999 Zeilen sind erlaubt!", 1, "more than 9999 program lines"},
  };
  for (const auto& c : cases) {
    // Built from the byte range rather than from a C string, since the files may hold zero bytes.
    write_file(dir + "/" + c.file, std::string(c.bytes.begin(), c.bytes.end()));
    RunResult r = run_file(dir + "/" + c.file);
    EXPECT_EQ(r.exit_code, c.code) << c.file;
    ASSERT_FALSE(r.transcript.empty()) << c.file;
    EXPECT_EQ(r.transcript[0], loader_box(c.text)) << c.file;
    // The English cause is matched up to its line end, so nothing may follow it.
    EXPECT_NE(r.err.find("zintar: " + dir + "/" + c.file + ": " + c.cause + "\n"), std::string::npos) << r.err;
  }
  // A name that cannot be opened as a file, also a directory's.
  std::filesystem::create_directory(dir + "/DIR.ZIN");
  std::filesystem::create_directory(dir + "/PLAIN");
  // A name without a point is tried with the extension added, and the box then reports that longer
  // name: /NOPE is shown as /NOPE.ZIN.
  struct Missing {
    const char* name;
    const char* shown;  // the name the box and the English line report
    const char* cause;
  } missing[] = {
      {"/MISSING.ZIN", "/MISSING.ZIN", ": no such file\n"},
      {"/NOPE", "/NOPE.ZIN", ": no such file (nor " },
      {"/DIR.ZIN", "/DIR.ZIN", ": is a directory, not a program file\n"},
      // A directory named without extension is reported as named, not as "PLAIN.ZIN".
      {"/PLAIN", "/PLAIN", ": is a directory, not a program file\n"},
  };
  for (const auto& m : missing) {
    RunResult r = run_file(dir + m.name);
    // A program that cannot be opened ends with 2, one that is opened but refused ends with 1.
    EXPECT_EQ(r.exit_code, 2) << m.name;
    ASSERT_FALSE(r.transcript.empty()) << m.name << r.err;
    EXPECT_EQ(r.transcript[0], loader_box("Fehler im I/O (ESYS): " + dir + m.shown));
    EXPECT_NE(r.err.find("zintar: " + dir + m.shown + m.cause), std::string::npos) << r.err;
  }
}

// A huge file or an endless device costs the loader no more than the largest program: the
// header is read first, and the records after it only up to what a program can hold.
TEST(LoaderReads, NoMoreThanTheLargestProgram) {
  std::string dir = make_temp_dir("huge");
  auto grow = [](const std::string& path, uint64_t size) {
    std::filesystem::resize_file(path, size);  // sparse: no disk space taken
  };
  // The suffix makes the shift a 64-bit one. The result, 3221225472 bytes, is also more than a
  // signed 32-bit size can hold.
  const uint64_t huge = 3ull << 30;
  // resize_file needs a file that exists, so an empty one is written first.
  write_file(dir + "/ZERO.ZIN", "");
  grow(dir + "/ZERO.ZIN", huge);
  auto header = file_with({});
  write_file(dir + "/HEAD.ZIN", std::string(header.begin(), header.end()));
  grow(dir + "/HEAD.ZIN", huge);
  // The device delivers zeros without end, so a loader that read to the end of its input would not
  // return.
  std::filesystem::create_symlink("/dev/zero", dir + "/ENDLOS.ZIN");
  std::vector<uint8_t> bytes;
  // Starts as true so that the check below proves the call clears it.
  bool read_error = true;
  ASSERT_TRUE(core::read_program_file(dir + "/ZERO.ZIN", 0, UINT64_MAX, bytes, read_error));
  EXPECT_EQ(bytes.size(), 32u) << "no more than the header of a file that is no program";
  EXPECT_FALSE(read_error);
  // With a valid header the reading goes on into the records, but stops at the limit although 3 GB
  // are there. The limit counts the header too.
  ASSERT_TRUE(core::read_program_file(dir + "/HEAD.ZIN", 0, UINT64_MAX, bytes, read_error));
  EXPECT_EQ(bytes.size(), core::kMaxProgramBytes);
  struct Case {
    std::string path, text;
  } cases[] = {
      {dir + "/ZERO.ZIN", "Keine ZINTARA Datei!"},
      {dir + "/HEAD.ZIN", "Nur 9999 Zeilen sind erlaubt!"},  // 10,000 empty records and more
      {dir + "/ENDLOS.ZIN", "Keine ZINTARA Datei!"},  // a device without an end
  };
  for (const auto& c : cases) {
    RunResult r = run_file(c.path);
    EXPECT_EQ(r.exit_code, 1) << c.path;
    ASSERT_FALSE(r.transcript.empty()) << c.path;
    EXPECT_EQ(r.transcript[0], loader_box(c.text)) << c.path;
  }
}

// Headless with no events the user closes the loader's file-open dialog, which cancels it.
TEST(LoaderBoxes, NoProgramAndACancelledDialogIsMessage803) {
  // An empty name stands for a call without a program, which brings up the file-open dialog.
  RunResult r = run_file("");
  EXPECT_EQ(r.exit_code, 2);
  ASSERT_EQ(r.of_type("dialog_end").size(), 1u) << r.transcript_text();
  // 2 is the result of a cancelled dialog (IDCANCEL).
  EXPECT_NE(r.of_type("dialog_end")[0].find("\"result\":2"), std::string::npos);
  ASSERT_EQ(r.of_type("msgbox").size(), 1u);
  EXPECT_EQ(r.of_type("msgbox")[0], loader_box("Fehler :    \\r\\nFalscher Aufruf !    "));
}

TEST(LoaderBoxes, DefaultExtensionIsAppendedToANameWithoutPoint) {
  std::string dir = make_temp_dir("ext");
  auto prog = file_with({"\xD5\"found\",\"\",0"});
  // The extension comes from the core, so the file has the very name the loader will look for.
  write_file(dir + "/PROG" + core::default_extension(), std::string(prog.begin(), prog.end()));
  RunOptions o;
  // PROG is given without a folder and has to be found in the working directory.
  o.work_dir = dir;
  RunResult r = run_file("PROG", o);
  EXPECT_EQ(r.exit_code, 0);
  ASSERT_FALSE(r.transcript.empty());
  EXPECT_NE(r.transcript[0].find("\"found\""), std::string::npos);
}

TEST(BoundPrograms, RunWithoutParameterOrWithAHyphenParameter) {
  std::string dir = make_temp_dir("bind");
  auto prog = file_with({"\xD5\"bound\",\"\",0"});
  write_file(dir + "/P.ZIN", std::string(prog.begin(), prog.end()));
  // Joins the runtime and P.ZIN into one file, which is then started directly, without naming a
  // program.
  RunResult b = run_command({ZINTBIND_EXE, "--runtime", ZINTAR_EXE, dir + "/P.ZIN", dir + "/bound"});
  ASSERT_EQ(b.exit_code, 0) << b.err;
  auto other = file_with({"\xD5\"named\",\"\",0"});
  write_file(dir + "/OTHER.ZIN", std::string(other.begin(), other.end()));

  auto run_bound = [&](std::vector<std::string> extra) {
    // The runtime's own options stand first and the parameter under test after them. Though they
    // begin with a hyphen too, they still work in a bound program.
    std::vector<std::string> argv = {dir + "/bound", "--headless", "--transcript", dir + "/t.json"};
    argv.insert(argv.end(), extra.begin(), extra.end());
    RunResult r = run_command(argv, dir);
    return read_file(dir + "/t.json");
  };
  EXPECT_NE(run_bound({}).find("\"bound\""), std::string::npos);
  // A hyphen parameter does not name a program, so the bound one runs.
  EXPECT_NE(run_bound({"-x"}).find("\"bound\""), std::string::npos);
  // A parameter that begins with a letter names the program to run instead.
  EXPECT_NE(run_bound({"OTHER.ZIN"}).find("\"named\""), std::string::npos);
}

}  // namespace
}  // namespace zintar::test
