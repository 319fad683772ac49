// Helpers of the table tests: temporary tables, a file service that fails on purpose, and a
// checker that reads an index file on its own and tells whether it holds together.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "data/tables/table.h"
#include "data/tables/table_file.h"

namespace zintar::data::tables::test {

// A fresh directory; names inside it as the engine takes them.
struct Dir {
  std::string path;
  Dir();
  Text operator/(const std::string& name) const { return Text(path + "/" + name); }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

// Writes a definition file and creates the table NAME from it; fails the test otherwise.
void make_table(const Dir& d, const std::string& name, const std::string& definition);
// Opens and starts work; fails the test otherwise.
void open_work(Table& t, const Text& name);
// Appends a record from field values in field order.
void append(Table& t, const std::vector<std::string>& values);
std::string field(Table& t, const std::string& name);  // trailing blanks removed
std::string trimmed(const Text& t);

// Wraps the production service (the DOS layer's) and passes every call on to it. Counts every write and rename, and at a chosen one fails it (short
// write, refused rename) or ends the process there: before the write, after it, or halfway
// through it (torn at a 512-byte sector boundary, the unit a disk writes whole). A negative
// `at` names a rename.
class FaultyFiles : public FileService {
 public:
  enum class Fault { None, ShortWrite, FailWrite, FailRename, KillBefore, KillAfter, KillHalfway };
  FaultyFiles();
  ~FaultyFiles() override;
  void arm(Fault f, int at) {
    fault_ = f;
    at_ = at;
  }
  int writes() const { return writes_; }
  int renames() const { return renames_; }
  // What reached the disk for good, in order: "flush NAME" and "rename FROM TO".
  const std::vector<std::string>& durable() const { return durable_; }
  void note(const std::string& event) { durable_.push_back(event); }

  int open(const Text& name, Access mode, std::unique_ptr<TableFile>& out) override;
  int create(const Text& name, std::unique_ptr<TableFile>& out) override;
  int rename(const Text& from, const Text& to) override;
  int remove(const Text& name) override;
  bool exists(const Text& name) override;

  // Called by the wrapped files: the action for the next write.
  Fault next_write();

 private:
  std::unique_ptr<TableFile> wrap(std::unique_ptr<TableFile> f, const Text& name);
  Fault fault_ = Fault::None;
  int at_ = 0;
  int writes_ = 0;
  int renames_ = 0;
  std::vector<std::string> durable_;
};

// What an index file holds, read without the engine: entries in key order, or the reason it
// does not hold together.
struct IndexDump {
  std::string error;                              // empty when the tree holds together
  std::vector<std::pair<std::string, int32_t>> entries;  // key bytes, record, in tree order
  int key_length = 0, entry_size = 0, keys_per_page = 0, key_type = 0;
  uint32_t root = 0, next_free = 0, pages = 0;
  std::string expression;
  int depth = 0;
  std::map<uint32_t, int> leaf_keys;  // keys per leaf page
};
IndexDump dump_index(const std::string& path);

// Writes a memo text at the end of the memo file and points field `field_no` of the record
// buffer at it; the memo text a record's field points at.
void add_memo(Table& t, int field_no, const std::string& text);
std::string memo_of(Table& t, int field_no);

// The 8-byte key of a number, as a numeric index stores it.
std::string numeric_key(double v);

std::string read_bytes(const std::string& path);
void write_bytes(const std::string& path, const std::string& bytes);
bool have_program(const std::string& name);
// Runs a shell command; its standard output.
std::string run_shell(const std::string& cmd, int* status = nullptr);

}  // namespace zintar::data::tables::test
