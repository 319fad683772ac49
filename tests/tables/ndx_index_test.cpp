// NDX indexes: the file as built and kept, searches and moves, every open index kept in step
// with the records, and index files that must be refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "data/tables/db_error.h"
#include "data/tables/table_indexes.h"
#include "tests/tables/table_test_support.h"

namespace zintar::data::tables::test {
namespace {

// The index entries the table's records call for, in key order (equal keys by record).
std::vector<std::pair<std::string, int32_t>> expected_entries(Table& t, int field_no) {
  std::vector<std::pair<std::string, int32_t>> e;
  for (int32_t i = 1; i <= t.record_count; ++i) {
    std::vector<uint8_t> r(t.record_length);
    read_record(t, i, r.data());
    const Field& f = t.fields[static_cast<size_t>(field_no - 1)];
    e.emplace_back(std::string(reinterpret_cast<char*>(r.data()) + f.offset, f.length), i);
  }
  std::stable_sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return e;
}

std::vector<int32_t> records_in_order(Table& t) {
  std::vector<int32_t> r;
  for (go_to(t, kFirst); !t.end_reached; go_to(t, kNext)) {
    r.push_back(t.current);
    if (r.size() > 100000) break;
  }
  return r;
}

class IndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    make_table(d, "K", "NAME;C;10;0\r\nORT;C;8;0\r\nNR;N;6;0\r\nGEB;D;8;0\r\n");
    open_work(t, d / "K");
  }
  void add(const std::string& name, const std::string& ort = "", const std::string& nr = "",
           const std::string& geb = "") {
    append(t, {name, ort, nr, geb});
  }
  Dir d;
  Table t;
};

TEST_F(IndexTest, NewIndexOnEmptyTableIsTwoPages) {
  db_clear();
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  EXPECT_EQ(read_bytes(d.file("K.NDX")).size(), 1024u);
  go_to(t, kFirst);
  EXPECT_TRUE(t.end_reached);
  IndexDump x = dump_index(d.file("K.NDX"));
  EXPECT_EQ(x.error, "");
  EXPECT_EQ(x.root, 1u);
  EXPECT_EQ(x.next_free, 2u);
  EXPECT_EQ(x.expression, "NAME");
}

TEST_F(IndexTest, ClassicLayoutAndLeafSplit) {
  // Key length 10: entries of 20 bytes (the key padded to a multiple of 4), 25 keys a page.
  for (int i = 0; i < 25; ++i) add("N" + std::to_string(100 + i));
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  IndexDump x = dump_index(d.file("K.NDX"));
  EXPECT_EQ(x.key_length, 10);
  EXPECT_EQ(x.entry_size, 20);
  EXPECT_EQ(x.keys_per_page, 25);
  EXPECT_EQ(x.key_type, 0);
  EXPECT_EQ(x.pages, 2u);
  // The 26th key splits the leaf: 13 keys to a new page, 13 stay; a new root above them.
  add("N125");
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  x = dump_index(d.file("K.NDX"));
  ASSERT_EQ(x.error, "");
  EXPECT_EQ(x.root, 3u);
  EXPECT_EQ(x.next_free, 4u);
  EXPECT_EQ(x.leaf_keys, (std::map<uint32_t, int>{{1, 13}, {2, 13}}));
  EXPECT_EQ(x.entries.size(), 26u);
}

