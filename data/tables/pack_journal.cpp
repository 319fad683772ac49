#include "data/tables/pack_journal.h"

#include <memory>
#include <string>

#include "data/tables/db_error.h"
#include "data/tables/table_file.h"
#include "data/tables/table_indexes.h"

namespace zintar::data::tables {
namespace {

constexpr const char* kMagic = "PACK";
constexpr const char* kCommit = "COMMIT";

bool write_all(const Text& name, const std::string& bytes, bool create) {
  std::unique_ptr<TableFile> f;
  int r = create ? file_service().create(name, f) : file_service().open(name, kReadWrite, f);
  uint64_t at = 0;
  if (r == kDosOk && !create) r = f->size(at);
  size_t put = 0;
  if (r == kDosOk) r = f->write_at(at, bytes.data(), bytes.size(), put);
  if (r == kDosOk) r = f->flush();
  if (f) f->close();
  if (r != kDosOk) db_set(r, name);
  return r == kDosOk;
}

bool read_all(const Text& name, std::string& out) {
  std::unique_ptr<TableFile> f;
  if (file_service().open(name, kReadOnly, f) != kDosOk) return false;
  uint64_t size = 0;
  if (f->size(size) != kDosOk || size > 65536) return false;
  out.resize(size);
  size_t got = 0;
  bool ok = f->read_at(0, out.data(), out.size(), got) == kDosOk && got == size;
  f->close();
  return ok;
}

}  // namespace

PackJournal::PackJournal(const Text& data_name) : name_(work_file_name(data_name, "PK$")) {}

bool PackJournal::begin(const std::vector<FileMove>& moves) {
  moves_ = moves;
  std::string s = std::string(kMagic) + "\n";
  for (const FileMove& m : moves) s += m.first.str() + "\t" + m.second.str() + "\n";
  return write_all(name_, s, true);
}

bool PackJournal::commit() { return write_all(name_, std::string(kCommit) + "\n", false); }

bool PackJournal::finish() {
  FileService& fs = file_service();
  for (const FileMove& m : moves_) {
    if (!fs.exists(m.first)) continue;
    int r = fs.rename(m.first, m.second);
    if (r != kDosOk) {
      db_set(r, m.second);
      return false;
    }
  }
  fs.remove(name_);
  return true;
}

void PackJournal::abandon() {
  FileService& fs = file_service();
  for (const FileMove& m : moves_)
    if (fs.exists(m.first)) fs.remove(m.first);
  fs.remove(name_);
}

bool recover_pack(const Text& data_name) {
  Text journal = work_file_name(data_name, "PK$");
  if (!file_service().exists(journal)) return true;
  std::string s;
  read_all(journal, s);
  std::vector<FileMove> moves;
  bool magic = false, committed = false;
  size_t at = 0;
  while (at < s.size()) {
    size_t end = s.find('\n', at);
    if (end == std::string::npos) break;  // a line cut short was never acknowledged
    std::string line = s.substr(at, end - at);
    at = end + 1;
    if (!magic) {
      magic = line == kMagic;
      if (!magic) break;
      continue;
    }
    if (line == kCommit) {
      committed = true;
      break;
    }
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    moves.emplace_back(Text(line.substr(0, tab)), Text(line.substr(tab + 1)));
  }
  PackJournal plan(data_name);
  plan.adopt(moves);
  if (committed) return plan.finish();
  plan.abandon();
  return true;
}

}  // namespace zintar::data::tables
