// Channel and file commands where the files themselves show the behaviour: opening an
// existing file that may not be opened, a copy onto a disk that fills up, a rename the
// host refuses, file dates, file sizes by name, INI entries and disks.
#include <sys/stat.h>

#include <cstdlib>

#include "core/interp.h"
#include "core/tokens.h"
#include "core/variables.h"
#include "data/files/channels.h"
#include "platform/dos/attributes.h"
#include "platform/dos/host_fs.h"
#include "tests/files/channel_fixture.h"

namespace zintar::data::files::test {
namespace {

TEST_F(ChannelTest, BinaryOpenCreatesOnlyFilesThatDoNotExist) {
  put("FEST.DAT", "Inhalt");
  ASSERT_EQ(platform::dos::set_attributes("D:\\FEST.DAT", platform::dos::kAttrReadOnly), platform::dos::kOk);
  line(cmd::ASSIGN, "#1,\"D:\\FEST.DAT\"");
  line(cmd::BOPEN, "#1");  // file mode 2: read and write
  EXPECT_EQ(io_status(), 5);
  EXPECT_EQ(get("FEST.DAT"), "Inhalt");
  call(fn::FSIZE, "#1)");
  EXPECT_EQ(take_io_status(), 103);  // the failed open left the handle closed
  line(cmd::FILEMODE, "0");
  line(cmd::BOPEN, "#1");
  EXPECT_EQ(io_status(), 0);
  EXPECT_EQ(call(fn::FSIZE, "#1)").l, 6);
  line(cmd::BCLOSE, "#1");
  // An open mode DOS does not know fails the open; the file is not made anew over it.
  ASSERT_EQ(platform::dos::set_attributes("D:\\FEST.DAT", 0), platform::dos::kOk);
  line(cmd::FILEMODE, "3");
  line(cmd::BOPEN, "#1");
  EXPECT_EQ(io_status(), 12);
  EXPECT_EQ(get("FEST.DAT"), "Inhalt");
}

TEST_F(ChannelTest, ACopyOntoAFullDiskIsMessage303AndLeavesNoHalfCopy) {
  put("QUELLE.DAT", std::string(40000, 'q'));
  fail_.write_budget = 30000;  // the second block stops short
  line(cmd::COPYFILE, "\"D:\\QUELLE.DAT\">\"D:\\ZIEL.DAT\"");
  EXPECT_EQ(last_error(), 303);
  EXPECT_FALSE(exists("ZIEL.DAT"));
  EXPECT_EQ(get("QUELLE.DAT"), std::string(40000, 'q'));
}

TEST_F(ChannelTest, ACopyThatCannotReadIsMessage302AndLeavesNoHalfCopy) {
  put("QUELLE.DAT", "q");
  fail_.read_error = EIO;
  line(cmd::COPYFILE, "\"D:\\QUELLE.DAT\">\"D:\\ZIEL.DAT\"");
  EXPECT_EQ(last_error(), 302);
  EXPECT_FALSE(exists("ZIEL.DAT"));
  // Through a channel the failed read is the DOS read fault, not a write fault.
  line(cmd::ASSIGN, "#1,\"D:\\QUELLE.DAT\"");
  line(cmd::BOPEN, "#1");
  EXPECT_EQ(call(fn::BGET, "#1)").l, 0);
  EXPECT_EQ(take_io_status(), 30);
}

TEST_F(ChannelTest, ARenameTheHostRefusesKeepsFileAndName) {
  put("ALT.TXT", "a");
  line(cmd::ASSIGN, "#1,\"D:\\ALT.TXT\"");
  fail_.rename_error = EIO;
  line(cmd::RENAME, "#1,\"D:\\NEU.TXT\"");
  EXPECT_NE(take_io_status(), 0);
  fail_.rename_error = 0;
  line(cmd::RESET, "#1");  // the text handle still has the old name
  EXPECT_EQ(io_status(), 0);
  EXPECT_EQ(get("ALT.TXT"), "a");
  EXPECT_FALSE(exists("NEU.TXT"));
}

TEST_F(ChannelTest, FileDateOfTheTextHandlesFile) {
  put("ALT.TXT", "a");
  struct tm tm {};
  tm.tm_year = 96;
  tm.tm_mday = 5;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  ASSERT_EQ(platform::dos::host_fs().utime(host("ALT.TXT"), mktime(&tm)), 0);
  line(cmd::ASSIGN, "#4,\"D:\\ALT.TXT\"");
  EXPECT_EQ(call(fn::FDATE_S, "#4)").s, Text("       0"));  // not open
  EXPECT_EQ(take_io_status(), 103);
  line(cmd::RESET, "#4");
  core::Registers& r = call(fn::FDATE_S, "#4)");
  EXPECT_EQ(r.s, Text("19960105"));
  EXPECT_EQ(r.kind, core::kString);
}

TEST_F(ChannelTest, FileSizeByName) {
  put("Zahlen.dat", "12345");
  EXPECT_EQ(call(fn::FILESIZE, "\"d:\\ZAHLEN.DAT\")").l, 5);
  EXPECT_EQ(last_error(), 0);
  EXPECT_EQ(call(fn::FILESIZE, "\"D:\\FEHLT.DAT\")").l, 0);
  EXPECT_EQ(last_error(), 209);  // the warning, recorded in error mode -1
  EXPECT_EQ(take_io_status(), 103);
}

TEST_F(ChannelTest, IniEntriesAreTrimmedAndCut) {
  put("PROG.INI", "[Pfade]\r\nDaten=  D:\\DATEN  \r\nLang=" + std::string(300, 'l') + "\r\n");
  EXPECT_EQ(call(fn::INI_S, "\"D:\\PROG.INI\",\"pfade\",\"DATEN\")").s, Text("D:\\DATEN"));
  // The answer buffer holds 255 bytes with its closing zero byte: 254 characters.
  EXPECT_EQ(call(fn::INI_S, "\"D:\\PROG.INI\",\"Pfade\",\"Lang\")").s.size(), 254);
  EXPECT_EQ(call(fn::INI_S, "\"D:\\PROG.INI\",\"Pfade\",\"Fehlt\")").s, Text(""));
}

TEST_F(ChannelTest, DisksAndCurrentDirectories) {
  EXPECT_GT(call(fn::DISKSIZE, "\"D\")").l, 0);
  EXPECT_GE(call(fn::DISKFREE, "\"@\")").l, 0);
  EXPECT_GT(call(fn::DISKSIZE, "\"\")").l, 0);  // the empty text: the current drive
  EXPECT_EQ(call(fn::DISKSIZE, "\"Q\")").l, -1);
  EXPECT_EQ(call(fn::DISKFREE, "\"1\")").l, -1);
  EXPECT_EQ(call(fn::CURDIR_S, "\"d:\")").s, Text("D:\\"));
  EXPECT_EQ(call(fn::CURDIR_S, "\"q\")").s, Text("Q:\\"));
}

TEST_F(ChannelTest, AreaTextsAreReadThroughTheDosLayer) {
  put("Sub/Text.txt", "eins\r\nzwei\nletzte");
  auto in = core::open_text_lines(Text("d:\\SUB\\TEXT.TXT"));
  ASSERT_TRUE(in);
  Text l;
  std::string all;
  while (in->next(l)) all += l.str() + "|";
  EXPECT_EQ(all, "eins|zwei|letzte|");
  EXPECT_FALSE(core::open_text_lines(Text("D:\\SUB\\FEHLT.TXT")));
}

}  // namespace
}  // namespace zintar::data::files::test