TEST_F(IndexTest, AscendingAppendsKeepAWholeTree) {
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  for (int i = 0; i < 400; ++i) add("A" + std::to_string(10000 + i));
  IndexDump x = dump_index(d.file("K.NDX"));
  ASSERT_EQ(x.error, "");
  EXPECT_EQ(x.entries, expected_entries(t, 1));
  EXPECT_GE(x.depth, 3);
  std::vector<int32_t> order = records_in_order(t);
  ASSERT_EQ(order.size(), 400u);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(IndexTest, EqualKeysInInsertionOrderAndPartialSearch) {
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  add("M\xDCLLER");
  add("MEIER");
  add("M\xDCL");
  add("M\xDCLLER");
  add("ABEL");
  add("M\xDCLLER");
  NdxIndex& idx = t.indexes[0]->file;
  uint8_t k[120];
  int L = idx.search_key("M\xDCLLER", true, k);
  EXPECT_EQ(idx.search(k, L), 1);
  EXPECT_EQ(idx.move(kNext), 4);
  EXPECT_EQ(idx.move(kNext), 6);
  L = idx.search_key("M\xDCL", false, k);
  EXPECT_EQ(L, 3);
  EXPECT_EQ(idx.search(k, L), 3) << "without the exact flag the first key that begins so";
  L = idx.search_key("M\xDCL", true, k);
  EXPECT_EQ(idx.search(k, L), 3) << "exact: only MÜL followed by blanks";
  L = idx.search_key("M\xDCLL", true, k);
  EXPECT_EQ(idx.search(k, L), 0);
  EXPECT_EQ(records_in_order(t), (std::vector<int32_t>{5, 2, 3, 1, 4, 6}));
  go_to(t, kLast);
  EXPECT_EQ(t.current, 6);
  go_to(t, kPrevious);
  EXPECT_EQ(t.current, 4);
}

TEST_F(IndexTest, DateIndexIsNumericAndOrdersByYear) {
  add("a", "", "", "19991215");
  add("b", "", "", "20000110");
  add("c", "", "", "19990320");
  add("d", "", "", "");
  ASSERT_TRUE(create_index(t, d / "K", "GEB"));
  IndexDump x = dump_index(d.file("K.NDX"));
  EXPECT_EQ(x.key_type, 1);
  EXPECT_EQ(x.key_length, 8);
  ASSERT_EQ(x.entries.size(), 4u);
  EXPECT_EQ(x.entries[1].first, numeric_key(19990320));
  EXPECT_EQ(records_in_order(t), (std::vector<int32_t>{4, 3, 1, 2}));
  NdxIndex& idx = t.indexes[0]->file;
  uint8_t k[120];
  EXPECT_EQ(idx.search(k, idx.search_key("20000110", true, k)), 2);
  db_clear();
  EXPECT_EQ(idx.search_key("morgen", true, k), -1);
  EXPECT_EQ(db_error().number, 608);
}

TEST_F(IndexTest, NumericFieldWithoutANumberIsFiledUnderZero) {
  // The engine stores field text as it is given, so a numeric field may hold no number. Its
  // record is filed under 0 with message 608 when written, and stays in the index, reachable.
  add("a", "", "");
  add("b", "", "abc");
  add("c", "", "5");
  db_clear();
  ASSERT_TRUE(create_index(t, d / "K", "NR"));
  EXPECT_EQ(db_error().number, 608);
  EXPECT_EQ(db_error().detail.str(), ": abc   ");
  auto keyed = [&] {
    IndexDump x = dump_index(d.file("K.NDX"));
    EXPECT_EQ(x.error, "");
    std::vector<std::pair<std::string, int32_t>> e = x.entries;
    std::sort(e.begin(), e.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return e;
  };
  EXPECT_EQ(keyed(), (std::vector<std::pair<std::string, int32_t>>{
                         {numeric_key(0), 1}, {numeric_key(0), 2}, {numeric_key(5), 3}}));
  db_clear();
  go_to(t, 2);
  EXPECT_EQ(t.current, 2);
  EXPECT_EQ(db_error().number, 0) << "a move reports nothing about the key";
  go_to(t, 3);
  put_field(t, 3, "xyz");
  db_clear();
  EXPECT_TRUE(write_record(t, 3));
  EXPECT_EQ(db_error().number, 608);
  add("d", "", "q");
  EXPECT_EQ(keyed(), (std::vector<std::pair<std::string, int32_t>>{
                         {numeric_key(0), 1}, {numeric_key(0), 2}, {numeric_key(0), 3}, {numeric_key(0), 4}}));
  close_indexes(t);
  db_clear();
  EXPECT_TRUE(open_index_list(t, d / "K")) << "the last record holds no number: " << db_error().number;
  go_to(t, 3);
  put_field(t, 3, "7");
  db_clear();
  EXPECT_TRUE(write_record(t, 3));
  EXPECT_EQ(db_error().number, 0) << "the old text is not reported again";
  EXPECT_EQ(keyed().at(2), (std::pair<std::string, int32_t>{numeric_key(7), 3}));
  EXPECT_EQ(records_in_order(t), (std::vector<int32_t>{1, 2, 4, 3}));
}

TEST_F(IndexTest, EveryOpenIndexFollowsWritesAndUnchangedKeysAddNothing) {
  for (int i = 0; i < 60; ++i) add("N" + std::to_string(i % 17), "O" + std::to_string(i % 5), std::to_string(i));
  ASSERT_TRUE(create_index(t, d / "KNAME", "NAME"));
  ASSERT_TRUE(create_index(t, d / "KORT", "ORT"));
  db_clear();
  ASSERT_TRUE(open_index_list(t, d / "KNAME" + Text(", ") + d / "KORT"));
  ASSERT_EQ(t.indexes.size(), 2u);
  std::mt19937 rng(7);
  for (int step = 0; step < 300; ++step) {
    int32_t n = static_cast<int32_t>(rng() % static_cast<uint32_t>(t.record_count)) + 1;
    go_to(t, n);
    ASSERT_EQ(t.current, n);
    switch (rng() % 4) {
      case 0: put_field(t, 1, Text("N" + std::to_string(rng() % 40))); break;
      case 1: put_field(t, 2, Text("O" + std::to_string(rng() % 9))); break;
      case 2: put_field(t, 3, Text(std::to_string(rng() % 1000))); break;  // no key changes
      default: put_field(t, 1, Text("A" + std::to_string(rng() % 3))); put_field(t, 2, "X"); break;
    }
    ASSERT_TRUE(write_record(t, 0 + t.current)) << db_error().detail.str();
    if (step % 3 == 0) add("Z" + std::to_string(step), "O1", "1");
  }
  for (auto [file, field_no] : {std::pair{"KNAME.NDX", 1}, std::pair{"KORT.NDX", 2}}) {
    IndexDump x = dump_index(d.file(file));
    ASSERT_EQ(x.error, "") << file;
    auto want = expected_entries(t, field_no);
    auto got = x.entries;
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, want) << file << ": one entry per record, with its current key";
  }
  // Moves through the controlling index visit every record once, in key order.
  std::vector<int32_t> order = records_in_order(t);
  EXPECT_EQ(order.size(), static_cast<size_t>(t.record_count));
  std::vector<int32_t> want;
  for (auto& e : expected_entries(t, 1)) want.push_back(e.second);
  std::vector<std::string> keys_got, keys_want;
  for (int32_t r : order) {
    go_to(t, r);
    keys_got.push_back(get_field(t, 1).str());
  }
  for (auto& e : expected_entries(t, 1)) keys_want.push_back(e.first);
  EXPECT_EQ(keys_got, keys_want);
}

TEST_F(IndexTest, FailedPageWritesReportNdxPut) {
  for (int i = 0; i < 30; ++i) add("N" + std::to_string(100 + i));
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  FaultyFiles faults;
  close_table(t);
  open_work(t, d / "K");
  ASSERT_TRUE(open_index_list(t, d / "K"));
  // The third write of an append is the index's leaf, after the record and the header's count.
  for (auto fault : {FaultyFiles::Fault::FailWrite, FaultyFiles::Fault::ShortWrite}) {
    faults.arm(fault, faults.writes() + 3);
    put_field(t, 1, "N050");
    db_clear();
    EXPECT_FALSE(append_record(t));
    EXPECT_EQ(db_error().number, 101);
    EXPECT_EQ(db_error().detail.str(), ": Ndx_Put");
    blank_record(t);
  }
}

TEST_F(IndexTest, StaleIndexMissingTheLastRecordIsRebuiltOnOpen) {
  for (int i = 0; i < 30; ++i) add("N" + std::to_string(i));
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  close_indexes(t);
  add("NEU");  // written while the index was not open
  db_clear();
  ASSERT_TRUE(open_index_list(t, d / "K"));
  IndexDump x = dump_index(d.file("K.NDX"));
  ASSERT_EQ(x.error, "");
  EXPECT_EQ(x.entries.size(), 31u);
  uint8_t k[120];
  NdxIndex& idx = t.indexes[0]->file;
  EXPECT_EQ(idx.search(k, idx.search_key("NEU", true, k)), 31);
}

TEST_F(IndexTest, IndexListErrors) {
  add("A", "X");
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  db_clear();
  EXPECT_FALSE(open_index_list(t, d / "K.NDX"));
  EXPECT_EQ(db_error().number, 607) << "a name with an extension gets .NDX a second time";
  EXPECT_NE(db_error().detail.str().find("K.NDX.NDX"), std::string::npos);
  db_clear();
  EXPECT_FALSE(create_index(t, d / "X", "NAME+WOHNORT"));
  EXPECT_EQ(db_error().number, 611);
  EXPECT_EQ(db_error().detail.str(), ": NAME+WOHNORT");
  EXPECT_FALSE(file_service().exists(d / "X.NDX"));
  EXPECT_FALSE(t.index_active);
  db_clear();
  ASSERT_TRUE(create_index(t, d / "NO", "NAME+ORT"));
  EXPECT_EQ(t.indexes[0]->file.key_length(), 18);
  // An index of another table (its key does not fit this one's fields) is refused.
  Table other;
  make_table(d, "O", "NAME;C;4;0\r\nORT;C;8;0\r\n");
  open_work(other, d / "O");
  db_clear();
  EXPECT_FALSE(open_index_list(other, d / "NO"));
  EXPECT_EQ(db_error().number, 605);
  EXPECT_FALSE(other.index_active);
}

TEST_F(IndexTest, DamagedIndexFilesAreRefused) {
  for (int i = 0; i < 40; ++i) add("N" + std::to_string(100 + i));
  ASSERT_TRUE(create_index(t, d / "K", "NAME"));
  close_indexes(t);
  const std::string good = read_bytes(d.file("K.NDX"));
  IndexDump g = dump_index(d.file("K.NDX"));
  ASSERT_EQ(g.error, "");
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    std::string f = good;
    size_t i = at;
    for (uint8_t b : bytes) f[i++] = static_cast<char>(b);
    return f;
  };
  uint32_t leaf = g.leaf_keys.begin()->first;
  struct Case {
    const char* what;
    std::string bytes;
    bool at_open;  // refused when opened, else at the first search
  };
  const Case cases[] = {
      {"key length 0", with(12, {0, 0}), true},
      {"key length 200", with(12, {200, 0}), true},
      {"entry size below key length + 8", with(18, {12, 0}), true},
      {"keys per page too many for a page", with(14, {60, 0}), true},
      {"root beyond the file", with(0, {90, 0, 0, 0}), true},
      {"next free page beyond the file", with(4, {90, 0, 0, 0}), true},
      {"numeric type with key length 10", with(16, {1, 0}), true},
      {"no expression", with(24, {0}), true},
      {"cut short", good.substr(0, 700), true},
      {"leaf key count beyond its page", with(leaf * 512, {200, 0, 0, 0}), false},
      {"root child beyond the file", with(g.root * 512 + 4, {90, 0, 0, 0}), false},
      {"root child pointing at itself", with(g.root * 512 + 4, {static_cast<uint8_t>(g.root), 0, 0, 0}), false},
  };
  for (const Case& c : cases) {
    write_bytes(d.file("X.NDX"), c.bytes);
    db_clear();
    bool opened = open_index_list(t, d / "X");
    if (c.at_open) {
      EXPECT_FALSE(opened) << c.what;
      EXPECT_EQ(db_error().number, 605) << c.what;
      EXPECT_FALSE(t.index_active) << c.what;
      continue;
    }
    db_clear();
    go_to(t, kFirst);
    uint8_t k[120];
    if (!db_failed() && t.index_active) t.indexes[0]->file.search(k, t.indexes[0]->file.search_key("N139", true, k));
    EXPECT_EQ(db_error().number, 605) << c.what;
  }
}

