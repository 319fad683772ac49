// Programs that use the table functions and commands, run end to end: what they show, and
// the files they leave.
#include <gtest/gtest.h>

#include "data/tables/dbf_format.h"
#include "tests/support/run.h"
#include "tests/tables/table_test_support.h"

namespace zintar::data::tables::test {
namespace {

using zintar::test::RunOptions;
using zintar::test::RunResult;

// A record takes 33 bytes, the deletion flag and 10 + 8 + 4 + 10 for the fields; the header takes
// 32 + 4 * 32 + 1 = 161. The tests below expect both numbers in %RECLEN and %HEADERLEN, so a
// change to a field here changes them too.
const char* kDefinition = "NAME;C;10;0\r\nORT;C;8;0\r\nNR;N;4;0\r\nNOTIZ;M;10;0\r\n";

// Runs a listing in a fresh directory that holds KUNDEN.DEF; the message boxes it showed,
// each as "caption = text".
struct Outcome {
  RunResult r;
  std::vector<std::string> boxes;
  // Kept so that a test can read the table and index files after the program has ended.
  std::string dir;
};
Outcome run(const std::string& listing) {
  Outcome out;
  RunOptions o;
  o.work_dir = zintar::test::make_temp_dir("tablang");
  out.dir = o.work_dir;
  // Has to be there before the listing runs, since CREATETABLE reads it from the work directory.
  zintar::test::write_file(o.work_dir + "/KUNDEN.DEF", kDefinition);
  out.r = zintar::test::run_listing(listing, o);
  for (const std::string& l : out.r.of_type("msgbox")) {
    // Cuts a string value out of the raw event line without a JSON parser. The value ends at the
    // next quote, so a text with an escaped quote would come out shortened; an absent key gives an
    // empty string.
    auto field = [&](const std::string& key) {
      size_t a = l.find("\"" + key + "\":\"");
      if (a == std::string::npos) return std::string();
      // Skips the key, its two quotes, the colon and the opening quote of the value: key.size() +
      // 4 characters.
      a += key.size() + 4;
      return l.substr(a, l.find('"', a) - a);
    };
    out.boxes.push_back(field("caption") + " = " + field("text"));
  }
  return out;
}

// A program that fills KUNDEN with four records.
const std::string kFill = R"(DECLARE N&,S$
CREATETABLE "KUNDEN.DEF">"KUNDEN"
LET N&=@DBOPEN(#1,"KUNDEN")
LET N&=@DBSET("NAME","Müller")
LET N&=@DBSET("ORT","Köln")
LET N&=@DBAPPEND()
LET N&=@DBSET("NAME","Abel")
LET N&=@DBSET("ORT","Bonn")
LET N&=@DBAPPEND()
LET N&=@DBSET("NAME","Zander")
LET N&=@DBSET("ORT","Aachen")
LET N&=@DBAPPEND()
LET N&=@DBSETN(1,"Meier")
LET N&=@DBSETN(2,"Köln")
LET N&=@DBAPPEND()
)";

TEST(TableLanguage, TableNumbers) {
  struct Case {
    const char* line;
    const char* box;
  };
  // Slots 0 and 9 are out of range, while 4 is a valid number with nothing opened in it. Blanks
  // around the number are accepted, so the last case gets as far as the missing file.
  const Case cases[] = {
      {"LET N&=@DBOPEN(5,\"KUNDEN\")", "Tabellenkennung erwartet! = Zeile      3 !"},
      {"LET N&=@DBOPEN(#9,\"KUNDEN\")", "Tabellennummer nicht im erlaubten Bereich! = Zeile      3 !"},
      {"LET N&=@DBSELECT(#4)", "Tabellennummer noch nicht vergeben! = Zeile      3 !"},
      {"LET N&=@DBCLOSE(#0)", "Tabellennummer nicht im erlaubten Bereich! = Zeile      3 !"},
      {"LET N&=@DBOPEN(#  3 ,\"NICHTDA\")", "Dateiname fehlerhaft: NICHTDA.DBF = Zeile      3 !"},
  };
  for (const Case& c : cases) {
    Outcome r = run(std::string("DECLARE N&\nCREATETABLE \"KUNDEN.DEF\">\"KUNDEN\"\n") + c.line + "\nMSGBOX \"weiter\",\"x\",0\n");
    // One box exactly: these errors end the program, so "weiter" is not shown, yet the exit code
    // stays 0. The statement under test is the third line of the listing, hence "Zeile 3".
    EXPECT_EQ(r.boxes, std::vector<std::string>{c.box}) << c.line;
    EXPECT_EQ(r.r.exit_code, 0);
  }
  // A slot is used after close: select gives its record count.
  Outcome r = run(kFill + "LET N&=@DBCLOSE(#1)\nLET N&=@DBSELECT(#1)\nLET S$=N&\nMSGBOX S$,\"n\",0\n");
  EXPECT_EQ(r.boxes, std::vector<std::string>{"n = 4"});
}

TEST(TableLanguage, MovesFieldsAndSystemVariables) {
  Outcome r = run(kFill + R"(LET N&=@DBGO("top")
LET S$=N&,@DBFIELD$("name");"|"
MSGBOX S$,"top",0
LET N&=@DBGO(">")
LET N&=@DBGO("Next")
LET S$=N&,%RECNO
MSGBOX S$,"next",0
LET N&=@DBGO(">|")
LET N&=@DBGO("NEXT")
LET S$=N&,%EOT,&RECCOUNT,%HEADERLEN,%RECLEN,%FIELDCOUNT
MSGBOX S$,"end",0
LET S$=@DBFIELDN$(2);"|",$FIELDTYPE,%FIELDLEN,%FIELDNO,$FIELDNAME,%FIELDDEC
MSGBOX S$,"field",0
LET N&=@DBGO(2)
LET N&=@DBDELETE()
LET S$=N&,%DELETED
MSGBOX S$,"deleted",0
LET N&=@DBRECALL()
LET S$=%DELETED
MSGBOX S$,"recalled",0
LET N&=@DBLOCATE("ORT","öln")
LET S$=N&
MSGBOX S$,"locate",0
LET N&=@DBGO("NEXT")
LET N&=@DBLOCATE("ORT","öln")
LET S$=N&
MSGBOX S$,"locate again",0
LET N&=@DBLOCATE("ORT","")
LET S$=N&,%EOT
MSGBOX S$,"locate nothing",0
)");
  // A step past the last record still returns 4 and sets %EOT. The field variables describe the
  // field that @DBFIELDN$ has just read in the same expression. @DBLOCATE matches inside the text
  // and starts at the current record without wrapping: from record 2 it finds 4, and from 4 it
  // finds 4 again, not record 1, which also holds Köln.
  EXPECT_EQ(r.boxes, (std::vector<std::string>{
                         "top = 1 Müller    |",
                         "next = 3 3",
                         "end = 4 1 4 161 33 4",
                         "field = Köln    | C 8 2 ORT 0",
                         "deleted = 2 1",
                         "recalled = 0",
                         "locate = 4",
                         "locate again = 4",
                         "locate nothing = 0 1",
                     }));
}

TEST(TableLanguage, IndexSeekWriteAndPack) {
  Outcome r = run(kFill + R"(INDEX "NAME+ORT">"KUNDEN"
LET S$=%RECNO,@DBFIELD$("NAME")
MSGBOX S$,"index first",0
LET N&=@DBSEEK("Zander",0)
LET S$=N&
MSGBOX S$,"seek",0
LET N&=@DBSEEK("M",0)
LET S$=N&
MSGBOX S$,"partial",0
LET N&=@DBSEEK("M",1)
LET S$=N&,%RECNO
MSGBOX S$,"exact",0
LET N&=@DBSET("NAME","Aal")
LET N&=@DBWRITE(0)
LET N&=@DBGO("TOP")
LET S$=N&,@DBFIELD$("NAME")
MSGBOX S$,"rewritten",0
LET N&=@DBINDEX("KUNDEN")
LET N&=@DBGO("NEXT")
LET S$=N&
MSGBOX S$,"first after set index",0
LET N&=@DBGO(3)
LET N&=@DBDELETE()
LET N&=@DBPACK()
LET S$=N&
MSGBOX S$,"packed",0
LET N&=@DBGO("BOTTOM")
LET S$=N&,@DBFIELD$("NAME")
MSGBOX S$,"bottom",0
LET N&=@DBWRITE(99)
LET S$=N&,&RECCOUNT
MSGBOX S$,"appended",0
)");
  // The exact seek for "M" fails with 0 but leaves record 4 current, so the write that follows
  // turns Meier into Aal and moves its key to the front. Packing away record 3 makes Aal record 3;
  // in index order the last is then Müller, record 1. Writing to record 99, past the end, appends
  // record 4.
  EXPECT_EQ(r.boxes, (std::vector<std::string>{
                         "index first = 2 Abel      ",
                         "seek = 3",
                         "partial = 4",
                         "exact = 0 4",
                         "rewritten = 4 Aal       ",
                         "first after set index = 4",
                         "packed = 3",
                         "bottom = 1 Müller    ",
                         "appended = 4 4",
                     }));
  IndexDump x = dump_index(r.dir + "/KUNDEN.NDX");
  EXPECT_EQ(x.error, "");
  // NAME and ORT at full width, 10 + 8.
  EXPECT_EQ(x.key_length, 18);
  EXPECT_EQ(x.entries.size(), 4u) << "the index was kept through pack and the last write";
}

TEST(TableLanguage, LocateFollowsTheIndexToTheEnd) {
  // In index order (Abel, Meier, Müller, Zander) from the top; a field that does not exist
  // matches nowhere, so the search runs to the end, silently.
  Outcome r = run(kFill + R"(INDEX "NAME">"KN"
LET N&=@DBLOCATE("ORT","köln")
LET S$=N&
MSGBOX S$,"found",0
LET N&=@DBGO("TOP")
LET N&=@DBLOCATE("WOHNORT","x")
LET S$=N&,%EOT,%RECNO
MSGBOX S$,"no field",0
)");
  // File order would have found record 1 first; by name, Meier (4) comes before Müller (1). The
  // match ignores case. The failed search stops on Zander, record 3, the last in the index.
  EXPECT_EQ(r.boxes, (std::vector<std::string>{"found = 4", "no field = 0 1 3"}));
}

TEST(TableLanguage, WarningsAndTheirMessages) {
  Outcome r = run(kFill + R"(LET N&=@DBSET("XY","1")
LET N&=@DBGO(1)
LET S$=@DBFIELDN$(7)
LET N&=@DBGO(9)
LET S$="weiter"
MSGBOX S$,"w",0
INDEX "NAME+WOHNORT">"X"
CREATETABLE "KUNDEN">"KUNDEN.DEF"
)");
  EXPECT_EQ(r.boxes, (std::vector<std::string>{
                         "Feld zum Schreiben nicht gefunden: XY = Zeile     16 !",
                         "Feldnummer beim Lesen nicht gefunden: 7 = Zeile     18 !",
                         "Datenbankfehler 100: Datensatz 9 nicht in der Datei KUNDEN.DBF = Zeile     19 !",
                         "w = weiter",
                         "Formel nicht in Ordnung: NAME+WOHNORT = Zeile     22 !",
                         "Datei nicht gefunden: KUNDEN = Zeile     23 !",
                     }));
}

TEST(TableLanguage, NothingOpenYet) {
  Outcome r = run(R"(DECLARE N&,S$
LET N&=@DBGO("NEXT")
LET S$=N&,%EOT,&RECCOUNT,%RECLEN
MSGBOX S$,"t0",0
LET S$=@DBFIELDN$(1)
LET S$=@DBFIELD$("NAME")
LET N&=@DBAPPEND()
)");
  // Moving without a table is silent and gives 0 with %EOT set; reading a field or appending shows
  // a message, and the program carries on after the field reads.
  EXPECT_EQ(r.boxes, (std::vector<std::string>{
                         "t0 = 0 1 0 0",
                         "Feldnummer beim Lesen nicht gefunden: 1 = Zeile      5 !",
                         "Feld beim Lesen nicht gefunden: NAME = Zeile      6 !",
                         "Datenbankfehler 103! = Zeile      7 !",
                     }));
}

TEST(TableLanguage, ProgramEndAndSlotReuseCloseTables) {
  // No close: the end of the program writes the header; reopening slot 1 closes its table.
  Outcome r = run(kFill + R"(LET N&=@DBOPEN(#1,"KUNDEN")
LET N&=@DBAPPEND()
END
)");
  std::string f = read_bytes(r.dir + "/KUNDEN.DBF");
  // The header fields are read through a raw pointer below, so a missing or cut file must stop the
  // test here.
  ASSERT_GT(f.size(), 32u);
  const auto* p = reinterpret_cast<const uint8_t*>(f.data());
  // Four records from kFill and the one appended after reopening: the count is 5 only if the first
  // four survived the implicit close.
  EXPECT_EQ(get32(p + 4), 5u);
  // Header, five records and the end mark: 161 + 5 * 33 + 1 = 327 bytes.
  EXPECT_EQ(f.size(), static_cast<size_t>(get16(p + 8) + 5 * get16(p + 10) + 1));
  EXPECT_EQ(static_cast<uint8_t>(f.back()), 0x1A);
  uint8_t now[3];
  today(now);
  // Bytes 1 to 3 of the header hold the date of the last change.
  EXPECT_EQ(std::vector<uint8_t>(p + 1, p + 4), std::vector<uint8_t>(now, now + 3));
}

}  // namespace
}  // namespace zintar::data::tables::test
