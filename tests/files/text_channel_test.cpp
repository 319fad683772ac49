// Text handles through the channel API that PRINT #n and INPUT #n use: lines and their
// ends, the end of the file, appending, the I/O status rules, and buffered output that the
// end of a run or a full disk must not lose silently.
#include "core/errors.h"
#include "core/tokens.h"
#include "data/files/channels.h"
#include "tests/files/channel_fixture.h"

namespace zintar::data::files::test {
namespace {

TEST_F(ChannelTest, WrittenLinesReadBack) {
  line(cmd::ASSIGN, "#1,\"D:\\Text.txt\"");
  line(cmd::REWRITE, "#1");
  channel_write(1, "Erste Zeile");
  channel_write_line_end(1);
  channel_write_line_end(1);
  channel_write(1, "Ende");
  channel_write_line_end(1);
  line(cmd::CLOSE, "#1");
  EXPECT_EQ(get("Text.txt"), "Erste Zeile\r\n\r\nEnde\r\n");
  // The handle may be written with a blank after the # here, and without any # in the AT_EOF call
  // below; both still reach handle 1.
  line(cmd::RESET, "# 1");
  Text l;
  for (const char* want : {"Erste Zeile", "", "Ende"}) {
    // The end must not be reported before the second line, although that line is empty: it has its
    // own CR LF in the file, so it counts as a line still to be read.
    EXPECT_EQ(call(fn::AT_EOF, "#1)").l, 0);
    ASSERT_TRUE(channel_read_line(1, l));
    EXPECT_EQ(l, Text(want));
  }
  EXPECT_EQ(call(fn::AT_EOF, "1)").l, 1);
  ASSERT_TRUE(channel_read_line(1, l));  // at the end: an empty line, no error
  EXPECT_EQ(l, Text(""));
  EXPECT_EQ(io_status(), 0);
}

TEST_F(ChannelTest, LineEndsCtrlZAndLongLines) {
  std::string long_line(300, 'x');
  // CR LF, a lone LF and a lone CR each end a line, and CR LF ends only one, so no empty line
  // turns up between A, B, C and D. Of the 300 x the read hands out 255 and drops the other 45:
  // the next line read is E, not the rest of the x.
  put("MIX.TXT", "A\r\nB\nC\rD\r\n" + long_line + "\nE\x1a" "versteckt\r\n");
  line(cmd::ASSIGN, "#2,\"D:\\mix.txt\"");
  line(cmd::RESET, "#2");
  Text l;
  for (const std::string& want : {std::string("A"), std::string("B"), std::string("C"), std::string("D"),
                                  std::string(255, 'x'), std::string("E")}) {
    ASSERT_TRUE(channel_read_line(2, l));
    EXPECT_EQ(l.str(), want);
  }
  EXPECT_EQ(call(fn::AT_EOF, "#2)").l, 1);  // Ctrl-Z ends the text
}

TEST_F(ChannelTest, AppendingWritesAfterTheTextAndItsEndMark) {
  // The file ends in the Ctrl-Z mark 0x1A. The new text has to take the mark's place, because a
  // reader stops at Ctrl-Z and would never get to a line written behind it.
  put("LOG.TXT", "alt\r\n\x1a");
  line(cmd::ASSIGN, "#1,\"D:\\LOG.TXT\"");
  line(cmd::APPEND, "#1");
  channel_write(1, "neu");
  channel_write_line_end(1);
  line(cmd::CLOSE, "#1");
  EXPECT_EQ(get("LOG.TXT"), "alt\r\nneu\r\n");
  EXPECT_EQ(io_status(), 0);
}

TEST_F(ChannelTest, WrongDirectionAndClosedHandles) {
  put("IN.TXT", "x\r\n");
  line(cmd::ASSIGN, "#1,\"D:\\IN.TXT\"");
  line(cmd::RESET, "#1");
  channel_write(1, "nein");
  // Taking the status also clears it. A 105 left pending would hold back the transfers below, and
  // their own codes 104 and 103 would not show.
  EXPECT_EQ(take_io_status(), 105);
  line(cmd::ASSIGN, "#2,\"D:\\OUT.TXT\"");
  line(cmd::REWRITE, "#2");
  Text l;
  EXPECT_FALSE(channel_read_line(2, l));
  EXPECT_EQ(take_io_status(), 104);
  line(cmd::CLOSE, "#2");
  channel_write(2, "zu");
  EXPECT_EQ(take_io_status(), 103);
  line(cmd::CLOSE, "#1");
  EXPECT_EQ(get("IN.TXT"), "x\r\n");  // a file opened for reading is never written
}

TEST_F(ChannelTest, APendingStatusSkipsEveryTextTransferUntilItIsRead) {
  line(cmd::ASSIGN, "#2,\"D:\\OUT.TXT\"");
  line(cmd::REWRITE, "#2");
  line(cmd::ASSIGN, "#1,\"D:\\FEHLT.TXT\"");
  line(cmd::RESET, "#1");
  EXPECT_EQ(io_status(), 2);
  channel_write(2, "verloren");
  Text l;
  // Handle 1 never opened, so a read that was really tried would have an error of its own to
  // report. The 2 that stays shows that the call stopped before it looked at the handle.
  EXPECT_FALSE(channel_read_line(1, l));
  EXPECT_EQ(io_status(), 2);  // skipped transfers leave the status as it is
  EXPECT_EQ(take_io_status(), 2);
  EXPECT_EQ(take_io_status(), 0);
  channel_write(2, "da");
  line(cmd::CLOSE, "#2");
  // Only the text written after the status was taken is there; the skipped one is lost, not kept
  // for later.
  EXPECT_EQ(get("OUT.TXT"), "da");
}

TEST_F(ChannelTest, TheDosErrorHoldsBackNoTextTransfer) {
  line(cmd::ASSIGN, "#1,\"D:\\OUT.TXT\"");
  line(cmd::REWRITE, "#1");
  line(cmd::ASSIGN, "#2,\"D:\\FEHLT.TXT\"");
  line(cmd::SETATTR, "#2,1");
  EXPECT_EQ(call(fn::FINDFIRST_S, "\"D:\\*.XYZ\")").s, Text(""));
  EXPECT_EQ(io_status(), 0);  // only the DOS error holds the failures
  EXPECT_EQ(dos_error(), 18);
  channel_write(1, "da");
  line(cmd::CLOSE, "#1");
  EXPECT_EQ(get("OUT.TXT"), "da");
  // io_status() gave 0 above, yet taking the status gives 18: with no I/O error pending, the DOS
  // error is handed out in its place.
  EXPECT_EQ(take_io_status(), 18);
}

TEST_F(ChannelTest, OpeningAnOpenTextHandleAgainWritesItsOutputFirst) {
  line(cmd::ASSIGN, "#1,\"D:\\NOCHMAL.TXT\"");
  line(cmd::REWRITE, "#1");
  channel_write(1, "erst");
  channel_write_line_end(1);
  // There is no CLOSE before this. The buffered line has to reach the file before it is opened for
  // reading. A read at the end of a file also succeeds, with an empty line, so it is the
  // comparison of the text that proves this.
  line(cmd::RESET, "#1");
  Text l;
  ASSERT_TRUE(channel_read_line(1, l));
  EXPECT_EQ(l, Text("erst"));
  EXPECT_EQ(io_status(), 0);
}

TEST_F(ChannelTest, TheEndOfARunWritesBufferedOutputOut) {
  line(cmd::ASSIGN, "#1,\"D:\\ENDE.TXT\"");
  line(cmd::REWRITE, "#1");
  channel_write(1, "letzte Zeile");
  channel_write_line_end(1);
  // The ending leaves by throwing HaltSignal, so the output must be in the file before the throw;
  // no CLOSE follows that could still write it.
  EXPECT_THROW(core::common_ending(false), core::HaltSignal);
  EXPECT_EQ(get("ENDE.TXT"), "letzte Zeile\r\n");
}

TEST_F(ChannelTest, AHaltWithoutTheCommonEndingWritesBufferedOutputToo) {
  line(cmd::ASSIGN, "#1,\"D:\\HALT.TXT\"");
  line(cmd::REWRITE, "#1");
  channel_write(1, "vor dem Schließen");
  EXPECT_THROW(core::halt(255), core::HaltSignal);
  // The literal is split because the e of "en" is a hex digit and would otherwise be read as part
  // of the \x9F escape. C3 9F is the ß in UTF-8.
  EXPECT_EQ(get("HALT.TXT"), "vor dem Schlie\xC3\x9F" "en");
}

TEST_F(ChannelTest, AssigningAnOpenChannelAgainWritesItsOutputFirst) {
  line(cmd::ASSIGN, "#1,\"D:\\A.TXT\"");
  line(cmd::REWRITE, "#1");
  channel_write(1, "a");
  line(cmd::ASSIGN, "#1,\"D:\\B.TXT\"");
  EXPECT_EQ(get("A.TXT"), "a");
  channel_write(1, "b");
  EXPECT_EQ(take_io_status(), 103);  // the new name is not open
}

TEST_F(ChannelTest, AFullDiskIsTheDiskWriteError) {
  line(cmd::ASSIGN, "#1,\"D:\\VOLL.TXT\"");
  line(cmd::REWRITE, "#1");
  // Set only after the file is open: 100 of the 200 bytes fit. The error shows right after the
  // write, and CLOSE adds nothing to the 100 bytes that got through.
  fail_.write_budget = 100;
  channel_write(1, std::string(200, 'z'));
  EXPECT_EQ(io_status(), 101);
  line(cmd::CLOSE, "#1");
  EXPECT_EQ(get("VOLL.TXT"), std::string(100, 'z'));
}

}  // namespace
}  // namespace zintar::data::files::test