// Index files laid out by hand, as other writers leave them.
void put_le(std::string& f, size_t at, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) f[at + static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
}
struct IndexHeader {
  uint32_t pages, root, next_free, key_length, keys_per_page, key_type, entry_size;
};
// Zero pages with the header filled in.
std::string index_file(const IndexHeader& h, const std::string& expression) {
  std::string f(512 * static_cast<size_t>(h.pages), '\0');
  put_le(f, 0, h.root, 4);
  put_le(f, 4, h.next_free, 4);
  put_le(f, 12, h.key_length, 2);
  put_le(f, 14, h.keys_per_page, 2);
  put_le(f, 16, h.key_type, 2);
  put_le(f, 18, h.entry_size, 2);
  f.replace(24, expression.size(), expression);
  return f;
}

TEST(ForeignIndex, LayoutWithUnpaddedEntriesOpens) {
  // Entries of key length + 8 bytes, as some writers lay them out: 18 bytes for key length
  // 10, 28 keys a page.
  Dir d;
  make_table(d, "K", "NAME;C;10;0\r\n");
  Table t;
  open_work(t, d / "K");
  for (const char* n : {"Berg", "Abel", "Conrad"}) append(t, {n});
  std::string f = index_file({2, 1, 2, 10, 28, 0, 18}, "NAME");
  put_le(f, 512, 3, 4);
  const char* keys[] = {"Abel      ", "Berg      ", "Conrad    "};
  const int recs[] = {2, 1, 3};
  for (int i = 0; i < 3; ++i) {
    size_t e = 516 + static_cast<size_t>(i) * 18;
    put_le(f, e + 4, static_cast<uint32_t>(recs[i]), 4);
    f.replace(e + 8, 10, keys[i]);
  }
  write_bytes(d.file("U.NDX"), f);
  db_clear();
  ASSERT_TRUE(open_index_list(t, d / "U")) << db_error().detail.str();
  EXPECT_EQ(records_in_order(t), (std::vector<int32_t>{2, 1, 3}));
  append(t, {"Bauer"});
  IndexDump x = dump_index(d.file("U.NDX"));
  ASSERT_EQ(x.error, "");
  ASSERT_EQ(x.entries.size(), 4u);
  EXPECT_EQ(x.entries[1], (std::pair<std::string, int32_t>{"Bauer     ", 4}));
}

