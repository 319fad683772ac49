// Pack: deleted records and orphaned memo texts go, the indexes are built for the new record
// numbers, and a pack that fails on the way leaves the originals as they were.
#include <gtest/gtest.h>

#include <algorithm>

#include "data/tables/db_error.h"
#include "data/tables/dbt_format.h"
#include "data/tables/table_indexes.h"
#include "tests/tables/table_test_support.h"

namespace zintar::data::tables::test {
namespace {

class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_table(d, "K", "NAME;C;10;0\r\nNOTIZ;M;10;0\r\n");
    open_work(t, d / "K");
    for (int i = 1; i <= 12; ++i) {
      put_field(t, 1, Text("N" + std::to_string(100 - i)));
      if (i % 4 != 0) add_memo(t, 2, "Memo " + std::to_string(i) + " " + std::string(static_cast<size_t>(i) * 150, 'a' + i));
      ASSERT_TRUE(append_record(t));
      blank_record(t);
    }
    ASSERT_TRUE(create_index(t, d / "K", "NAME"));
    for (int i : {2, 5, 6, 11}) {
      go_to(t, i);
      ASSERT_TRUE(delete_record(t));
    }
  }
  // Names and memos of the records left, in file order.
  std::vector<std::string> contents() {
    std::vector<std::string> r;
    close_indexes(t);
    for (go_to(t, kFirst); !t.end_reached && t.current <= t.record_count; go_to(t, kNext)) {
      r.push_back(field(t, "NAME") + "|" + memo_of(t, 2));
      if (t.current == t.record_count) break;
    }
    return r;
  }
  Dir d;
  Table t;
};

TEST_F(PackTest, KeepsRecordsMemosAndRebuildsTheIndex) {
  std::vector<std::string> want;
  for (int i = 1; i <= 12; ++i) {
    if (i == 2 || i == 5 || i == 6 || i == 11) continue;
    want.push_back("N" + std::to_string(100 - i) + "|" +
                   (i % 4 != 0 ? "Memo " + std::to_string(i) + " " + std::string(static_cast<size_t>(i) * 150, 'a' + i) : ""));
  }
  uint64_t memo_before = read_bytes(d.file("K.DBT")).size();
  db_clear();
  ASSERT_TRUE(pack_table(t)) << db_error().detail.str();
  EXPECT_EQ(t.record_count, 8);
  EXPECT_TRUE(t.index_active) << "the open index stays open, built anew";
  IndexDump x = dump_index(d.file("K.NDX"));
  ASSERT_EQ(x.error, "");
  ASSERT_EQ(x.entries.size(), 8u);
  for (auto& e : x.entries) EXPECT_LE(e.second, 8);
  EXPECT_LT(read_bytes(d.file("K.DBT")).size(), memo_before) << "orphaned memo text is gone";
  EXPECT_EQ(contents(), want);
  close_table(t);
  open_work(t, d / "K");
  EXPECT_EQ(contents(), want);
  for (const char* work : {"K.DB$", "K.DT$", "K.ND$", "K.PK$"}) EXPECT_FALSE(file_service().exists(d / work)) << work;
}

TEST_F(PackTest, AllDeletedLeavesHeaderAndEndMark) {
  for (int i = 1; i <= 12; ++i) {
    go_to(t, i);
    delete_record(t);
  }
  ASSERT_TRUE(pack_table(t));
  close_table(t);
  std::string f = read_bytes(d.file("K.DBF"));
  EXPECT_EQ(f.size(), static_cast<size_t>(t.header_length + 1));
  EXPECT_EQ(static_cast<uint8_t>(f.back()), 0x1A);
  EXPECT_EQ(get32(reinterpret_cast<const uint8_t*>(f.data()) + 4), 0u);
}

TEST_F(PackTest, MemoFieldWithoutABlockNumber) {
  // Message 620 names the field text without its trailing blanks; the record is kept as it is.
  go_to(t, 3);
  put_field(t, 2, "  x");
  ASSERT_TRUE(write_record(t, 3));
  db_clear();
  ASSERT_TRUE(pack_table(t));
  EXPECT_EQ(db_error().number, 620);
  EXPECT_EQ(db_error().detail.str(), ": Kein numerischer Wert in NumberGetN -   x");
  EXPECT_EQ(t.record_count, 8);
  go_to(t, 2);
  EXPECT_EQ(get_field(t, 2).str(), "  x       ");
}

