// Interchange: tables written here read back with the same records and values in Debian's
// python3-dbfread and gdal-bin's ogrinfo; tables, memos and indexes made by other tools
// (the sample files) open here.
#include <gtest/gtest.h>

#include "data/tables/db_error.h"
#include "data/tables/table_indexes.h"
#include "platform/host/cp1252.h"
#include "tests/tables/table_test_support.h"

namespace zintar::data::tables::test {
namespace {

// Checks tables across tools in both directions. For the way out, write_sample builds a table, and
// the rows of engine_view are compared with those dbfread prints, while ogrinfo's listing is
// searched for known values. For the way in, sample files are copied to a working directory and
// opened, searched and appended to there. Rows are compared as UTF-8 lines with the fields joined
// by "|", so both sides have to trim and format values alike. Tests that depend on an outside
// program are skipped when it is not installed.
const std::string kFixtures = ZINTAR_TABLE_FIXTURES;

// A table written through the engine: a memo, umlauts, numbers, dates, logicals, deleted and
// packed records, an index.
void write_sample(const Dir& d) {
  make_table(d, "KUNDEN", "NAME;C;12;0\r\nORT;C;10;0\r\nNR;N;6;0\r\nBETRAG;N;9;2\r\nGEB;D;8;0\r\nAKTIV;L;1;0\r\nNOTIZ;M;10;0\r\n");
  Table t;
  open_work(t, d / "KUNDEN");
  // Created before the first append, so the index is kept up through the appends, the deletions
  // and the pack instead of being built from finished records.
  ASSERT_TRUE(create_index(t, d / "KNAME", "NAME"));
  for (int i = 1; i <= 50; ++i) {
    put_field(t, 1, Text("M\xFCller " + std::to_string(i)));
    put_field(t, 2, "K\xF6ln");
    put_numeric_field(t, 3, i);
    put_numeric_field(t, 4, i * 1.25);
    // The parts stay within the years 2010 to 2024 and the months 01 to 09, so the date is valid
    // for every i. Record 14 gets 20240615.
    put_field(t, 5, Text("20" + std::to_string(10 + i % 15) + "0" + std::to_string(1 + i % 9) + "15"));
    put_field(t, 6, i % 2 ? "T" : "F");
    // Every fifth record has no memo, and the others grow with i: from record 26 on (520 + 12
    // characters) the text no longer fits one block of 512 bytes.
    if (i % 5) add_memo(t, 7, "Notiz " + std::to_string(i) + " \xE4\xF6\xFC" + std::string(static_cast<size_t>(i) * 20, 'x'));
    ASSERT_TRUE(append_record(t));
    // Empties the record buffer, so that record 5, which sets no memo, does not carry on the memo
    // reference of record 4.
    blank_record(t);
  }
  // Deletes records 10, 20, 30, 40 and 50, which leaves 45 after the pack.
  for (int i = 10; i <= 50; i += 10) {
    go_to(t, i);
    ASSERT_TRUE(delete_record(t));
  }
  ASSERT_TRUE(pack_table(t));
  close_table(t);
}

// What the engine sees in a table, one line per record: field values trimmed, memo texts.
std::vector<std::string> engine_view(const Text& name, bool with_memo) {
  Table t;
  open_work(t, name);
  std::vector<std::string> rows;
  for (int32_t i = 1; i <= t.record_count; ++i) {
    go_to(t, i);
    std::string row;
    for (int f = 1; f <= t.field_count; ++f) {
      // The memo text is fetched only for a last field of type M. Leading blanks go as well,
      // because numbers are stored right-aligned and the other tools print them without padding.
      std::string v = f == t.field_count && with_memo && t.fields.back().type == 'M' ? memo_of(t, f) : trimmed(get_field(t, f));
      while (!v.empty() && v.front() == ' ') v.erase(v.begin());
      row += (f > 1 ? "|" : "") + v;
    }
    // The table holds code page 1252, while the script's output and the literals in these tests
    // are UTF-8.
    rows.push_back(platform::cp1252_to_utf8(row));
  }
  return rows;
}

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> r;
  size_t at = 0;
  // A newline at the end adds no empty line: "a\nb\n" gives two entries. A last line without a
  // newline is still taken, as substr cuts the oversized count to what is left.
  while (at < s.size()) {
    size_t e = s.find('\n', at);
    r.push_back(s.substr(at, e - at));
    if (e == std::string::npos) break;
    at = e + 1;
  }
  return r;
}

// The same view through dbfread: values as text the way the engine stores them.
std::string dbfread_view(const std::string& file) {
  // Empty values become empty text, dates go back to eight digits and numbers get the field's
  // decimals, which is how engine_view shows them. Strict decoding makes a wrong character an
  // error instead of replacing it.
  std::string script =
      "import sys, dbfread, datetime\n"
      "t = dbfread.DBF(sys.argv[1], encoding='cp1252', char_decode_errors='strict')\n"
      "def text(f, v):\n"
      "    if v is None: return ''\n"
      "    if f.type == 'D': return v.strftime('%Y%m%d')\n"
      "    if f.type == 'L': return 'T' if v else 'F'\n"
      "    if f.type == 'N': return ('%.' + str(f.decimal_count) + 'f') % v\n"
      "    return str(v)\n"
      "for r in t:\n"
      "    print('|'.join(text(f, r[f.name]) for f in t.fields))\n";
  write_bytes(file + ".py", script);
  int status = 0;
  // Error output is joined to the normal output, so a failing script shows its traceback in the
  // comparison.
  std::string out = run_shell("/usr/bin/python3 " + file + ".py " + file + " 2>&1", &status);
  return status == 0 ? out : "dbfread failed: " + out;
}

TEST(Interchange, DbfreadReadsWhatWeWrite) {
  // A successful import prints nothing, so any output counts as the module being absent.
  if (run_shell("/usr/bin/python3 -c 'import dbfread' 2>&1").size() != 0)
    GTEST_SKIP() << "python3-dbfread is not installed";
  Dir d;
  write_sample(d);
  std::vector<std::string> ours = engine_view(d / "KUNDEN", true);
  ASSERT_EQ(ours.size(), 45u);
  EXPECT_EQ(lines(dbfread_view(d.file("KUNDEN.DBF"))), ours);
}

TEST(Interchange, OgrinfoReadsWhatWeWrite) {
  if (!have_program("ogrinfo")) GTEST_SKIP() << "ogrinfo (gdal-bin) is not installed";
  Dir d;
  write_sample(d);
  // The encoding is given on the command line so that the umlauts are converted from code page
  // 1252.
  std::string out = run_shell("ogrinfo -ro -al -q --config SHAPE_ENCODING CP1252 " + d.file("KUNDEN.DBF") + " 2>&1");
  // The newline in the pattern keeps "Müller 1" from being satisfied by "Müller 11".
  EXPECT_NE(out.find("NAME (String) = Müller 1\n"), std::string::npos) << out.substr(0, 600);
  // 11.25 is the amount of record 9 (9 * 1.25), and the date below is that of record 14.
  EXPECT_NE(out.find("BETRAG (Real) = 11.25"), std::string::npos);
  EXPECT_NE(out.find("GEB (Date) = 2024/06/15"), std::string::npos);
  EXPECT_EQ(out.find("Müller 10\n"), std::string::npos) << "a packed record is gone";
  size_t features = 0;
  // The step by one after each match is needed, or find would return the same position forever.
  for (size_t at = 0; (at = out.find("OGRFeature(", at)) != std::string::npos; ++at) ++features;
  EXPECT_EQ(features, 45u);
}

TEST(Interchange, SampleTablesFromOtherToolsOpen) {
  Dir d;
  // Works on copies, as closing a table writes its header.
  for (const char* f : {"KUNDEN.DBF", "KUNDEN.DBT", "ORTE.DBF"})
    write_bytes(d.file(f), read_bytes(kFixtures + "/" + f));
  // Made by ogr2ogr.
  std::vector<std::string> orte = engine_view(d / "ORTE", false);
  EXPECT_EQ(orte, (std::vector<std::string>{"Abel|Bonn|1", "Zander|Aachen|2", "Meier|Köln|3"}));
  // Made by python3-dbf, with memos: the engine reads the same as dbfread.
  std::vector<std::string> kunden = engine_view(d / "KUNDEN", true);
  ASSERT_EQ(kunden.size(), 200u);
  EXPECT_EQ(kunden[1].substr(0, 21), "Abel 037|Bonn|2|12.25");
  if (run_shell("/usr/bin/python3 -c 'import dbfread' 2>&1").empty()) {
    EXPECT_EQ(lines(dbfread_view(d.file("KUNDEN.DBF"))), kunden);
  }
}

// Every record found through each index by its key, moves in key order, and an append that
// every index follows.
void check_foreign_indexes(const Dir& d, const std::string& table, const std::vector<std::string>& files) {
  Table t;
  open_work(t, d / table);
  Text list;
  // The names go in without an extension, since the engine adds .NDX itself, and are separated by
  // blanks.
  for (const std::string& f : files) list = list + d / f + Text(" ");
  db_clear();
  ASSERT_TRUE(open_index_list(t, list)) << db_error().detail.str();
  ASSERT_EQ(t.indexes.size(), files.size());
  for (int32_t i = 1; i <= t.record_count; ++i) {
    std::vector<uint8_t> r(t.record_length);
    // Reads into a local buffer, so the search for each key does not depend on the current record
    // or on moves through the index.
    ASSERT_TRUE(read_record(t, i, r.data()));
    for (size_t k = 0; k < files.size(); ++k) {
      NdxIndex& idx = t.indexes[k]->file;
      uint8_t key[120];
      // The key is built as for a write: the index's terms pick the text from the record, and
      // record_key turns it into the stored form, numeric or character.
      idx.record_key(key_text(t.fields, t.indexes[k]->terms, r.data()), key);
      EXPECT_TRUE(idx.find_entry(i, key)) << "record " << i << " in " << files[k];
    }
  }
  std::vector<std::string> keys;
  // Moves follow the first index in the list. Its terms count fields from 0, get_field from 1,
  // hence the + 1.
  for (go_to(t, kFirst); !t.end_reached; go_to(t, kNext))
    keys.push_back(get_field(t, t.indexes[0]->terms[0].field + 1).str());
  ASSERT_EQ(keys.size(), static_cast<size_t>(t.record_count));
  // Only character keys are compared as text, because the text order of numbers need not be their
  // numeric order.
  if (!t.indexes[0]->file.numeric()) {
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  }
  // Taken before the append, which raises record_count. It is both the new record's number and the
  // entry count expected in every index.
  int32_t n = t.record_count + 1;
  // Values meant to sort before the samples' own, so that the first move at the end lands on the
  // new record whichever index is in control.
  put_field(t, Text("NAME"), "Aaron");
  put_field(t, Text("NR"), "0");
  put_field(t, Text("GEB"), "18000101");
  ASSERT_TRUE(append_record(t));
  for (const std::string& f : files) {
    IndexDump x = dump_index(d.file(f + ".NDX"));
    EXPECT_EQ(x.error, "") << f;
    EXPECT_EQ(x.entries.size(), static_cast<size_t>(n)) << f;
  }
  go_to(t, kFirst);
  EXPECT_EQ(t.current, n);
}

TEST(Interchange, SampleIndexesFromOtherToolsSearchAndFollowWrites) {
  Dir d;
  for (const char* f : {"KUNDEN.DBF", "KUNDEN.DBT", "KNR.NDX", "KLEIN.DBF", "KLNAME.NDX", "KLGEB.NDX"})
    write_bytes(d.file(f), read_bytes(kFixtures + "/" + f));
  {
    SCOPED_TRACE("numeric index over 200 records");
    check_foreign_indexes(d, "KUNDEN", {"KNR"});
  }
  {
    SCOPED_TRACE("character indexes, the date one keyed as text");
    check_foreign_indexes(d, "KLEIN", {"KLNAME", "KLGEB"});
  }
}

}  // namespace
}  // namespace zintar::data::tables::test
