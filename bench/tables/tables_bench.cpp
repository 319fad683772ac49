// Appends with one open index, indexed seeks and a full scan on a 1,000,000-record table:
// the table engine and SQLite doing the same work in the same run.
//
// Both keep every acknowledged row when the process is killed: the engine puts each record
// and its index entry into the host's file cache before the append returns (a write, or a
// store into a shared mapping for bytes the file holds already); SQLite commits each insert
// on its own, in WAL mode without waiting for the disk (synchronous=OFF), the same promise.
// One batched SQLite transaction is measured as well, for reference.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench/support/process.h"
#include "data/tables/db_error.h"
#include "platform/dos/drives.h"
#include "data/tables/table.h"
#include "data/tables/table_create.h"
#include "data/tables/table_indexes.h"
#include "data/tables/table_file.h"

namespace tb = zintar::data::tables;
namespace fs = std::filesystem;

namespace {

constexpr int kRecords = 1000000;
constexpr int kSeeks = 100000;

// The benchmark directory, mapped as drive D: and made the current directory, so that the
// table names resolve through the drive table as a program's names do.
const std::string& dir() {
  static const std::string d = [] {
    fs::path p = zintar::bench::scratch_dir("zintar-bench-tables-");
    zintar::platform::dos::DriveSetup setup;
    setup.drives = {{'D', p.string()}};
    setup.start_dir = p.string();
    setup.defaults = false;
    zintar::platform::dos::configure_drives(setup);
    return p.string();
  }();
  return d;
}

// Record i's key: the numbers 0..kRecords-1 in a scrambled order, so that keys arrive at
// random places of the index.
std::string key_of(int i) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "K%09llu", static_cast<unsigned long long>((static_cast<uint64_t>(i) * 2654435761u) % kRecords));
  return buf;
}

zintar::Text name(const char* n) {
  dir();
  return zintar::Text(std::string("D:\\") + n);
}

void fail(benchmark::State& s, const char* what) { s.SkipWithError(what); }

// ---- the engine ----

void engine_append(benchmark::State& state) {
  for (auto _ : state) {
    std::FILE* f = std::fopen((dir() + "/B.DEF").c_str(), "wb");
    std::fputs("NAME;C;10;0\r\nORT;C;20;0\r\nNR;N;8;0\r\n", f);
    std::fclose(f);
    tb::db_clear();
    tb::Table t;
    if (!tb::create_table(name("B"), name("B.DEF")) || !tb::open_table(t, name("B")) || !tb::start_work(t) ||
        !tb::create_index(t, name("B"), "NAME"))
      return fail(state, "setup");
    for (int i = 0; i < kRecords; ++i) {
      tb::put_field(t, 1, zintar::Text(key_of(i)));
      tb::put_field(t, 2, "Musterstadt");
      tb::put_field(t, 3, zintar::Text(std::to_string(i)));
      if (!tb::append_record(t)) return fail(state, "append");
    }
    tb::close_table(t);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

struct OpenTable {
  tb::Table t;
  bool ok = false;
  OpenTable() {
    tb::db_clear();
    ok = tb::open_table(t, name("B")) && tb::start_work(t) && tb::open_index_list(t, name("B"));
  }
};

void engine_seek(benchmark::State& state) {
  OpenTable o;
  if (!o.ok) return fail(state, "run the append benchmark first");
  tb::NdxIndex& idx = o.t.indexes[0]->file;
  std::mt19937 rng(1);
  int64_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSeeks; ++i) {
      uint8_t k[128];
      int L = idx.search_key(zintar::Text(key_of(static_cast<int>(rng() % kRecords))), true, k);
      int32_t r = idx.search(k, L);
      if (r > 0) {
        tb::go_to(o.t, r);
        found += tb::get_field(o.t, 3).size() > 0;
      }
    }
  }
  if (found != static_cast<int64_t>(state.iterations()) * kSeeks) return fail(state, "key not found");
  state.SetItemsProcessed(found);
}