TEST(ForeignIndex, InnerNodesAsFullAsLeavesOpenAndFollowWrites) {
  // The classic layout leaves room after a page's keys for the right-most child number of an
  // inner node, so an inner node may hold as many keys as a leaf: here a root of 31 numeric
  // keys over 32 leaves of one key each.
  Dir d;
  make_table(d, "K", "NR;N;6;2\r\n");
  Table t;
  open_work(t, d / "K");
  for (int i = 1; i <= 32; ++i) append(t, {std::to_string(i)});
  std::string f = index_file({34, 1, 34, 8, 31, 1, 16}, "NR");
  put_le(f, 512, 31, 4);
  for (uint32_t i = 0; i < 32; ++i) {
    size_t e = 512 + 4 + i * 16;
    put_le(f, e, 2 + i, 4);
    if (i < 31) f.replace(e + 8, 8, numeric_key(i + 1));
    size_t leaf = (2 + i) * 512;
    put_le(f, leaf, 1, 4);
    put_le(f, leaf + 8, i + 1, 4);
    f.replace(leaf + 12, 8, numeric_key(i + 1));
  }
  write_bytes(d.file("F.NDX"), f);
  db_clear();
  ASSERT_TRUE(open_index_list(t, d / "F")) << db_error().number << db_error().detail.str();
  std::vector<int32_t> want;
  for (int32_t i = 1; i <= 32; ++i) want.push_back(i);
  EXPECT_EQ(records_in_order(t), want);
  // Record 5 moves in front of key 5 in its leaf, whose greatest key then changes in the full
  // root; then a leaf and the full root split.
  go_to(t, 5);
  put_field(t, 1, "4.5");
  ASSERT_TRUE(write_record(t, 5));
  for (int i = 1; i <= 31; ++i) append(t, {"3." + std::to_string(10 + i)});
  IndexDump x = dump_index(d.file("F.NDX"));
  ASSERT_EQ(x.error, "");
  EXPECT_EQ(x.entries.size(), static_cast<size_t>(t.record_count));
  std::vector<double> values;
  for (int32_t r : records_in_order(t)) {
    go_to(t, r);
    values.push_back(numeric_field_value(t, 1));
  }
  EXPECT_EQ(values.size(), static_cast<size_t>(t.record_count));
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

// Inner pages that lead many times to the same page: `depth` inner pages in a chain, each with
// `fanout` children that are all the next page, over one leaf holding (NAME, record) entries.
std::string shared_page_index(int depth, int fanout, const std::vector<std::pair<std::string, int32_t>>& leaf) {
  const uint32_t pages = static_cast<uint32_t>(depth) + 2;
  std::string f = index_file({pages, 1, pages, 10, 25, 0, 20}, "NAME");
  std::string top = leaf.empty() ? std::string(10, ' ') : leaf.back().first;
  top.resize(10, ' ');
  for (int p = 1; p <= depth; ++p) {
    size_t at = static_cast<size_t>(p) * 512;
    put_le(f, at, static_cast<uint32_t>(fanout - 1), 4);
    for (int i = 0; i < fanout; ++i) {
      put_le(f, at + 4 + static_cast<size_t>(i) * 20, static_cast<uint32_t>(p) + 1, 4);
      if (i < fanout - 1) f.replace(at + 4 + static_cast<size_t>(i) * 20 + 8, 10, top);
    }
  }
  size_t at = static_cast<size_t>(depth + 1) * 512;
  put_le(f, at, static_cast<uint32_t>(leaf.size()), 4);
  for (size_t i = 0; i < leaf.size(); ++i) {
    std::string key = leaf[i].first;
    key.resize(10, ' ');
    put_le(f, at + 4 + i * 20 + 4, static_cast<uint32_t>(leaf[i].second), 4);
    f.replace(at + 4 + i * 20 + 8, 10, key);
  }
  return f;
}

// A page reached by more than one path makes the index damaged wherever a walk meets it: on
// opening (the check for the last record), moving, and positioning. The large file (13 KB,
// 18 paths from every inner page) made each of these walk 18^24 paths.
TEST(DamagedIndex, PagesReachedTwiceAreRefusedInEveryWalk) {
  for (int depth : {2, 24}) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    const int fanout = depth == 2 ? 2 : 18;
    Dir d;
    make_table(d, "K", "NAME;C;10;0\r\n");
    Table t;
    open_work(t, d / "K");
    append(t, {"Abel"});
    append(t, {"Abel"});
    // Moving: the one entry comes back once, then the shared leaf is met again.
    write_bytes(d.file("M.NDX"), shared_page_index(depth, fanout, {{"Abel", 1}, {"Abel", 2}}));
    db_clear();
    ASSERT_TRUE(open_index_list(t, d / "M")) << db_error().number;
    db_clear();
    std::vector<int32_t> seen = records_in_order(t);
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(db_error().number, 605);
    // Positioning on a record through the whole index.
    db_clear();
    go_to(t, 2);
    go_to(t, 1);
    EXPECT_EQ(db_error().number, 0) << "the first leaf is reached by the first path";
    // An empty shared leaf under an empty table (nothing to check on opening): the first move
    // steps from one empty leaf to the next.
    make_table(d, "L", "NAME;C;10;0\r\n");
    Table empty;
    open_work(empty, d / "L");
    write_bytes(d.file("E.NDX"), shared_page_index(depth, fanout, {}));
    db_clear();
    ASSERT_TRUE(open_index_list(empty, d / "E"));
    ASSERT_EQ(empty.indexes.size(), 1u);
    EXPECT_EQ(empty.indexes[0]->file.move(-3), 0);
    EXPECT_TRUE(empty.indexes[0]->file.end());
    EXPECT_EQ(db_error().number, 605);
    // Opening: the last record's entry is looked for among the equal keys.
    write_bytes(d.file("O.NDX"), shared_page_index(depth, fanout, {{"Abel", 1}}));
    db_clear();
    EXPECT_FALSE(open_index_list(t, d / "O"));
    EXPECT_EQ(db_error().number, 605);
    EXPECT_EQ(read_bytes(d.file("O.NDX")), shared_page_index(depth, fanout, {{"Abel", 1}})) << "not rebuilt";
  }
}

}  // namespace
}  // namespace zintar::data::tables::test
