// Programs run end to end against real drivers through unixODBC: every case runs against an
// SQLite file and against a PostgreSQL server (skipped, with the reason, when the server
// cannot be reached). Listings name the connection @CONNECT@ and their tables @T@ (a name
// of their own per run, so that runs in parallel do not meet in the server's database).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/host/transcript.h"
#include "platform/odbc/driver_manager.h"
#include "tests/support/run.h"

namespace zintar::test {
namespace {

namespace po = platform::odbc;

// The server flag also picks the connection text and the SQL spellings that differ between the two
// databases.
struct Backend {
  const char* name;
  bool server;  // needs a reachable server
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const Backend& b, std::ostream* os) { *os << b.name; }

// The PostgreSQL server of scripts/start_postgres.sh, or the one ZINTAR_TEST_PG names (an
// ODBC connection text).
std::string pg_connection() {
  const char* env = std::getenv("ZINTAR_TEST_PG");
  // A variable that is set but empty counts as unset.
  if (env && *env) return env;
  return "DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=5432;Database=zintar_test;"
         "Uid=zintar;Pwd=zintar";
}

// Empty when the server answers, else why not.
const std::string& pg_unreachable() {
  // The static makes the probe run once per process; later calls return the same reason, so an
  // unreachable server costs one connection attempt and not one per test.
  static const std::string why = [] {
    po::DriverManager dm;
    // This return comes before a handle is allocated, so there is nothing to free on this path.
    if (dm.load({}, "libodbc.so.2") != po::LoadResult::kLoaded) return std::string("no libodbc.so.2");
    po::SqlHandle env = nullptr, dbc = nullptr;
    dm.alloc_env(&env);
    dm.alloc_connect(env, &dbc);
    std::string out, reason;
    po::SqlReturn r = dm.driver_connect(dbc, pg_connection(), po::kDriverNoPrompt, &out);
    if (po::succeeded(r)) {
      dm.disconnect(dbc);
    } else {
      po::Diagnostic d;
      // The diagnostic belongs to the connection handle and must be read before that handle is
      // freed.
      dm.error(env, dbc, nullptr, &d);
      reason = "PostgreSQL not reachable (" + d.state + " " + d.message +
               "); scripts/start_postgres.sh starts a server for the tests";
    }
    // ODBC wants this order: disconnect, then free the connection, then the environment it was
    // allocated from.
    dm.free_connect(dbc);
    dm.free_env(env);
    return reason;
  }();
  return why;
}

// A connection text in a listing: braces are written as escapes there.
std::string listing_text(const std::string& s) {
  // The result is built in a second string, so the braces of an escape are not escaped again:
  // "{X}" becomes "{7B}X{7D}".
  std::string out;
  for (char c : s) {
    if (c == '{') out += "{7B}";
    else if (c == '}') out += "{7D}";
    else out += c;
  }
  return out;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text
// does not loop. The searched text must not be empty, because it would then be found at every
// position without end.
void replace_all(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

// Builds the complete transcript line of a box, so a comparison covers the order of the keys, the
// style and the answer as well as the texts.
std::string msgbox(const std::string& caption, const std::string& text, int style = 0) {
  return "{\"type\":\"msgbox\",\"caption\":" + platform::json_quote(caption) +
         ",\"text\":" + platform::json_quote(text) + ",\"style\":" + std::to_string(style) +
         ",\"answer\":1}";
}

// Empty lines at the end are dropped, so the unused rows of a text grid do not matter; empty lines
// in between stay and are part of what the cases compare.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

// A case passes its statements to run() and then checks the result through boxes(), grid() and
// result_file(), which read the transcript, the dumped window text and the file SQL.DAT.
class OdbcEndToEnd : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam().server && !pg_unreachable().empty()) GTEST_SKIP() << pg_unreachable();
    // The process number separates parallel runs and the counter separates the cases of one
    // process, giving names such as zt4711_1 and zt4711_2.
    static int serial = 0;
    table_ = "zt" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
  }

  std::string connection() const {
    // The SQLite file name is relative, so it lies in the program's current directory, and run()
    // makes a new one for each listing.
    return GetParam().server ? pg_connection() : "DRIVER=SQLite3;Database=TEST.DB";
  }

