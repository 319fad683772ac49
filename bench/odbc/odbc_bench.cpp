// The runtime's ODBC output against the databases' own clients doing the same work in the
// same run, each a whole process per iteration:
//   Select100k: 100,000 rows of three columns into a file of lines with "|" after every
//     value: the runtime's SQL.DAT, sqlite3 -separator '|', psql -A -F '|' -t.
//   Insert10k: 10,000 INSERT statements, each committed on its own: a ZINTAR loop, a script
//     of 10,000 statements fed to sqlite3 and psql.
// Commits do not wait for the disk on either side (SQLite synchronous=OFF, PostgreSQL
// synchronous_commit=off): the machine's disk is shared, and its flushes would drown the
// difference between the clients; every statement is still its own transaction. The PostgreSQL cases need the server of
// scripts/start_postgres.sh (role zintar, database zintar_test on 127.0.0.1); they are
// skipped with the reason when psql cannot reach it.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/process.h"
#include "tools/asm/listing.h"

namespace {

namespace fs = std::filesystem;
namespace tools = zintar::tools;

constexpr int kSelectRows = 100000;
constexpr int kInserts = 10000;

const char* const kSqlite = "/usr/bin/sqlite3";
const char* const kPsql = "/usr/bin/psql";
const char* const kPgConnect =
    "DRIVER={7B}PostgreSQL Unicode{7D};Server=127.0.0.1;Port=5432;Database=zintar_test;Uid=zintar;Pwd=zintar";

fs::path work_dir() { return zintar::bench::scratch_dir("zintar-bench-odbc-"); }
using zintar::bench::read_file;
using zintar::bench::write_file;

// Runs argv in the work directory with standard input from `in` and standard output into
// `out`; returns the exit code, or -1.
int run(const std::vector<std::string>& argv, const fs::path& in = "/dev/null",
        const fs::path& out = "/dev/null") {
  return zintar::bench::run_process(argv, work_dir(), in, out, {{"PGPASSWORD", "zintar"}});
}

std::vector<std::string> psql_args(std::vector<std::string> more) {
  std::vector<std::string> a = {kPsql, "-X", "-q", "-h", "127.0.0.1", "-U", "zintar", "-d", "zintar_test",
                                "-v", "ON_ERROR_STOP=1"};
  a.insert(a.end(), more.begin(), more.end());
  return a;
}

// The rows both sides select: id, a name and an amount.
const char* const kSelect = "SELECT id, name, amount FROM zbench_rows ORDER BY id";

std::string fill_script(bool postgres) {
  std::string s = postgres ? "SET client_min_messages = warning;\n" : "";
  s += "DROP TABLE IF EXISTS zbench_rows;\n";
  s += "CREATE TABLE zbench_rows (id INTEGER, name VARCHAR(20), amount INTEGER);\n";
  s += "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM c WHERE x<" + std::to_string(kSelectRows) +
       ") INSERT INTO zbench_rows SELECT x, 'Kunde ' || x, x * 7 FROM c;\n";
  s += "DROP TABLE IF EXISTS zbench_ins;\nCREATE TABLE zbench_ins (id INTEGER, name VARCHAR(20));\n";
  return s;
}

fs::path sqlite_db() { return work_dir() / "bench.db"; }

// Makes both databases once; the reason when PostgreSQL cannot be used, else empty.
const std::string& prepare() {
  static const std::string pg_problem = [] {
    write_file(work_dir() / "fill_sqlite.sql", fill_script(false));
    run({kSqlite, sqlite_db().string()}, work_dir() / "fill_sqlite.sql");
    write_file(work_dir() / "fill_pg.sql", fill_script(true));
    if (::access(kPsql, X_OK) != 0) return std::string("psql is not installed");
    if (run(psql_args({"-f", (work_dir() / "fill_pg.sql").string()})) != 0)
      return std::string("the PostgreSQL server of scripts/start_postgres.sh is not reachable");
    return std::string();
  }();
  return pg_problem;
}

bool assemble_to(const std::string& listing, const fs::path& path, benchmark::State& state) {
  tools::ProgramFile p;
  tools::AsmError err;
  if (!tools::assemble(listing, "bench.zas", p, err)) {
    state.SkipWithError(err.text().c_str());
    return false;
  }
  std::vector<uint8_t> bytes = p.bytes();
  write_file(path, std::string(bytes.begin(), bytes.end()));
  return true;
}

std::string connect_text(bool postgres) {
  return postgres ? kPgConnect : "DRIVER=SQLite3;Database=" + sqlite_db().string();
}

// Times argv once per iteration; afterwards `check` must hold of the output file.
template <class Check>
void time_runs(benchmark::State& state, const std::vector<std::string>& argv, const fs::path& in,
               const fs::path& out, int rows, Check check) {
  if (::access(argv[0].c_str(), X_OK) != 0) {
    state.SkipWithError((argv[0] + " is not installed").c_str());
    return;
  }
  for (auto _ : state) {
    if (run(argv, in, out) != 0) {
      state.SkipWithError((argv[0] + " failed").c_str());
      return;
    }
  }
  std::string problem = check();
  if (!problem.empty()) state.SkipWithError(problem.c_str());
  state.counters["rows_per_s"] = benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}

// The selected file has a line per row and the last row's values.
std::string check_select(const fs::path& file, const std::string& last_line) {
  std::string text = read_file(file);
  if (text.find(last_line) == std::string::npos) return "the last row is missing from " + file.string();
  return std::string();
}

void select_zintar(benchmark::State& state, bool postgres) {
  const std::string& pg = prepare();
  if (postgres && !pg.empty()) return state.SkipWithError(pg.c_str());
  fs::path prog = work_dir() / "SELECT.ZIN";
  std::string listing = "DECLARE C%\nLET C%=@SQLCONNECT(\"" + connect_text(postgres) + "\")\n" +
                        "SQL \"" + kSelect + "\",2\nSQLCLOSE\n";
  if (!assemble_to(listing, prog, state)) return;
  fs::path file = work_dir() / "SQL.DAT";
  time_runs(state, {ZINTAR_EXE, "--headless", prog.string()}, "/dev/null", "/dev/null", kSelectRows,
            [&] { return check_select(file, "100000|Kunde 100000|700000|\r\n"); });
}

void BM_Select100k_Zintar_SQLite(benchmark::State& s) { select_zintar(s, false); }
void BM_Select100k_Zintar_PostgreSQL(benchmark::State& s) { select_zintar(s, true); }

void BM_Select100k_sqlite3(benchmark::State& state) {
  prepare();
  fs::path out = work_dir() / "sqlite3.out";
  time_runs(state, {kSqlite, "-separator", "|", sqlite_db().string(), std::string(kSelect)}, "/dev/null", out,
            kSelectRows, [&] { return check_select(out, "100000|Kunde 100000|700000\n"); });
}

void BM_Select100k_psql(benchmark::State& state) {
  const std::string& pg = prepare();
  if (!pg.empty()) return state.SkipWithError(pg.c_str());
  fs::path out = work_dir() / "psql.out";
  time_runs(state, psql_args({"-A", "-t", "-F", "|", "-c", kSelect}), "/dev/null", out, kSelectRows,
            [&] { return check_select(out, "100000|Kunde 100000|700000\n"); });
}

// ---- 10,000 inserts, each its own statement and commit ----

std::string insert_script(bool postgres) {
  std::string s = postgres ? "SET synchronous_commit = off;\n" : "PRAGMA synchronous=OFF;\n";
  s += "DELETE FROM zbench_ins;\n";
  for (int i = 1; i <= kInserts; ++i) s += "INSERT INTO zbench_ins VALUES (" + std::to_string(i) + ",'Name');\n";
  return s;
}

// The table holds the rows of the last run.
std::string check_inserts(bool postgres) {
  fs::path out = work_dir() / "count.out";
  std::string q = "SELECT COUNT(*) FROM zbench_ins";
  int rc = postgres ? run(psql_args({"-A", "-t", "-c", q}), "/dev/null", out)
                    : run({kSqlite, sqlite_db().string(), q}, "/dev/null", out);
  if (rc != 0 || read_file(out) != std::to_string(kInserts) + "\n") return "the table does not hold the rows: " + read_file(out);
  return std::string();
}

void insert_zintar(benchmark::State& state, bool postgres) {
  const std::string& pg = prepare();
  if (postgres && !pg.empty()) return state.SkipWithError(pg.c_str());
  fs::path prog = work_dir() / "INSERT.ZIN";
  std::string listing = "DECLARE C%,I&,S$\nLET C%=@SQLCONNECT(\"" + connect_text(postgres) + "\")\n";
  listing += postgres ? "SQL \"SET synchronous_commit = off\",9\n" : "SQL \"PRAGMA synchronous=OFF\",9\n";
  listing +=
      "SQL \"DELETE FROM zbench_ins\",9\n"
      "LET I&=1\n"
      "WHILE @LT(I&," + std::to_string(kInserts + 1) + ")\n"
      "  LET S$=\"INSERT INTO zbench_ins VALUES (\";I&;\",'Name')\"\n"
      "  SQL S$,9\n"
      "  LET I&=@ADD(I&,1)\n"
      "WEND\n"
      "SQLCLOSE\n";
  if (!assemble_to(listing, prog, state)) return;
  time_runs(state, {ZINTAR_EXE, "--headless", prog.string()}, "/dev/null", "/dev/null", kInserts,
            [&] { return check_inserts(postgres); });
}

void BM_Insert10k_Zintar_SQLite(benchmark::State& s) { insert_zintar(s, false); }
void BM_Insert10k_Zintar_PostgreSQL(benchmark::State& s) { insert_zintar(s, true); }

void BM_Insert10k_sqlite3(benchmark::State& state) {
  prepare();
  fs::path script = work_dir() / "insert_sqlite.sql";
  write_file(script, insert_script(false));
  time_runs(state, {kSqlite, sqlite_db().string()}, script, "/dev/null", kInserts,
            [&] { return check_inserts(false); });
}

void BM_Insert10k_psql(benchmark::State& state) {
  const std::string& pg = prepare();
  if (!pg.empty()) return state.SkipWithError(pg.c_str());
  fs::path script = work_dir() / "insert_pg.sql";
  write_file(script, insert_script(true));
  time_runs(state, psql_args({"-f", script.string()}), "/dev/null", "/dev/null", kInserts,
            [&] { return check_inserts(true); });
}

}  // namespace

BENCHMARK(BM_Select100k_Zintar_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Select100k_sqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Select100k_Zintar_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Select100k_psql)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Insert10k_Zintar_SQLite)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Insert10k_sqlite3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Insert10k_Zintar_PostgreSQL)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);
BENCHMARK(BM_Insert10k_psql)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5);

BENCHMARK_MAIN();
