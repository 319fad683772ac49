// The table engine over damaged files: an input is a table K.DBF, its memo file K.DBT and an
// index K.NDX (two little-endian 32-bit lengths, then the data file, the memo file and the
// index; scripts/make_fuzz_corpus.py makes the seeds). They are opened, read, moved through, searched, appended to and packed; every
// failure is a dB error, every walk ends, and nothing grows beyond bounds.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "data/tables/db_error.h"
#include "data/tables/ndx_index.h"
#include "data/tables/table.h"
#include "data/tables/table_indexes.h"
#include "tests/fuzz/fuzz_support.h"

using namespace zintar;
using namespace zintar::data::tables;

namespace {

std::string part(const uint8_t*& p, size_t& left, size_t n) {
  n = std::min(n, left);
  std::string s(reinterpret_cast<const char*>(p), n);
  p += n;
  left -= n;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::map_host_root();
  if (size < 8) return 0;
  auto le32 = [](const uint8_t* q) {
    return static_cast<size_t>(q[0] | (q[1] << 8) | (q[2] << 16) | (static_cast<uint32_t>(q[3]) << 24));
  };
  size_t dbf_len = le32(data), dbt_len = le32(data + 4);
  const uint8_t* p = data + 8;
  size_t left = size - 8;
  const std::string dir = fuzz::scratch_dir() + "/tables";
  std::filesystem::create_directories(dir);
  for (const char* work : {"K.DB$", "K.DT$", "K.ND$", "K.PK$"}) std::filesystem::remove(dir + "/" + work);
  fuzz::write_file(dir + "/K.DBF", part(p, left, dbf_len));
  fuzz::write_file(dir + "/K.DBT", part(p, left, dbt_len));
  fuzz::write_file(dir + "/K.NDX", part(p, left, left));

  Table t;
  db_clear();
  if (!open_table(t, Text(dir + "/K")) || !start_work(t)) {
    ZINTAR_FUZZ_CHECK(db_failed());
    return 0;
  }
  db_clear();
  open_index_list(t, Text(dir + "/K"));
  // Through the records in index order (or file order), both ways.
  int steps = 0;
  for (go_to(t, kFirst); !t.end_reached && steps < 300; go_to(t, kNext)) {
    for (int f = 1; f <= static_cast<int>(t.fields.size()); ++f) get_field(t, f);
    ++steps;
    if (db_failed()) break;
  }
  db_clear();
  for (go_to(t, kLast); !t.end_reached && steps < 600; go_to(t, kPrevious)) ++steps;
  db_clear();
  for (int32_t n : {1, t.record_count / 2, t.record_count}) go_to(t, n);
  if (!t.indexes.empty()) {
    NdxIndex& idx = t.indexes[0]->file;
    uint8_t key[kMaxKeyLength + 8];
    int L = idx.search_key(Text("M"), false, key);
    if (L >= 0) idx.search(key, L);
  }
  // An append and a deletion, then a pack.
  db_clear();
  blank_record(t);
  for (int f = 1; f <= static_cast<int>(t.fields.size()); ++f) put_field(t, f, Text("17"));
  append_record(t);
  db_clear();
  go_to(t, 1);
  delete_record(t);
  db_clear();
  if (t.record_count <= 2000) pack_table(t);
  close_table(t);
  // Nothing of the table's work files may outgrow the inputs by much.
  std::error_code ec;
  for (const char* name : {"K.DBF", "K.DBT", "K.NDX"}) {
    auto s = std::filesystem::file_size(dir + "/" + name, ec);
    if (!ec) ZINTAR_FUZZ_CHECK(s <= 128 * size + 64 * 1024);
  }
  return 0;
}