  // Runs a listing after connecting (a message box "connect" with 1 first), with its table
  // dropped before and after, and the text grid dumped.
  RunResult run(const std::string& body) {
    std::string listing = "DECLARE C%,N%,R&,S$\n"
                          "LET C%=@SQLCONNECT(\"@CONNECT@\")\n"
                          "LET S$=C%\n"
                          "MSGBOX S$,\"connect\",0\n"
                          "SQL \"DROP TABLE IF EXISTS @T@\",9\n" +
                          body + "SQL \"DROP TABLE IF EXISTS @T@\",9\nSQLCLOSE\n";
    // The placeholders are replaced after the body has been joined in, so a body can use @T@ too.
    // Just the connection text goes through listing_text; escapes in a body are left as written.
    replace_all(listing, "@CONNECT@", listing_text(connection()));
    replace_all(listing, "@T@", table_);
    RunOptions opt;
    opt.work_dir = make_temp_dir("odbc");
    opt.runtime_args = {"--dump-text", opt.work_dir + "/.grid"};
    RunResult r = run_listing(listing, opt);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    return r;
  }

  // The message boxes after the connect box, which must say 1.
  static std::vector<std::string> boxes(const RunResult& r) {
    // The early return keeps front() and erase() away from an empty vector when the program showed
    // no box; the failed expectation has been recorded by then.
    std::vector<std::string> b = r.of_type("msgbox");
    EXPECT_FALSE(b.empty());
    if (b.empty()) return b;
    EXPECT_EQ(b.front(), msgbox("connect", "1"));
    b.erase(b.begin());
    return b;
  }
  static std::vector<std::string> grid(const RunResult& r) { return lines_of(read_file(r.work_dir + "/.grid")); }
  static std::string result_file(const RunResult& r) { return read_file(r.work_dir + "/SQL.DAT"); }