TEST_F(PackTest, EveryFileIsOnDiskBeforeItReplacesAnOriginal) {
  // Packing, and building an index, put new files in place by renames; each one is flushed
  // first, so that a rename never puts a file in place whose bytes are still in flight.
  FaultyFiles faults;
  close_table(t);
  open_work(t, d / "K");
  ASSERT_TRUE(open_index_list(t, d / "K"));
  db_clear();
  ASSERT_TRUE(pack_table(t)) << db_error().detail.str();
  ASSERT_TRUE(create_index(t, d / "K2", "NAME")) << db_error().detail.str();
  const std::vector<std::string>& ev = faults.durable();
  int renames = 0;
  for (size_t i = 0; i < ev.size(); ++i) {
    if (ev[i].rfind("rename ", 0) != 0) continue;
    ++renames;
    std::string from = ev[i].substr(7, ev[i].find(' ', 7) - 7);
    bool flushed = std::find(ev.begin(), ev.begin() + static_cast<long>(i), "flush " + from) != ev.begin() + static_cast<long>(i);
    EXPECT_TRUE(flushed) << from << " was put in place without a flush";
  }
  EXPECT_EQ(renames, 4) << "data, memo and index of the pack, the new index";
}

TEST_F(PackTest, FailuresOnTheWayLeaveTheOriginals) {
  const std::string dbf = read_bytes(d.file("K.DBF")), dbt = read_bytes(d.file("K.DBT")),
                    ndx = read_bytes(d.file("K.NDX"));
  std::vector<std::string> before = contents();
  ASSERT_TRUE(open_index_list(t, d / "K"));
  FaultyFiles faults;
  close_table(t);
  open_work(t, d / "K");
  ASSERT_TRUE(open_index_list(t, d / "K"));
  int base = faults.writes();
  faults.arm(FaultyFiles::Fault::None, 0);
  // Count the writes of a whole pack on a copy, then fail each one in turn.
  for (int at = 1; at < 40; ++at) {
    faults.arm(at % 2 ? FaultyFiles::Fault::ShortWrite : FaultyFiles::Fault::FailWrite, base + at);
    db_clear();
    bool ok = pack_table(t);
    if (ok) break;  // past the last write
    EXPECT_TRUE(db_failed());
    EXPECT_EQ(read_bytes(d.file("K.DBF")), dbf) << "write " << at;
    EXPECT_EQ(read_bytes(d.file("K.DBT")), dbt) << "write " << at;
    EXPECT_EQ(read_bytes(d.file("K.NDX")), ndx) << "write " << at;
    for (const char* work : {"K.DB$", "K.DT$", "K.ND$", "K.PK$"}) EXPECT_FALSE(file_service().exists(d / work)) << work;
    base = faults.writes();
  }
  EXPECT_EQ(t.record_count, 8);
}

TEST_F(PackTest, RenameRefusedAfterTheCommitIsFinishedFromTheJournal) {
  std::vector<std::string> want;
  {
    Table copy;
    open_work(copy, d / "K");
  }
  FaultyFiles faults;
  close_table(t);
  open_work(t, d / "K");
  faults.arm(FaultyFiles::Fault::FailRename, faults.renames() + 2);  // the memo file's
  db_clear();
  EXPECT_FALSE(pack_table(t));
  EXPECT_EQ(db_error().number, 5);
  // The table was opened again on the spot, which finished the renames.
  EXPECT_EQ(t.record_count, 8);
  std::vector<std::string> got = contents();
  ASSERT_EQ(got.size(), 8u);
  EXPECT_EQ(got[0], "N99|Memo 1 " + std::string(150, 'b'));
  for (const char* work : {"K.DB$", "K.DT$", "K.ND$", "K.PK$"}) EXPECT_FALSE(file_service().exists(d / work)) << work;
}

// Records that share one memo text keep sharing it after a pack, written once: a small table
// whose records all point at one large memo no longer makes a memo file that many times as
// large. A record pointing into the middle of another's text is a damaged memo file.
TEST(PackMemos, SharedTextsAreCopiedOnceAndOverlapsAreRefused) {
  Dir d;
  make_table(d, "S", "NAME;C;10;0\r\nNOTIZ;M;10;0\r\n");
  Table t;
  open_work(t, d / "S");
  const std::string big(128 * 1024, 'm');
  put_field(t, 1, "erster");
  add_memo(t, 2, big);
  ASSERT_TRUE(append_record(t));
  const Text shared = get_field(t, 2);
  for (int i = 2; i <= 100; ++i) {
    put_field(t, 1, Text("R" + std::to_string(i)));
    put_field(t, 2, shared);
    ASSERT_TRUE(append_record(t));
  }
  put_field(t, 1, "weg");
  ASSERT_TRUE(append_record(t));
  ASSERT_TRUE(delete_record(t));
  const uint64_t before = read_bytes(d.file("S.DBT")).size();
  db_clear();
  ASSERT_TRUE(pack_table(t)) << db_error().detail.str();
  EXPECT_LE(read_bytes(d.file("S.DBT")).size(), before + 1024) << "the shared text is written once";
  EXPECT_EQ(t.record_count, 100);
  for (int i : {1, 50, 100}) {
    go_to(t, i);
    EXPECT_EQ(memo_of(t, 2), big) << i;
  }
  // Record 2 now points one block into record 1's text: the memo file is damaged, and the
  // pack leaves everything as it was.
  const int64_t first = memo_block_number(t.record.data() + t.fields[1].offset, 10);
  go_to(t, 2);
  put_field(t, 2, Text(std::to_string(first + 1)));
  ASSERT_TRUE(write_record(t, 2));
  go_to(t, 3);
  ASSERT_TRUE(delete_record(t));
  const std::string dbf = read_bytes(d.file("S.DBF")), dbt = read_bytes(d.file("S.DBT"));
  db_clear();
  EXPECT_FALSE(pack_table(t));
  EXPECT_EQ(db_error().code, kDbNotDbase);
  EXPECT_EQ(read_bytes(d.file("S.DBF")), dbf);
  EXPECT_EQ(read_bytes(d.file("S.DBT")), dbt);
  EXPECT_FALSE(file_service().exists(d / "S.DT$"));
}

