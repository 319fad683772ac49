// Copying files: whole contents in blocks, an empty source, a copy onto itself, and a full
// disk in the middle of a copy.
#include "platform/dos/copy.h"

#include "tests/dos/dos_fixture.h"

namespace zintar::platform::dos::test {
namespace {

using CopyTest = DosTest;

TEST_F(CopyTest, CopiesWholeFilesInBlocks) {
  std::string big;
  // The values i * 7 mod 256 run through every byte before they repeat, zero and line ends
  // included, so a copy that treated one of them as text would differ.
  for (int i = 0; i < 40000; ++i) big.push_back(static_cast<char>(i * 7));
  put("d/GROSS.DAT", big);
  put("d/LEER.DAT", "");
  put("c/ALT.DAT", "alter Inhalt, lang");
  CopyResult r = copy_file("D:\\gross.dat", "C:\\ALT.DAT", 16384);
  EXPECT_EQ(r.stage, CopyResult::kDone);
  EXPECT_EQ(get("c/ALT.DAT"), big);
  // put() writes through std::ofstream, so fail_ counts the copy's writes alone. The check stands
  // before the next copy because nothing resets the counter.
  EXPECT_EQ(fail_.writes, 3);  // 16384 + 16384 + 7232
  EXPECT_EQ(copy_file("D:\\LEER.DAT", "D:\\LEER2.DAT").stage, CopyResult::kDone);
  // get() returns an empty string for a missing file too, so existence needs its own check.
  EXPECT_TRUE(exists("d/LEER2.DAT"));
  EXPECT_EQ(get("d/LEER2.DAT"), "");
}

TEST_F(CopyTest, FailuresNameTheirStage) {
  put("d/A.DAT", "a");
  CopyResult r = copy_file("D:\\FEHLT.DAT", "D:\\B.DAT");
  EXPECT_EQ(r.stage, CopyResult::kOpenSource);
  EXPECT_EQ(r.error, kFileNotFound);
  r = copy_file("D:\\A.DAT", "D:\\FEHLT\\B.DAT");
  EXPECT_EQ(r.stage, CopyResult::kCreateDestination);
  EXPECT_EQ(r.error, kPathNotFound);
  r = copy_file("D:\\A.DAT", "d:\\a.dat");  // onto itself: the source stays whole
  EXPECT_EQ(r.stage, CopyResult::kCreateDestination);
  EXPECT_EQ(get("d/A.DAT"), "a");
}

TEST_F(CopyTest, AFullDiskFailsTheCopyAndLeavesNoHalfCopy) {
  put("d/QUELLE.DAT", std::string(30000, 'q'));
  // The first block uses 16384 of the budget and leaves 3616; the second asks for 13616 bytes,
  // stores 3616 and gets ENOSPC.
  fail_.write_budget = 20000;
  CopyResult r = copy_file("D:\\QUELLE.DAT", "D:\\ZIEL.DAT", 16384);
  EXPECT_EQ(r.stage, CopyResult::kWrite);
  EXPECT_EQ(r.error, kDiskFull);
  EXPECT_FALSE(exists("d/ZIEL.DAT"));
  EXPECT_EQ(get("d/QUELLE.DAT"), std::string(30000, 'q'));
}

}  // namespace
}  // namespace zintar::platform::dos::test