void engine_scan(benchmark::State& state) {
  OpenTable o;
  if (!o.ok) return fail(state, "run the append benchmark first");
  tb::close_indexes(o.t);  // file order
  int64_t n = 0, odd = 0;
  for (auto _ : state) {
    for (tb::go_to(o.t, tb::kFirst); !o.t.end_reached; tb::go_to(o.t, tb::kNext)) {
      zintar::Text v = tb::get_field(o.t, 1);
      odd += (v[9] - '0') & 1;
      ++n;
    }
  }
  benchmark::DoNotOptimize(odd);
  if (n != static_cast<int64_t>(state.iterations()) * kRecords) return fail(state, "scan count");
  state.SetItemsProcessed(n);
}

// ---- SQLite ----

sqlite3* open_db(bool fresh) {
  std::string file = dir() + "/b.sqlite";
  if (fresh) {
    fs::remove(file);
    fs::remove(file + "-wal");
    fs::remove(file + "-shm");
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return nullptr;
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;", nullptr, nullptr, nullptr);
  return db;
}

void sqlite_append(benchmark::State& state, bool one_transaction) {
  for (auto _ : state) {
    sqlite3* db = open_db(true);
    if (!db) return fail(state, "open");
    sqlite3_exec(db, "CREATE TABLE b(name TEXT, ort TEXT, nr INTEGER); CREATE INDEX b_name ON b(name);", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO b VALUES(?,?,?)", -1, &st, nullptr);
    if (one_transaction) sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (int i = 0; i < kRecords; ++i) {
      std::string k = key_of(i);
      sqlite3_bind_text(st, 1, k.c_str(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(st, 2, "Musterstadt", -1, SQLITE_STATIC);
      sqlite3_bind_int(st, 3, i);
      if (sqlite3_step(st) != SQLITE_DONE) return fail(state, "insert");
      sqlite3_reset(st);
    }
    if (one_transaction) sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kRecords);
}

void sqlite_append_each(benchmark::State& s) { sqlite_append(s, false); }
void sqlite_append_batched(benchmark::State& s) { sqlite_append(s, true); }

void sqlite_seek(benchmark::State& state) {
  sqlite3* db = open_db(false);
  sqlite3_stmt* st = nullptr;
  if (!db || sqlite3_prepare_v2(db, "SELECT nr FROM b WHERE name = ?", -1, &st, nullptr) != SQLITE_OK)
    return fail(state, "run the append benchmark first");
  std::mt19937 rng(1);
  int64_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSeeks; ++i) {
      std::string k = key_of(static_cast<int>(rng() % kRecords));
      sqlite3_bind_text(st, 1, k.c_str(), static_cast<int>(k.size()), SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW) found += sqlite3_column_bytes(st, 0) > 0;
      sqlite3_reset(st);
    }
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (found != static_cast<int64_t>(state.iterations()) * kSeeks) return fail(state, "key not found");
  state.SetItemsProcessed(found);
}

void sqlite_scan(benchmark::State& state) {
  sqlite3* db = open_db(false);
  sqlite3_stmt* st = nullptr;
  if (!db || sqlite3_prepare_v2(db, "SELECT name FROM b", -1, &st, nullptr) != SQLITE_OK)
    return fail(state, "run the append benchmark first");
  int64_t n = 0, odd = 0;
  for (auto _ : state) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      const unsigned char* v = sqlite3_column_text(st, 0);
      odd += (v[9] - '0') & 1;
      ++n;
    }
    sqlite3_reset(st);
  }
  benchmark::DoNotOptimize(odd);
  sqlite3_finalize(st);
  sqlite3_close(db);
  if (n != static_cast<int64_t>(state.iterations()) * kRecords) return fail(state, "scan count");
  state.SetItemsProcessed(n);
}

}  // namespace

BENCHMARK(engine_append)->Name("Append1M_OneIndex/Engine")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(sqlite_append_each)->Name("Append1M_OneIndex/SQLite")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(sqlite_append_batched)->Name("Append1M_OneIndex/SQLite_OneTransaction")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(engine_seek)->Name("Seek100k/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(sqlite_seek)->Name("Seek100k/SQLite")->Unit(benchmark::kMillisecond);
BENCHMARK(engine_scan)->Name("Scan1M/Engine")->Unit(benchmark::kMillisecond);
BENCHMARK(sqlite_scan)->Name("Scan1M/SQLite")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(dir());
  return 0;
}