// A journal left beside a table is obeyed only when it names the table's own work files: one
// that names files elsewhere is refused as a damaged table, with nothing renamed or removed.
TEST_F(PackTest, JournalNamingOtherFilesIsRefusedAndLeftAlone) {
  close_table(t);
  Dir other;
  write_bytes(other.file("OPFER.TXT"), "wertvoll");
  write_bytes(other.file("OPFER.ND$"), "fremd");
  write_bytes(d.file("K.DB$"), "arbeit");
  const std::string dbf = read_bytes(d.file("K.DBF"));
  const std::string own = d.file("K.DB$") + "\t" + d.file("K.DBF") + "\n";
  struct Case {
    const char* what;
    std::string journal;
  };
  std::string many = "PACK\n" + own;
  for (int i = 0; i < 3000; ++i) many += d.file("I" + std::to_string(i) + ".ND$") + "\t" + d.file("I" + std::to_string(i) + ".NDX") + "\n";
  many += "COMMIT\n";
  const std::vector<Case> cases = {
      {"rename over a file elsewhere", "PACK\n" + own + other.file("OPFER.ND$") + "\t" + other.file("OPFER.TXT") + "\nCOMMIT\n"},
      {"removal of a file elsewhere", "PACK\n" + own + other.file("OPFER.TXT") + "\t" + d.file("K.DBT") + "\n"},
      {"work file that is not the data file's", "PACK\n" + other.file("OPFER.TXT") + "\t" + d.file("K.DBF") + "\nCOMMIT\n"},
      {"a path that climbs out", "PACK\n" + own + d.file("..") + "/" + other.path.substr(other.path.rfind('/') + 1) +
                                     "/OPFER.ND$\t" + d.file("..") + "/" + other.path.substr(other.path.rfind('/') + 1) +
                                     "/OPFER\nCOMMIT\n"},
      {"the data file replaced by another table's", "PACK\n" + other.file("OPFER.ND$") + "\t" + d.file("K.DBF") + "\nCOMMIT\n"},
      {"no journal line at all", "kein Journal\n" + own},
      {"more moves than a pack makes", many},
  };
  for (const Case& c : cases) {
    write_bytes(d.file("K.PK$"), c.journal);
    Table u;
    db_clear();
    EXPECT_FALSE(open_table(u, d / "K")) << c.what;
    EXPECT_EQ(db_error().code, kDbNotDbase) << c.what;
    EXPECT_EQ(read_bytes(other.file("OPFER.TXT")), "wertvoll") << c.what;
    EXPECT_EQ(read_bytes(other.file("OPFER.ND$")), "fremd") << c.what;
    EXPECT_EQ(read_bytes(d.file("K.DB$")), "arbeit") << c.what;
    EXPECT_EQ(read_bytes(d.file("K.DBF")), dbf) << c.what;
    EXPECT_EQ(read_bytes(d.file("K.PK$")), c.journal) << c.what << ": the journal is left alone";
  }
  // The table's own uncommitted journal is still undone.
  write_bytes(d.file("K.PK$"), "PACK\n" + own);
  open_work(t, d / "K");
  EXPECT_FALSE(file_service().exists(d / "K.DB$"));
  EXPECT_FALSE(file_service().exists(d / "K.PK$"));
}

// A pack whose index lies in another directory would write a journal that recovery refuses,
// so the pack is refused before it starts and the table is left as it was.
TEST_F(PackTest, IndexInAnotherDirectoryIsNotPacked) {
  Dir other;
  ASSERT_TRUE(create_index(t, other / "FREMD", "NAME"));
  const std::string dbf = read_bytes(d.file("K.DBF"));
  db_clear();
  EXPECT_FALSE(pack_table(t));
  EXPECT_EQ(db_error().code, kDosAccessDenied);
  EXPECT_EQ(read_bytes(d.file("K.DBF")), dbf);
  EXPECT_FALSE(file_service().exists(d / "K.PK$"));
  EXPECT_TRUE(t.index_active);
}

}  // namespace
}  // namespace zintar::data::tables::test
