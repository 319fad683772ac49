// What the package puts on a user's machine besides the executables: the man pages agree
// with --help, the desktop entry is valid, the MIME type recognises program files, and the
// icon pictures have the sizes they are installed under.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/support/run.h"

namespace zintar::test {
namespace {

using Options = std::set<std::string>;

std::string join(const Options& s) {
  std::string out;
  for (const auto& o : s) out += o + " ";
  return out;
}

// Options on the option lines of a --help text: lines indented by spaces that start with
// "-"; the names come before the description (two spaces or more).
Options help_options(const std::string& help) {
  Options out;
  std::istringstream in(help);
  std::string line;
  const std::regex name(R"((^|[ ,\[])(--?[A-Za-z][A-Za-z0-9-]*))");
  while (std::getline(in, line)) {
    size_t first = line.find_first_not_of(' ');
    if (first == 0 || first == std::string::npos || line[first] != '-') continue;
    std::string head = line.substr(first, line.find("  ", first) - first);
    for (std::sregex_iterator it(head.begin(), head.end(), name), end; it != end; ++it) out.insert((*it)[2]);
  }
  return out;
}

// Options of a man page made by scdoc: the bold names at the start of the item lines of
// the OPTIONS section.
Options man_options(const std::string& roff) {
  Options out;
  std::istringstream in(roff);
  std::string line;
  bool in_options = false;
  const std::regex name(R"(\\fB(--?[A-Za-z][A-Za-z0-9-]*)\\fR)");
  while (std::getline(in, line)) {
    if (line.rfind(".SH", 0) == 0) {
      in_options = line == ".SH OPTIONS";
      continue;
    }
    if (!in_options || line.rfind("\\fB-", 0) != 0) continue;
    for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it) out.insert((*it)[1]);
  }
  return out;
}

TEST(ManPages, ListTheSameOptionsAsHelp) {
  struct Tool {
    const char* exe;
    const char* page;
  } tools[] = {{ZINTAR_EXE, "zintar"}, {ZINTASM_EXE, "zintasm"}, {ZINTBIND_EXE, "zintbind"}};
  for (const auto& t : tools) {
    RunResult help = run_command({t.exe, "--help"});
    ASSERT_EQ(help.exit_code, 0) << t.page;
    std::string roff = read_file(std::string(ZINTAR_MAN_DIR) + "/" + t.page + ".1");
    ASSERT_FALSE(roff.empty()) << t.page << ".1 was not generated";
    Options from_help = help_options(help.out);
    Options from_man = man_options(roff);
    EXPECT_GE(from_help.size(), 3u) << t.page << ": " << help.out;
    EXPECT_EQ(from_help, from_man) << t.page << "\n--help: " << join(from_help) << "\nman:    " << join(from_man);
  }
}

TEST(ManPages, ZintarPageCoversEveryEventTranscriptRecordAndSection) {
  std::string roff = read_file(std::string(ZINTAR_MAN_DIR) + "/zintar.1");
  for (const char* needle : {".SH EVENTS FILE", ".SH TRANSCRIPT", ".SH CONFIGURATION", ".SH EXIT STATUS",
                             ".SH FILES", ".SH ENVIRONMENT", ".SH RECORDING", "[drives]", "[display]", "[ports]", "[ioports]", "[exitwindows]"})
    EXPECT_NE(roff.find(needle), std::string::npos) << needle;
  // Every event kind the events parser accepts, and every transcript record type.
  for (const char* kind : {"after", "answer", "keydown", "keyup", "char", "type", "move", "click", "rclick",
                           "down", "up", "menu", "syscommand", "resize", "close", "screenshot", "press", "text", "select",
                           "dblclick"})
    EXPECT_NE(roff.find(std::string("\\fB") + kind + "\\fR"), std::string::npos) << kind;
  for (const char* type : {"msgbox", "window", "text", "dialog", "dialog_end", "beep", "unimplemented", "exit"})
    EXPECT_NE(roff.find(std::string("\"type\":\"") + type + "\""), std::string::npos) << type;
}

// cmake --install puts every file where a desktop and man(1) look for it.
TEST(Install, PutsEveryFileInItsPlace) {
  std::string prefix = make_temp_dir("install");
  RunResult r = run_command({"/usr/bin/env", "cmake", "--install", ZINTAR_BINARY_DIR, "--prefix", prefix});
  ASSERT_EQ(r.exit_code, 0) << r.out << r.err;
  for (const char* f : {"bin/zintar", "bin/zintasm", "bin/zintbind", "share/man/man1/zintar.1.gz",
                        "share/man/man1/zintasm.1.gz", "share/man/man1/zintbind.1.gz",
                        "share/applications/zintar.desktop", "share/mime/packages/zintar.xml",
                        "share/icons/hicolor/scalable/apps/zintar.svg", "share/icons/hicolor/16x16/apps/zintar.png",
                        "share/icons/hicolor/256x256/apps/zintar.png", "share/doc/zintar/language.md",
                        "share/doc/zintar/examples/loop.zas"})
    EXPECT_TRUE(std::filesystem::exists(prefix + "/" + f)) << f;
  RunResult v = run_command({prefix + "/bin/zintar", "--version"});
  EXPECT_EQ(v.exit_code, 0);
}

TEST(Desktop, EntryIsValidAndOpensProgramFiles) {
  std::string entry = std::string(ZINTAR_SOURCE_DIR) + "/resources/desktop/zintar.desktop";
  RunResult r = run_command({"/usr/bin/env", "desktop-file-validate", entry});
  EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
  std::string text = read_file(entry);
  EXPECT_NE(text.find("\nName=ZINTAR\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=zintar %f\n"), std::string::npos);
  EXPECT_NE(text.find("\nMimeType=application/x-zintar-program;\n"), std::string::npos);
}

// The MIME package is compiled into a database of its own and asked through gio, the way a
// file manager asks: by magic for a program file of any name, by extension for a file whose
// contents say nothing.
TEST(Desktop, MimeTypeRecognisesProgramsByMagicAndExtension) {
  std::string root = make_temp_dir("mime");
  for (const char* sub : {"/share/mime/packages", "/home", "/files"}) std::filesystem::create_directories(root + sub);
  write_file(root + "/share/mime/packages/zintar.xml",
             read_file(std::string(ZINTAR_SOURCE_DIR) + "/resources/desktop/zintar-mime.xml"));
  write_file(root + "/share/mime/packages/freedesktop.org.xml", read_file("/usr/share/mime/packages/freedesktop.org.xml"));
  RunResult db = run_command({"/usr/bin/env", "update-mime-database", root + "/share/mime"});
  ASSERT_EQ(db.exit_code, 0) << db.err;

  auto bytes = assemble_or_fail("PRINT 1\nEND\n").bytes();
  std::string program(bytes.begin(), bytes.end());
  struct Case {
    const char* name;
    std::string bytes;
    bool ours;
  } cases[] = {
      {"PROGRAMM", program, true},           // no extension: the magic decides
      {"brief.dat", program, true},          // an unknown extension: the magic decides
      {"ALT.ZIN", "\x01\x02 kaputt", true},  // contents say nothing: the extension decides
      {"alt.zin", "\x01\x02 kaputt", true},
      {"daten.bin", "\x01\x02 QZD-ZINTAR3", false},  // the magic only counts after the length byte
  };
  for (const auto& c : cases) {
    std::string path = root + "/files/" + c.name;
    write_file(path, c.bytes);
    RunResult r = run_command({"/usr/bin/env", "XDG_DATA_DIRS=" + root + "/share", "XDG_DATA_HOME=" + root + "/home",
                               "gio", "info", "-a", "standard::content-type", path});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    bool ours = r.out.find("application/x-zintar-program") != std::string::npos;
    EXPECT_EQ(ours, c.ours) << c.name << ": " << r.out;
  }
}

// A double click in a file manager: gio finds the desktop entry for the file's MIME type (by
// magic: the name says nothing) and starts it; the program runs and writes its file.
TEST(Desktop, OpeningAProgramFileRunsIt) {
  std::string root = make_temp_dir("open");
  for (const char* sub : {"/share/mime/packages", "/share/applications", "/home", "/bin"})
    std::filesystem::create_directories(root + sub);
  write_file(root + "/share/mime/packages/zintar.xml",
             read_file(std::string(ZINTAR_SOURCE_DIR) + "/resources/desktop/zintar-mime.xml"));
  write_file(root + "/share/mime/packages/freedesktop.org.xml", read_file("/usr/share/mime/packages/freedesktop.org.xml"));
  write_file(root + "/share/applications/zintar.desktop",
             read_file(std::string(ZINTAR_SOURCE_DIR) + "/resources/desktop/zintar.desktop"));
  std::filesystem::create_symlink(ZINTAR_EXE, root + "/bin/zintar");
  ASSERT_EQ(run_command({"/usr/bin/env", "update-mime-database", root + "/share/mime"}).exit_code, 0);
  ASSERT_EQ(run_command({"/usr/bin/env", "update-desktop-database", root + "/share/applications"}).exit_code, 0);

  auto bytes = assemble_or_fail("ASSIGN #1,\"C:\\GEOEFFNET.TXT\"\nBOPEN #1\nBPUT #1,79\nBCLOSE #1\nEND\n").bytes();
  write_file(root + "/BRIEF.dat", std::string(bytes.begin(), bytes.end()));
  std::vector<std::string> env = {"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY",
                                  "PATH=" + root + "/bin:/usr/bin:/bin", "XDG_DATA_DIRS=" + root + "/share",
                                  "XDG_DATA_HOME=" + root + "/home", "XDG_CONFIG_HOME=" + root + "/home"};
  std::vector<std::string> query = env;
  query.insert(query.end(), {"gio", "mime", "application/x-zintar-program"});
  RunResult q = run_command(query);
  EXPECT_NE(q.out.find("Default application for"), std::string::npos) << q.out << q.err;
  EXPECT_NE(q.out.find("zintar.desktop"), std::string::npos) << q.out;

  std::vector<std::string> open = env;
  open.insert(open.end(), {"gio", "open", root + "/BRIEF.dat"});
  RunResult o = run_command(open);
  ASSERT_EQ(o.exit_code, 0) << o.err;
  // gio starts the runtime and returns; the program's file shows that it ran.
  std::string written = root + "/home/zintar/c/GEOEFFNET.TXT";
  for (int i = 0; i < 200 && read_file(written).empty(); ++i) usleep(50 * 1000);
  EXPECT_EQ(read_file(written), "O");
}

// What a file manager hands over may have no extension: the runtime takes the name as it is
// when the name with the program extension does not exist, and prefers that one when it does.
TEST(Desktop, ProgramFileWithoutExtensionRuns) {
  std::string dir = make_temp_dir("noext");
  auto plain = assemble_or_fail("MSGBOX \"ohne\",\"Name\",0\n").bytes();
  auto with_ext = assemble_or_fail("MSGBOX \"mit\",\"Name\",0\n").bytes();
  write_file(dir + "/PROGRAMM", std::string(plain.begin(), plain.end()));
  RunOptions opt;
  opt.events = "answer 1\n";
  RunResult r = run_file(dir + "/PROGRAMM", opt);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  ASSERT_EQ(r.of_type("msgbox").size(), 1u) << r.transcript_text();
  EXPECT_NE(r.of_type("msgbox")[0].find("ohne"), std::string::npos);

  write_file(dir + "/PROGRAMM.ZIN", std::string(with_ext.begin(), with_ext.end()));
  RunResult both = run_file(dir + "/PROGRAMM", opt);
  ASSERT_EQ(both.of_type("msgbox").size(), 1u) << both.transcript_text();
  EXPECT_NE(both.of_type("msgbox")[0].find("mit"), std::string::npos);

  RunResult none = run_file(dir + "/FEHLT", opt);
  EXPECT_EQ(none.exit_code, 2);
}

TEST(Desktop, IconPicturesHaveTheirInstalledSizes) {
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    std::string png = read_file(std::string(ZINTAR_ICON_DIR) + "/" + std::to_string(size) + "/zintar.png");
    ASSERT_GE(png.size(), 24u) << size;
    EXPECT_EQ(png.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
      return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
             (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
    };
    EXPECT_EQ(be32(16), size);
    EXPECT_EQ(be32(20), size);
  }
  std::string svg = read_file(std::string(ZINTAR_ICON_DIR) + "/zintar.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
}

}  // namespace
}  // namespace zintar::test
