// The data file: definition files, the header and field descriptors as written and read,
// moves, field access, writes, and the files of other origin that must be refused.
#include <gtest/gtest.h>

#include "core/text.h"
#include "data/tables/db_error.h"
#include "data/tables/dbf_format.h"
#include "data/tables/table_create.h"
#include "tests/tables/table_test_support.h"

namespace zintar::data::tables::test {
namespace {

// Writes small tables into a directory of their own and checks them from two sides: through the
// engine's calls, and through the bytes read back from the file. Where a message number matters,
// db_clear comes first, so that an earlier message cannot pass for the expected one. Most tests
// share this definition, whose first line also has blanks after the semicolons. Its fields add up
// to 12 + 10 + 6 + 9 + 8 = 45 bytes, so a record takes 46 with the deletion flag and the header
// takes 32 * 5 + 33 = 193.
const char* kKunden = "NAME; C; 12; 0\r\nORT;C;10;0\r\nNR;N;6;0\r\nBETRAG;N;9;2\r\nGEB;D;8;0\r\n";

TEST(DefinitionFile, FieldRulesAndErrors) {
  struct Case {
    const char* definition;
    int message;        // 0: accepted
    const char* detail; // the dB error detail
    const char* field;  // name type length decimals of the first field when accepted
  };
  // The accepted cases show what is corrected silently: type X becomes C, the types D, L and M get
  // the lengths 8, 1 and 10 whatever is given, and names are upper-cased (umlauts too) and cut to
  // ten characters. In the refused ones the detail quotes the offending value, or is "!" where a
  // part is missing. Each length of the last case is within range, but 17 * 255 = 4335 bytes is
  // too long for a record.
  const Case cases[] = {
      {"ART;X;12;0\r\n", 0, "", "ART C 12 0"},
      {"TAG;D;3;0\r\n", 0, "", "TAG D 8 0"},
      {"OK;L;9;0\r\n", 0, "", "OK L 1 0"},
      {"TEXT;m;1;5\r\n", 0, "", "TEXT M 10 0"},
      {"gr\xf6sse;n;5;2\r\n", 0, "", "GR\xd6SSE N 5 2"},
      {"EINSEHRLANGERNAME;C;5;0\r\n", 0, "", "EINSEHRLAN C 5 0"},
      {"NR;N;0;0\r\n", 603, ": 0", nullptr},
      {"NR;N;256;0\r\n", 603, ": 256", nullptr},
      {"NR;N;5;6\r\n", 604, ": 6", nullptr},
      {"NR;N;5\r\n", 604, "!", nullptr},
      {"Kunde;C;5;0\r\nKUNDE;C;6;0\r\n", 602, ": KUNDE", nullptr},
      {"NAME;C;5;0\r\n\r\nORT;C;5;0\r\n", 606, "!", nullptr},
      {"NAME C 5 0\r\n", 603, "!", nullptr},
      {"A;C;255;0\r\nB;C;255;0\r\nC;C;255;0\r\nD;C;255;0\r\nE;C;255;0\r\nF;C;255;0\r\nG;C;255;0\r\n"
       "H;C;255;0\r\nI;C;255;0\r\nJ;C;255;0\r\nK;C;255;0\r\nL;C;255;0\r\nM;C;255;0\r\nN;C;255;0\r\n"
       "O;C;255;0\r\nP;C;255;0\r\nQ;C;255;0\r\n",
       603, ": 255", nullptr},
  };
  for (const Case& c : cases) {
    // A new directory for each case: a T.DBF left by an accepted definition would otherwise break
    // the check that a refused one writes no file.
    Dir d;
    write_bytes(d.file("T.DEF"), c.definition);
    db_clear();
    bool ok = create_table(d / "T", d / "T.DEF");
    if (c.message == 0) {
      ASSERT_TRUE(ok) << c.definition << db_error().detail.str();
      Table tab;
      open_work(tab, d / "T");
      const Field& f = tab.fields[0];
      std::string got = f.name.str() + " " + char(f.type) + " " + std::to_string(f.length) + " " +
                        std::to_string(f.decimals);
      EXPECT_EQ(got, c.field) << c.definition;
    } else {
      EXPECT_FALSE(ok) << c.definition;
      EXPECT_EQ(db_error().number, c.message) << c.definition;
      EXPECT_EQ(db_error().detail.str(), c.detail) << c.definition;
      EXPECT_FALSE(file_service().exists(d / "T.DBF")) << "a bad definition writes no file: " << c.definition;
    }
  }
}

TEST(DefinitionFile, MissingFileIsMessage601AndWritesNothing) {
  Dir d;
  db_clear();
  EXPECT_FALSE(create_table(d / "KUNDEN", d / "NICHTDA.DEF"));
  EXPECT_EQ(db_error().number, 601);
  EXPECT_FALSE(file_service().exists(d / "KUNDEN.DBF"));
}

TEST(DataFile, NewTableLayout) {
  Dir d;
  make_table(d, "K", "NAME;C;12;0\r\nNR;N;6;0\r\nNOTIZ;M;10;0\r\n");
  std::string f = read_bytes(d.file("K.DBF"));
  // 32 bytes of header, three descriptors of 32, then the 0x0D that ends the descriptors and the
  // 0x1A that ends the file: 130 bytes.
  ASSERT_EQ(f.size(), 32u + 3 * 32 + 2);
  // In dBase III the version byte is 0x03, with the high bit added when the table has a memo file.
  EXPECT_EQ(static_cast<uint8_t>(f[0]), 0x83);
  EXPECT_EQ(get32(reinterpret_cast<const uint8_t*>(f.data()) + 4), 0u);
  // The header length counts the 0x0D, so the first record will start at offset 129, where the end
  // mark stands now.
  EXPECT_EQ(get16(reinterpret_cast<const uint8_t*>(f.data()) + 8), 32 * 3 + 33);
  // The leading 1 is the deletion flag in front of the fields.
  EXPECT_EQ(get16(reinterpret_cast<const uint8_t*>(f.data()) + 10), 1 + 12 + 6 + 10);
  // The length is given explicitly because a string built from the literal alone would stop at the
  // first zero byte.
  EXPECT_EQ(f.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(f[32 + 11], 'C');
  EXPECT_EQ(f.substr(32 + 12, 4), std::string(4, '\0')) << "offsets are not written";
  EXPECT_EQ(static_cast<uint8_t>(f[32 + 96]), 0x0D);
  EXPECT_EQ(static_cast<uint8_t>(f[32 + 97]), 0x1A);
  std::string m = read_bytes(d.file("K.DBT"));
  // One block of 512 bytes and the end mark. Block 0 is the header, so the next free block it
  // names is 1.
  ASSERT_EQ(m.size(), 513u);
  EXPECT_EQ(m[0], 1);
  EXPECT_EQ(static_cast<uint8_t>(m[512]), 0x1A);
}

TEST(DataFile, NameRule) {
  Text data, memo;
  table_file_names("ADRESSEN", data, memo);
  EXPECT_EQ(data.str() + " " + memo.str(), "ADRESSEN.DBF ADRESSEN.DBT");
  table_file_names("ADRESSEN.DAT", data, memo);
  EXPECT_EQ(data.str() + " " + memo.str(), "ADRESSEN.DAT ADRESSEN.DBT");
  // The dot in DATEN.V1 belongs to a directory, so the name still counts as one without an
  // extension.
  table_file_names("C:\\DATEN.V1\\KUNDEN", data, memo);
  EXPECT_EQ(data.str() + " " + memo.str(), "C:\\DATEN.V1\\KUNDEN.DBF C:\\DATEN.V1\\KUNDEN.DBT");
}

TEST(DataFile, UpdateDateKeepsTwoDigitYears) {
  // The year is counted from 1900 and shown modulo 100: 105 gives 05 and 126 gives 26.
  EXPECT_EQ(update_date_text(105, 3, 7).str(), "07.03.05");
  EXPECT_EQ(update_date_text(99, 12, 31).str(), "31.12.99");
  EXPECT_EQ(update_date_text(126, 1, 2).str(), "02.01.26");
}

TEST(DataFile, RecordCountOnDiskAfterEveryAppend) {
  Dir d;
  make_table(d, "K", kKunden);
  Table t;
  open_work(t, d / "K");
  for (int i = 1; i <= 3; ++i) {
    append(t, {"Name" + std::to_string(i), "Ort", std::to_string(i)});
    std::string f = read_bytes(d.file("K.DBF"));
    EXPECT_EQ(get32(reinterpret_cast<const uint8_t*>(f.data()) + 4), static_cast<uint32_t>(i));
    // With a 193-byte header and 46-byte records the first append gives 193 + 46 + 1 = 240 bytes.
    // The end mark is counted once, as each new record takes the place of the old mark.
    EXPECT_EQ(f.size(), static_cast<size_t>(t.header_length + i * t.record_length + 1));
    EXPECT_EQ(static_cast<uint8_t>(f.back()), 0x1A);
  }
}

// A table opened in two contexts (under two spellings of its name): what one writes, the
// other reads, although both keep the file's blocks in memory.
TEST(DataFile, TwoContextsOfOneFileReadEachOthersWrites) {
  Dir d;
  make_table(d, "K", kKunden);
  Table a, b;
  open_work(a, d / "K");
  for (int i = 1; i <= 3; ++i) append(a, {"Name" + std::to_string(i), "Ort", std::to_string(i)});
  // Lower case and an explicit extension must still lead to the same file as the first context's
  // name.
  open_work(b, d / "k.dbf");
  go_to(b, 2);
  EXPECT_EQ(field(b, "NAME"), "Name2");
  go_to(a, 2);
  put_field(a, 1, "Zwei");
  ASSERT_TRUE(write_record(a, 2));
  // Going to record 3 and back makes b load record 2 again. Without that the check would only see
  // the record buffer filled before a wrote.
  go_to(b, 3);
  go_to(b, 2);
  EXPECT_EQ(field(b, "NAME"), "Zwei");
  close_table(a);
  close_table(b);
}

TEST(DataFile, MovesFieldsAndWrites) {
  Dir d;
  make_table(d, "K", kKunden);
  Table t;
  open_work(t, d / "K");
  go_to(t, kFirst);
  EXPECT_TRUE(t.end_reached) << "an empty table: every move sets the end";
  go_to(t, kNext);
  EXPECT_TRUE(t.end_reached);
  EXPECT_EQ(t.current, 0);
  append(t, {"Abel", "Bonn", "1"});
  append(t, {"Berg", "Köln", "2"});
  append(t, {"Conrad", "Düren", "3"});

  go_to(t, kLast);
  go_to(t, kNext);
  EXPECT_TRUE(t.end_reached);
  EXPECT_EQ(t.current, 3);
  EXPECT_EQ(field(t, "NAME"), "Conrad") << "the last record stays in the buffer";
  // The two ends differ: a step past the last record sets end_reached, while a step back from the
  // first stays on record 1 without the flag.
  go_to(t, kFirst);
  go_to(t, kPrevious);
  EXPECT_FALSE(t.end_reached);
  EXPECT_EQ(t.current, 1);

  db_clear();
  // A move to a number that does not exist reports message 100 and leaves the current record as it
  // was.
  go_to(t, 7);
  EXPECT_EQ(db_error().number, 100);
  EXPECT_NE(db_error().detail.str().find("Datensatz 7 nicht in der Datei"), std::string::npos);
  EXPECT_EQ(t.current, 1);

  // Fields: full length, by name in any case, errors with the last-field values reset.
  db_clear();
  // The lookup ignores case and trailing blanks, and the value comes back padded to the full field
  // length of 12.
  EXPECT_EQ(get_field(t, Text("name ")).str(), "Abel        ");
  EXPECT_EQ(t.last.type.str(), "C");
  EXPECT_EQ(t.last.length, 12);
  EXPECT_EQ(t.last.number, 1);
  struct Bad {
    int number;
    const char* name;
    int message;
  };
  // Field numbers start at 1, so with five fields 0 and 6 lie just outside on either side. A null
  // name selects the lookup by number.
  for (Bad b : {Bad{0, nullptr, 613}, Bad{6, nullptr, 613}, Bad{0, "XY", 612}}) {
    db_clear();
    Text r = b.name ? get_field(t, Text(b.name)) : get_field(t, b.number);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(db_error().number, b.message);
    EXPECT_EQ(t.last.type.str(), " ");
    EXPECT_EQ(t.last.length, 0);
  }
  std::vector<uint8_t> before = t.record;
  db_clear();
  EXPECT_FALSE(put_field(t, Text("XY"), "zz"));
  EXPECT_EQ(db_error().number, 614);
  EXPECT_EQ(db_error().detail.str(), ": XY");
  db_clear();
  EXPECT_FALSE(put_field(t, 9, "zz"));
  EXPECT_EQ(db_error().number, 615);
  EXPECT_EQ(t.record, before) << "a failed put leaves the record buffer";

  put_field(t, Text("ORT"), "ABCDEFGHIJKLMN");
  EXPECT_EQ(get_field(t, Text("ORT")).str(), "ABCDEFGHIJ");
  // The shorter value must be padded with blanks, or the tail of the previous one (CDEFGHIJ) would
  // remain.
  put_field(t, Text("ORT"), "AB");
  EXPECT_EQ(get_field(t, Text("ORT")).str(), "AB        ");
  db_clear();
  ASSERT_TRUE(write_record(t, 0 + t.current));
  EXPECT_EQ(t.record_count, 3);
  // Record 99 is not written at its own offset, which would leave a gap: the record becomes number
  // 4, the next free one.
  ASSERT_TRUE(write_record(t, 99));
  EXPECT_EQ(t.record_count, 4) << "a number above the count appends";
  EXPECT_EQ(t.current, 4);

  EXPECT_TRUE(put_numeric_field(t, 4, 12.5));
  // Numbers are set right-aligned in the field's length with its decimals: four blanks and 12.50
  // fill the nine characters.
  EXPECT_EQ(get_field(t, 4).str(), "    12.50");
  EXPECT_DOUBLE_EQ(numeric_field_value(t, 4), 12.5);
  // put_field stores the text without checking it against the field type. The fault shows up when
  // the value is read as a number, which then yields 0 and message 620.
  put_field(t, 4, "zwölf");
  db_clear();
  EXPECT_EQ(numeric_field_value(t, 4), 0);
  EXPECT_EQ(db_error().number, 620);
  db_clear();
  EXPECT_FALSE(put_numeric_field(t, 6, 1));
  EXPECT_EQ(db_error().number, 627);
}

TEST(DataFile, DeleteRecallAndNoPhantomRecords) {
  Dir d;
  make_table(d, "K", kKunden);
  Table t;
  open_work(t, d / "K");
  db_clear();
  EXPECT_TRUE(delete_record(t));
  EXPECT_TRUE(recall_record(t));
  EXPECT_EQ(t.record_count, 0) << "delete and recall on an empty table append nothing";
  EXPECT_EQ(read_bytes(d.file("K.DBF")).size(), static_cast<size_t>(t.header_length + 1));
  append(t, {"Abel"});
  go_to(t, 1);
  ASSERT_TRUE(delete_record(t));
  EXPECT_TRUE(t.deleted);
  // The deletion flag is the first byte of a record, and record 1 begins directly at
  // header_length.
  EXPECT_EQ(read_bytes(d.file("K.DBF"))[t.header_length], '*');
  ASSERT_TRUE(recall_record(t));
  EXPECT_FALSE(t.deleted);
  EXPECT_EQ(read_bytes(d.file("K.DBF"))[t.header_length], ' ');
  EXPECT_EQ(t.record_count, 1);
}

TEST(DataFile, CloseWritesHeaderAndSlotReuseKeepsIt) {
  Dir d;
  make_table(d, "K", kKunden);
  std::string f = read_bytes(d.file("K.DBF"));
  f[1] = 80;  // an old date, so that the close can be seen to write today's
  write_bytes(d.file("K.DBF"), f);
  Table t;
  open_work(t, d / "K");
  // The date text is dd.mm.yy, so position 6 is where the year starts.
  EXPECT_EQ(t.update_date.str().substr(6), "80");
  append(t, {"Abel"});
  close_table(t);
  f = read_bytes(d.file("K.DBF"));
  uint8_t now[3];
  today(now);
  EXPECT_EQ(static_cast<uint8_t>(f[1]), now[0]);
  EXPECT_EQ(get32(reinterpret_cast<const uint8_t*>(f.data()) + 4), 1u);
  EXPECT_FALSE(t.name.empty()) << "a closed slot stays used";
  EXPECT_EQ(t.update_date.str().substr(6), "80") << "the update date stays the one read at open";
}

TEST(DataFile, DamagedFilesAreRefused) {
  Dir d;
  make_table(d, "K", kKunden);
  {
    Table t;
    open_work(t, d / "K");
    append(t, {"Abel"});
    append(t, {"Berg"});
    close_table(t);
  }
  const std::string good = read_bytes(d.file("K.DBF"));
  // Returns a copy of the intact file with some bytes overwritten, so that each case has a single
  // fault.
  auto with = [&](size_t at, std::initializer_list<uint8_t> bytes) {
    std::string f = good;
    size_t i = at;
    for (uint8_t b : bytes) f[i++] = static_cast<char>(b);
    return f;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The intact file has 193 + 2 * 46 + 1 = 286 bytes. A count of 3 would need 193 + 138 = 331. The
  // huge count has to be checked in more than 32 bits: 0x7FFFFFFF * 46 wraps to -46 there, and 193
  // - 46 = 147 would seem to fit the file.
  const Case cases[] = {
      {"dBase IV version byte", with(0, {0x8B})},
      {"header length past the end", with(8, {0xFF, 0x7F})},
      {"header length below one field", with(8, {33, 0})},
      {"record length that the fields do not add up to", with(10, {50, 0})},
      {"record count past the end", with(4, {3, 0, 0, 0})},
      {"huge record count", with(4, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"field of length 0", with(32 + 16, {0})},
      {"cut short", good.substr(0, 40)},
      {"empty", std::string()},
  };
  for (const Case& c : cases) {
    write_bytes(d.file("X.DBF"), c.bytes);
    Table t;
    db_clear();
    EXPECT_FALSE(open_table(t, d / "X")) << c.what;
    EXPECT_EQ(db_error().number, 157) << c.what;
    EXPECT_NE(db_error().detail.str().find(" ist keine dBase III-Datei"), std::string::npos) << c.what;
    // An empty name means the refused file has not taken the slot.
    EXPECT_TRUE(t.name.empty()) << c.what;
  }
  Table t;
  db_clear();
  // A file that is not there gets message 607, apart from the 157 for a file that cannot be used.
  EXPECT_FALSE(open_table(t, d / "NICHTDA"));
  EXPECT_EQ(db_error().number, 607);
}

TEST(DataFile, FailedWritesAreReportedAndLoseNothing) {
  Dir d;
  make_table(d, "K", kKunden);
  Table t;
  open_work(t, d / "K");
  append(t, {"Abel"});
  FaultyFiles faults;
  // Reopen through the faulty service.
  close_table(t);
  open_work(t, d / "K");
  for (auto fault : {FaultyFiles::Fault::ShortWrite, FaultyFiles::Fault::FailWrite}) {
    for (int at = 1; at <= 2; ++at) {  // the record, then the header
      // The fault is armed by absolute write number, so the writes made so far are added to reach
      // the first or second one from here.
      faults.arm(fault, faults.writes() + at);
      put_field(t, 1, "Berg");
      db_clear();
      EXPECT_FALSE(append_record(t));
      EXPECT_EQ(db_error().number, 101);
      // The count has to stay at 1 in memory and on disk even when the record itself was written
      // and only the header failed.
      EXPECT_EQ(t.record_count, 1);
      std::string f = read_bytes(d.file("K.DBF"));
      EXPECT_EQ(get32(reinterpret_cast<const uint8_t*>(f.data()) + 4), 1u);
    }
  }
  faults.arm(FaultyFiles::Fault::None, 0);
  // The retry has to become record 2: none of the four failed attempts with "Berg" may have used
  // up a number.
  put_field(t, 1, "Conrad");
  ASSERT_TRUE(append_record(t));
  close_table(t);
  open_work(t, d / "K");
  EXPECT_EQ(t.record_count, 2);
  go_to(t, 2);
  EXPECT_EQ(field(t, "NAME"), "Conrad");
}

}  // namespace
}  // namespace zintar::data::tables::test