  // Set in SetUp and put in place of @T@ by run().
  std::string table_;
};

// Creates the table of most cases: three people, one without a town.
const char* const kPeople =
    "SQL \"CREATE TABLE @T@ (id INTEGER, name VARCHAR(12), town VARCHAR(8))\",0\n"
    "SQL \"INSERT INTO @T@ VALUES (1,'Müller','Köln')\",0\n"
    "SQL \"INSERT INTO @T@ VALUES (2,'Straße','Ulm')\",0\n"
    "SQL \"INSERT INTO @T@ VALUES (3,'Ärger',NULL)\",0\n";

TEST_P(OdbcEndToEnd, WindowShowsCountsAndTheResultSet) {
  // The three inserts count 1 each, the update meets ids 1 and 2, and the delete meets none.
  RunResult r = run(std::string(kPeople) +
                    "SQL \"UPDATE @T@ SET town='Bonn' WHERE id<3\",0\n"
                    "LET R&=&SQLROWS\nLET S$=R&\nMSGBOX S$,\"update\",0\n"
                    "SQL \"DELETE FROM @T@ WHERE id=99\",0\n"
                    "LET R&=&SQLROWS\nLET S$=R&\nMSGBOX S$,\"delete none\",0\n"
                    "SQL \"SELECT id, name, town FROM @T@ ORDER BY id\",0\n"
                    "LET R&=&SQLROWS\nLET S$=R&\nMSGBOX S$,\"select\",0\n");
  EXPECT_EQ(boxes(r), (std::vector<std::string>{msgbox("update", "2"), msgbox("delete none", "0"),
                                                msgbox("select", "3")}));
  // A statement that changes no row reports the same line as CREATE TABLE, not a count of 0.
  // Values are padded to the column width, here 11, 12 and 8 characters, with a separator after
  // each.
  EXPECT_EQ(grid(r), (std::vector<std::string>{
                         "Operation erfolgreich!",
                         "",
                         "1 Sätze bearbeitet!",
                         "",
                         "1 Sätze bearbeitet!",
                         "",
                         "1 Sätze bearbeitet!",
                         "",
                         "2 Sätze bearbeitet!",
                         "",
                         "Operation erfolgreich!",
                         "",
                         "id         |name        |town    |",
                         "----------------------------------",
                         "1          |Müller      |Bonn    |",
                         "2          |Straße      |Bonn    |",
                         "3          |Ärger       |NULL    |",
                     }));
}

TEST_P(OdbcEndToEnd, ElementListTakesTheLinesWithTheNullText) {
  // Header and rule take indexes 0 and 1 and the three rows 2 to 4, so the last index is 4. The
  // second SELECT appends to the list: its header is 5, its rule 6 and its one row 7.
  RunResult r = run(std::string(kPeople) +
                    "SQLNULL \"(leer)\"\n"
                    "SQLSEP \";\"\n"
                    "SQL \"SELECT name, town FROM @T@ ORDER BY id\",1\n"
                    "LET N%=%LISTLAST\nLET S$=N%\nMSGBOX S$,\"last\",0\n"
                    "LET S$=@LISTELEM$(0)\nMSGBOX S$,\"0\",0\n"
                    "LET S$=@LISTELEM$(1)\nMSGBOX S$,\"1\",0\n"
                    "LET S$=@LISTELEM$(4)\nMSGBOX S$,\"4\",0\n"
                    "SQL \"SELECT name FROM @T@ WHERE id=2\",1\n"
                    "LET S$=@LISTELEM$(7)\nMSGBOX S$,\"7\",0\n");
  EXPECT_EQ(boxes(r), (std::vector<std::string>{
                          msgbox("last", "4"),
                          msgbox("0", "name        ;town    ;"),
                          msgbox("1", "----------------------"),
                          msgbox("4", "Ärger       ;(leer)  ;"),
                          msgbox("7", "Straße      ;"),
                      }));
  // Nothing reached the window but the statements' own lines.
  for (const std::string& line : grid(r)) EXPECT_EQ(line.find("name"), std::string::npos) << line;
}

TEST_P(OdbcEndToEnd, ResultFileHoldsNamesAndValuesInCrLfLines) {
  RunResult r = run(std::string(kPeople) + "SQL \"SELECT id, name, town FROM @T@ ORDER BY id\",2\n");
  // The file holds Windows-1252 bytes, without padding and without a rule under the names. The
  // literal is split after \xDF because a hexadecimal escape would take the following "e" as
  // another digit.
  EXPECT_EQ(result_file(r),
            "id|name|town|\r\n1|M\xFCller|K\xF6ln|\r\n2|Stra\xDF" "e|Ulm|\r\n3|\xC4rger|NULL|\r\n");
}

TEST_P(OdbcEndToEnd, ResultFileWithDelimiterAndTheQuotingRule) {
  // Separator ";" and delimiter '"': every value enclosed, a delimiter inside doubled, a
  // line end inside a blank.
  RunResult r = run(
      "SQL \"CREATE TABLE @T@ (id INTEGER, t VARCHAR(20))\",9\n"
      "SQL \"INSERT INTO @T@ VALUES (1,'a;b')\",9\n"
      "LET S$=\"INSERT INTO @T@ VALUES (2,'say \";@CHR$(34);\"hi\";@CHR$(34);\"')\"\n"
      "SQL S$,9\n"
      "SQL \"INSERT INTO @T@ VALUES (3,NULL)\",9\n"
      "LET S$=\"INSERT INTO @T@ VALUES (4,'two\";@CHR$(13);@CHR$(10);\"lines')\"\n"
      "SQL S$,9\n"
      "LET S$=\";\";@CHR$(34)\n"
      "SQLSEP S$\n"
      "SQL \"SELECT id, t FROM @T@ ORDER BY id\",2\n");
  // SQLSEP got two characters, the separator and then the delimiter. The value say "hi" becomes
  // "say ""hi""", and the CR LF pair in row 4 becomes a single blank. The column names and the
  // NULL text are enclosed as well.
  EXPECT_EQ(result_file(r),
            "\"id\";\"t\";\r\n\"1\";\"a;b\";\r\n\"2\";\"say \"\"hi\"\"\";\r\n\"3\";\"NULL\";\r\n"
            "\"4\";\"two lines\";\r\n");
}

TEST_P(OdbcEndToEnd, SeparatorInAValueWithoutDelimiterIsEnclosed) {
  // No SQLSEP runs here, so the separator is the default "|". The value x|y would read as two
  // fields if it were not enclosed, while the plain name t stays bare.
  RunResult r = run(
      "SQL \"CREATE TABLE @T@ (t VARCHAR(20))\",9\n"
      "SQL \"INSERT INTO @T@ VALUES ('x|y')\",9\n"
      "SQL \"SELECT t FROM @T@\",2\n");
  EXPECT_EQ(result_file(r), "t|\r\n\"x|y\"|\r\n");
}

TEST_P(OdbcEndToEnd, CharactersOutsideTheCodePageComeBackAsQuestionMarks) {
  // U+03A9 (Omega) has no Windows-1252 code; U+20AC (euro) has 0x80.
  std::string chr = GetParam().server ? "chr" : "char";
  // The two databases name the function from code point to character differently. The statement
  // needs no table, so @T@ is not created.
  RunResult r = run("SQL \"SELECT 'Öl' || " + chr + "(937) || " + chr + "(8364) AS v\",2\n");
  EXPECT_EQ(result_file(r), "v|\r\n\xD6l?\x80|\r\n");
}

TEST_P(OdbcEndToEnd, StatementErrorShowsTheDriversMessage) {
  // The SELECT fails because run() has dropped the table and the CREATE comes after it. Four boxes
  // result: error, -1, error, 0.
  RunResult r = run(
      "SQL \"SELEKT 1\",0\n"
      "LET R&=&SQLROWS\nLET S$=R&\nMSGBOX S$,\"rows\",0\n"
      "SQL \"SELECT nosuchcolumn FROM @T@\",0\n"
      "SQL \"CREATE TABLE @T@ (id INTEGER)\",9\n"
      "LET R&=&SQLROWS\nLET S$=R&\nMSGBOX S$,\"after\",0\n");
  std::vector<std::string> b = boxes(r);
  // The checks below index up to 3, so a wrong count has to end the test here.
  ASSERT_EQ(b.size(), 4u) << r.transcript_text();
  // The driver's own words, without the components' bracketed prefixes.
  EXPECT_NE(b[0].find("\"caption\":\"ODBC-Fehler\""), std::string::npos) << b[0];
  EXPECT_NE(b[0].find("SELEKT"), std::string::npos) << b[0];
  // This looks at the whole box line, so a prefix in brackets anywhere in it fails the test.
  EXPECT_EQ(b[0].find('['), std::string::npos) << b[0];
  EXPECT_NE(b[0].find("\"style\":16"), std::string::npos) << b[0];
  EXPECT_EQ(b[1], msgbox("rows", "-1"));
  EXPECT_NE(b[2].find("ODBC-Fehler"), std::string::npos) << b[2];
  // The statements after an error run (their handles were freed).
  EXPECT_EQ(b[3], msgbox("after", "0"));
}

TEST_P(OdbcEndToEnd, FortyThousandRowsUpdatedCountWhole) {
  // 40000 does not fit a signed 16-bit number, where it would turn into 40000 - 65536 = -25536;
  // both the variable and the window line must show it whole.
  RunResult r = run(
      "SQL \"CREATE TABLE @T@ (x INTEGER)\",9\n"
      "SQL \"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<40000) "
      "INSERT INTO @T@ SELECT x FROM c\",9\n"
      "SQL \"UPDATE @T@ SET x=x+1\",0\n"
      "LET R&=&SQLROWS\nLET S$=R&\nMSGBOX S$,\"rows\",0\n");
  EXPECT_EQ(boxes(r), std::vector<std::string>{msgbox("rows", "40000")});
  std::vector<std::string> g = grid(r);
  ASSERT_FALSE(g.empty());
  // The update is the one statement with mode 0, so its line is the first in the window.
  EXPECT_EQ(g[0], "40000 Sätze bearbeitet!");
}

TEST_P(OdbcEndToEnd, MoreThanThirtyThreeColumns) {
  // Eight aliases of a table with five columns give 40 columns, and since the table has one row
  // the cross join has one row too.
  RunResult r = run(
      "SQL \"CREATE TABLE @T@ (a INTEGER, b INTEGER, c INTEGER, d INTEGER, e INTEGER)\",9\n"
      "SQL \"INSERT INTO @T@ VALUES (1,2,3,4,5)\",9\n"
      "SQL \"SELECT * FROM @T@ A,@T@ B,@T@ C,@T@ D,@T@ E,@T@ F,@T@ G,@T@ H\",2\n"
      "SQL \"SELECT * FROM @T@ A,@T@ B,@T@ C,@T@ D,@T@ E,@T@ F,@T@ G,@T@ H\",1\n"
      "LET N%=%LISTLAST\nLET S$=N%\nMSGBOX S$,\"last\",0\n"
      "LET S$=@LISTELEM$(2)\nMSGBOX S$,\"row\",0\n");
  std::string header, row;
  for (int i = 0; i < 8; ++i) {
    header += "a|b|c|d|e|";
    row += "1|2|3|4|5|";
  }
  EXPECT_EQ(result_file(r), header + "\r\n" + row + "\r\n");
  // The list line of 40 columns of width 11 is cut at 255 characters.
  std::string cell = "1          |";
  std::string line;
  // Forty cells of 12 characters make 480. The cut at 255 keeps 21 whole cells (252 characters)
  // and the first three of the next, "2" and two blanks.
  for (int i = 0; i < 8; ++i)
    for (char v : std::string("12345")) {
      std::string c = cell;
      c[0] = v;
      line += c;
    }
  EXPECT_EQ(boxes(r), (std::vector<std::string>{msgbox("last", "2"), msgbox("row", line.substr(0, 255))}));
}

TEST_P(OdbcEndToEnd, ValuesAsLongAsTheirWidthArriveWhole) {
  // The smallest BIGINT takes 20 characters with its sign and the date takes 10, so both fill
  // their columns completely and a buffer one character short would cut them.
  RunResult r = run(
      "SQL \"CREATE TABLE @T@ (b BIGINT, d DATE, ts TIMESTAMP)\",9\n"
      "SQL \"INSERT INTO @T@ VALUES (-9223372036854775808, '2024-12-31', '2024-12-31 23:59:58')\",9\n"
      "SQL \"SELECT b, d, ts FROM @T@\",2\n"
      "SQL \"SELECT b, d FROM @T@\",0\n");
  EXPECT_EQ(result_file(r), "b|d|ts|\r\n-9223372036854775808|2024-12-31|2024-12-31 23:59:58|\r\n");
  std::vector<std::string> g = grid(r);
  ASSERT_GE(g.size(), 3u);
  EXPECT_EQ(g[2], "-9223372036854775808|2024-12-31|");
}

TEST_P(OdbcEndToEnd, FullElementListDropsTheRestWithWarning507) {
  // Header, rule and 9,999 rows: the 10,001st line does not fit; the warning's OK goes on.
  RunResult r = run(
      "SQL \"WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<9999) SELECT x FROM c\",1\n"
      "LET N%=%LISTLAST\nLET S$=N%\nMSGBOX S$,\"last\",0\n"
      "LET S$=@LISTELEM$(9999)\nMSGBOX S$,\"9999\",0\n"
      "LET R&=&SQLROWS\nLET S$=R&\nMSGBOX S$,\"rows\",0\n");
  std::string warning = "{\"type\":\"msgbox\",\"caption\":\"Zu große Ergebnismenge!\",\"text\":\"Zeile      6 !\","
                        "\"style\":49,\"answer\":1}";
  // Index 2 holds x=1, so index 9999 holds x=9998, padded to 11 characters. The row x=9999 is
  // dropped from the list but still counted by &SQLROWS.
  std::string row = "9998" + std::string(7, ' ') + "|";
  EXPECT_EQ(boxes(r), (std::vector<std::string>{warning, msgbox("last", "9999"), msgbox("9999", row),
                                                msgbox("rows", "9999")}));
}

TEST_P(OdbcEndToEnd, ValuesLongerThanALineArriveWholeInTheFile) {
  // 300 characters exceed the 255 at which a list line is cut, so this shows that the file has no
  // such limit. SQLite's printf repeats the character as often as the precision says.
  std::string expr = GetParam().server ? "repeat('x',300)" : "printf('%.300c','x')";
  RunResult r = run("SQL \"SELECT " + expr + " AS v\",2\n");
  EXPECT_EQ(result_file(r), "v|\r\n" + std::string(300, 'x') + "|\r\n");
}

// Each case runs once per backend. The names become part of the test names, where GoogleTest
// accepts letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Drivers, OdbcEndToEnd,
                         ::testing::Values(Backend{"SQLite", false}, Backend{"PostgreSQL", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Without a driver or a connection ----

struct EnvVar {
  // setenv copies the value, so a temporary will do for it; the name is kept as a pointer and must
  // outlive the object.
  EnvVar(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
  // Ends the setting with the scope, so that later tests in this process do not see it.
  ~EnvVar() { ::unsetenv(name_); }
  const char* name_;
};

TEST(OdbcConnection, MissingDriverManagerIsMessage502) {
  EnvVar lib("ZINTAR_ODBC_LIBRARY", "libnosuchodbc.so.7");
  RunResult r = run_listing("DECLARE C%,S$\nLET C%=@SQLCONNECT(\"DRIVER=SQLite3;Database=X\")\n"
                            "MSGBOX \"nicht erreicht\",\"x\",0\n");
  // The second argument is the listing's line, here the @SQLCONNECT. The single box also shows
  // that the program ended there, before its own MSGBOX.
  EXPECT_EQ(r.of_type("msgbox"), std::vector<std::string>{error_box("ODBC.DLL nicht gefunden!", 2)});
}

TEST(OdbcConnection, AProgramsOwnDriverManagerIsFoundFirst) {
  // A file of that name in the current directory, the Windows directory or the system
  // directory is taken before the host's library; this one is no library, so the load fails
  // with message 501. (The runtime's C: drive is the run's .home/data/zintar/c.)
  for (const char* where : {"", ".home/data/zintar/c/WINDOWS/", ".home/data/zintar/c/WINDOWS/SYSTEM/"}) {
    // Each place gets a new folder, so a file left from the previous round cannot be the one that
    // is found.
    std::string dir = make_temp_dir("odbc");
    std::filesystem::create_directories(dir + "/" + where);
    write_file(dir + "/" + where + "libodbc.so.2", "not a library");
    RunOptions opt;
    opt.work_dir = dir;
    RunResult r = run_listing("DECLARE C%\nLET C%=@SQLCONNECT(\"DRIVER=SQLite3;Database=X\")\n", opt);
    EXPECT_EQ(r.of_type("msgbox"),
              std::vector<std::string>{error_box("Fehler bei der ODBC-Initialisierung!", 2)})
        << "in " << where;
  }
}

TEST(OdbcConnection, FailedConnectLeavesNothingConnected) {
  RunResult r = run_listing(
      "DECLARE C%,S$\n"
      "LET C%=@SQLCONNECT(\"DRIVER=NoSuchDriver;Database=X\")\n"
      "LET S$=C%\nMSGBOX S$,\"bad driver\",0\n"
      "LET C%=@SQLCONNECT(\"\")\n"
      "LET S$=C%\nMSGBOX S$,\"empty\",0\n"
      "SQL \"SELECT 1\",0\n");
  EXPECT_EQ(r.of_type("msgbox"),
            (std::vector<std::string>{msgbox("bad driver", "0"), msgbox("empty", "0"),
                                      error_box("ODBC ist nicht initialisiert!", 8)}));
}

TEST(OdbcConnection, DisconnectNeedsAConnection) {
  RunResult before = run_listing("SQLCLOSE\nMSGBOX \"nicht erreicht\",\"x\",0\n");
  EXPECT_EQ(before.of_type("msgbox"), std::vector<std::string>{error_box("ODBC ist nicht initialisiert!", 1)});
  RunResult twice = run_listing(
      "DECLARE C%\n"
      "LET C%=@SQLCONNECT(\"DRIVER=SQLite3;Database=A.DB\")\n"
      "SQLCLOSE\n"
      "SQLCLOSE\n");
  EXPECT_EQ(twice.of_type("msgbox"), std::vector<std::string>{error_box("ODBC ist nicht initialisiert!", 4)});
}

TEST(OdbcConnection, ASecondConnectReplacesTheFirst) {
  RunResult r = run_listing(
      "DECLARE C%,S$\n"
      "LET C%=@SQLCONNECT(\"DRIVER=SQLite3;Database=A.DB\")\n"
      "SQL \"CREATE TABLE a (x INTEGER)\",9\n"
      "LET C%=@SQLCONNECT(\"DRIVER=SQLite3;Database=B.DB\")\n"
      "SQL \"CREATE TABLE b (x INTEGER)\",9\n"
      "SQL \"SELECT name FROM sqlite_master\",2\n"
      "SQLCLOSE\n");
  EXPECT_EQ(r.of_type("msgbox"), std::vector<std::string>{});
  // sqlite_master lists the tables of the database that is open. Finding b alone means that the
  // second CREATE and the SELECT both went to B.DB.
  EXPECT_EQ(read_file(r.work_dir + "/SQL.DAT"), "name|\r\nb|\r\n");
}

TEST(OdbcConnection, ResultFileThatCannotBeMadeIsMessage506) {
  std::string dir = make_temp_dir("odbc");
  // A directory of that name keeps the file from being created whatever rights the test runs with,
  // which file permissions would not do for root.
  ASSERT_EQ(::mkdir((dir + "/SQL.DAT").c_str(), 0755), 0);
  RunOptions opt;
  opt.work_dir = dir;
  RunResult r = run_listing(
      "DECLARE C%\n"
      "LET C%=@SQLCONNECT(\"DRIVER=SQLite3;Database=A.DB\")\n"
      "SQL \"SELECT 1 AS x\",2\n", opt);
  EXPECT_EQ(r.of_type("msgbox"),
            std::vector<std::string>{error_box("Ergebnisdatei kann nicht geöffnet werden!", 3)});
}

TEST(OdbcConnection, WorkIsCommittedWhenTheConnectionDoesNotCommitItself) {
  // unixODBC's DMConnAttr switches auto-commit off (attribute 102, value 0); what each
  // statement changed must still be there after the disconnect.
  RunResult r = run_listing(
      "DECLARE C%,S$\n"
      "LET C%=@SQLCONNECT(\"DRIVER=SQLite3;Database=AC.DB;DMConnAttr=[102]=0\")\n"
      "SQL \"CREATE TABLE ac (x INTEGER)\",9\n"
      "SQL \"INSERT INTO ac VALUES (1)\",9\n"
      "SQL \"INSERT INTO ac VALUES (2)\",9\n"
      "SQL \"UPDATE ac SET x=x*10\",9\n"
      "SQLCLOSE\n"
      "LET C%=@SQLCONNECT(\"DRIVER=SQLite3;Database=AC.DB\")\n"
      "SQL \"SELECT x FROM ac ORDER BY x\",2\n");
  EXPECT_EQ(r.of_type("msgbox"), std::vector<std::string>{});
  // The values are read through a second connection that has the usual auto-commit. 10 and 20 show
  // that both inserts and the update on top of them were kept.
  EXPECT_EQ(read_file(r.work_dir + "/SQL.DAT"), "x|\r\n10|\r\n20|\r\n");
}

TEST(OdbcConnection, PostgreSQLThroughADataSource) {
  if (!pg_unreachable().empty()) GTEST_SKIP() << pg_unreachable();
  if (std::getenv("ZINTAR_TEST_PG")) GTEST_SKIP() << "the data source names the server of scripts/start_postgres.sh";
  // The data source holds all but the password, as README shows.
  std::string dir = make_temp_dir("odbc");
  // The password is left out here and comes from the listing's connection text, so the connect
  // needs both sources.
  write_file(dir + "/odbc.ini",
             "[Kunden]\nDriver = PostgreSQL Unicode\nServername = 127.0.0.1\nPort = 5432\n"
             "Database = zintar_test\nUsername = zintar\n");
  // unixODBC takes the path of the user's data source file from ODBCINI. The object has to live
  // until the listing has run.
  EnvVar ini("ODBCINI", (dir + "/odbc.ini").c_str());
  RunOptions opt;
  opt.work_dir = dir;
  RunResult r = run_listing(
      "DECLARE C%,S$\n"
      "LET C%=@SQLCONNECT(\"DSN=Kunden;Pwd=zintar\")\n"
      "LET S$=C%\nMSGBOX S$,\"dsn\",0\n"
      "SQL \"SELECT current_user AS u, 'Grüße' AS g\",2\n"
      "SQLCLOSE\n", opt);
  EXPECT_EQ(r.of_type("msgbox"), std::vector<std::string>{msgbox("dsn", "1")});
  // The listing names no user, so "zintar" in the first column must come from the data source. The
  // umlaut and the sharp s show that text is converted in both directions on this path too.
  EXPECT_EQ(read_file(dir + "/SQL.DAT"), "u|g|\r\nzintar|Gr\xFC\xDF" "e|\r\n");
}

}  // namespace
}  // namespace zintar::test
