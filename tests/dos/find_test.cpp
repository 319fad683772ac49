// Directory searches: patterns, the attribute filter, "." and "..", the end of a search.
#include "platform/dos/find.h"

#include <vector>

#include "platform/dos/attributes.h"
#include "tests/dos/dos_fixture.h"

namespace zintar::platform::dos::test {
namespace {

// The files are made in mixed case and out of order, so that sorting and case-blind matching both
// show. The tests compare whole listings of D:\DATEN, so an entry added here must be added to
// their expected lists too.
class FindTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    put("d/DATEN/b.txt", "bb");
    put("d/DATEN/A.TXT", "a");
    put("d/DATEN/VERSTECK.TXT", "");
    put("d/DATEN/README", "");
    fs::create_directories(host("d/DATEN/UNTER"));
    fs::create_directories(host("d/DATEN/FEST"));
    ASSERT_EQ(set_attributes("D:\\DATEN\\VERSTECK.TXT", kAttrHidden), kOk);
    ASSERT_EQ(set_attributes("D:\\DATEN\\FEST", kAttrReadOnly), kOk);
  }
  // Calls first() once and then next() until the result is not kOk. An error ends the loop just as
  // the normal end does, so a failed search only shows as a list that is too short.
  std::vector<std::string> all(const char* mask, uint8_t attributes) {
    Search s;
    FindEntry e;
    std::vector<std::string> names;
    for (Error r = s.first(mask, attributes, &e); r == kOk; r = s.next(&e)) names.push_back(e.name);
    return names;
  }
};

constexpr uint8_t kAll = kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrDirectory | kAttrArchive;

TEST_F(FindTest, ListsMatchingEntriesSortedWithDotsFirst) {
  using V = std::vector<std::string>;
  // The order ignores letter case: b.txt stands between A.TXT and FEST, where a plain byte order
  // would put it last.
  EXPECT_EQ(all("D:\\DATEN\\*.*", kAll), (V{".", "..", "A.TXT", "b.txt", "FEST", "README", "UNTER", "VERSTECK.TXT"}));
  EXPECT_EQ(all("D:\\DATEN\\*.TXT", kAll), (V{"A.TXT", "b.txt", "VERSTECK.TXT"}));
  EXPECT_EQ(all("d:/daten/*.txt", 0), (V{"A.TXT", "b.txt"}));  // hidden ones only when asked
  // "*" without a dot matches only names that have no extension. UNTER and FEST fit it as well,
  // but directories are not found with attributes 0, which leaves README.
  EXPECT_EQ(all("D:\\DATEN\\*", 0), (V{"README"}));
  EXPECT_EQ(all("D:\\*.*", kAll), (V{"DATEN"}));  // a drive's root has no "." and ".."
}

TEST_F(FindTest, EntriesCarryAttributesSizeAndTime) {
  Search s;
  FindEntry e;
  ASSERT_EQ(s.first("D:\\DATEN\\B.TXT", kAll, &e), kOk);
  EXPECT_EQ(e.name, "b.txt");
  EXPECT_EQ(e.size, 2u);
  EXPECT_EQ(e.attributes, kAttrArchive);
  EXPECT_GE(e.time.year, 2000);
  ASSERT_EQ(s.first("D:\\DATEN\\UNTER", kAll, &e), kOk);
  EXPECT_EQ(e.attributes, kAttrDirectory);
  ASSERT_EQ(s.first("D:\\DATEN\\FEST", kAll, &e), kOk);
  EXPECT_EQ(e.attributes, kAttrDirectory | kAttrReadOnly);
}

TEST_F(FindTest, DotEntriesArePlainDirectoriesWhateverTheDirectoryIs) {
  // FEST is read-only; TIEF is hidden, and the host holds it without write permission.
  fs::create_directories(host("d/DATEN/FEST/TIEF"));
  ASSERT_EQ(set_attributes("D:\\DATEN\\FEST\\TIEF", kAttrHidden), kOk);
  fs::permissions(host("d/DATEN/FEST/TIEF"), fs::perms::owner_write, fs::perm_options::remove);
  // The two masks put a marked directory behind each dot entry: "." is the read-only FEST and then
  // the hidden TIEF, and ".." of TIEF is FEST again.
  for (const char* mask : {"D:\\DATEN\\FEST\\*.*", "D:\\DATEN\\FEST\\TIEF\\*.*"}) {
    Search s;
    FindEntry e;
    for (const char* dots : {".", ".."}) {
      // dots[1] is the terminating zero for "." and a dot for "..", so the first round starts the
      // search and the second continues it.
      ASSERT_EQ(dots[1] ? s.next(&e) : s.first(mask, kAttrDirectory, &e), kOk) << mask;
      EXPECT_EQ(e.name, dots) << mask;
      EXPECT_EQ(e.attributes, kAttrDirectory) << mask << " " << dots;
    }
  }
}

TEST_F(FindTest, TheEndAndTheFailuresOfASearch) {
  Search s;
  FindEntry e;
  EXPECT_EQ(s.next(&e), kNoMoreFiles);  // no search started
  ASSERT_EQ(s.first("D:\\DATEN\\A.TXT", kAll, &e), kOk);
  EXPECT_EQ(s.next(&e), kNoMoreFiles);
  EXPECT_EQ(s.next(&e), kNoMoreFiles);
  // A directory that exists but holds no match gives the same result as the end of a search, while
  // a missing directory gives kPathNotFound.
  EXPECT_EQ(s.first("D:\\DATEN\\*.XYZ", kAll, &e), kNoMoreFiles);
  EXPECT_EQ(s.first("D:\\FEHLT\\*.*", kAll, &e), kPathNotFound);
  EXPECT_EQ(s.first("Q:\\*.*", kAll, &e), kInvalidDrive);
}

TEST_F(FindTest, HostNamesWithoutADosSpellingAreLeftOut) {
  put("d/DATEN/snow\xE2\x98\x83.txt", "");  // U+2603 has no Windows-1252 byte
  put("d/DATEN/gr\xC3\xBC\xC3\x9F.txt", "");  // "grüß" has
  auto names = all("D:\\DATEN\\*.TXT", 0);
  // Names come back in Windows-1252: the UTF-8 pairs C3 BC and C3 9F become the single bytes FC
  // and DF.
  EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "b.txt", "gr\xFC\xDF.txt"}));
}

}  // namespace
}  // namespace zintar::platform::dos::test
