#include "data/tables/pack_journal.h"

#include <memory>
#include <string>

#include "data/tables/db_error.h"
#include "data/tables/table_file.h"
#include "data/tables/table.h"
#include "data/tables/table_indexes.h"
#include "platform/dos/resolve.h"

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

bool same_name(const Text& a, const Text& b) { return upper(a) == upper(b); }

// The directory of a DOS name on the host, or false for a name that cannot be a file of a
// table there (a device, a directory, a name ending in a separator, an unresolvable path).
bool directory_of(const Text& name, int& drive, std::vector<std::string>& dir) {
  platform::dos::Resolved r = platform::dos::resolve(name.view());
  if (r.error != platform::dos::kOk || r.device || r.trailing_separator || r.parts.empty() || r.is_directory())
    return false;
  drive = r.drive;
  dir.assign(r.parts.begin(), r.parts.end() - 1);
  for (std::string& part : dir)
    for (char& c : part) c = static_cast<char>(ansi_upper(static_cast<uint8_t>(c)));
  return true;
}

bool in_directory(const Text& name, int drive, const std::vector<std::string>& dir) {
  int d = 0;
  std::vector<std::string> parts;
  return directory_of(name, d, parts) && d == drive && parts == dir;
}

}  // namespace

bool journal_names_valid(const Text& data_name, const std::vector<FileMove>& moves) {
  int drive = 0;
  std::vector<std::string> dir;
  // A pack moves the data file, the memo file and at most every open index.
  if (moves.empty() || moves.size() > 2 + static_cast<size_t>(kMaxIndexes) || !directory_of(data_name, drive, dir))
    return false;
  Text data, memo;
  table_file_names(data_name, data, memo);
  Text journal = work_file_name(data_name, "PK$");
  for (size_t i = 0; i < moves.size(); ++i) {
    const Text& work = moves[i].first;
    const Text& target = moves[i].second;
    bool ok;
    if (i == 0)
      ok = same_name(target, data_name) && same_name(work, work_file_name(data_name, "DB$"));
    else if (same_name(target, memo))
      ok = same_name(work, work_file_name(memo, "DT$"));
    else
      ok = same_name(work, work_file_name(target, "ND$")) && !same_name(target, data_name) && !same_name(target, journal);
    // Both names of every move lie in the table's own directory.
    if (!ok || !in_directory(work, drive, dir) || !in_directory(target, drive, dir)) return false;
    for (size_t j = 0; j < i; ++j)
      if (same_name(moves[j].first, work) || same_name(moves[j].second, target)) return false;
  }
  return true;
}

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

PackRecovery recover_pack(const Text& data_name) {
  Text journal = work_file_name(data_name, "PK$");
  if (!file_service().exists(journal)) return PackRecovery::kNone;
  std::string s;
  if (!read_all(journal, s)) {
    db_set(kDbNotDbase, journal);
    return PackRecovery::kDamaged;
  }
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
  // A journal cut short before its first line was never acted on: nothing of it is due.
  if (!magic && s.size() < std::string(kMagic).size() + 1 && std::string(kMagic).starts_with(s)) {
    file_service().remove(journal);
    return PackRecovery::kSettled;
  }
  // The journal is obeyed only when it names nothing but the table's own work files; any
  // other name (a file elsewhere, a path that climbs out) makes it damaged, and it is left
  // alone with nothing renamed or removed.
  if (!magic || (!moves.empty() && !journal_names_valid(data_name, moves))) {
    db_set(kDbNotDbase, journal);
    return PackRecovery::kDamaged;
  }
  PackJournal plan(data_name);
  plan.adopt(moves);
  if (committed) return plan.finish() ? PackRecovery::kSettled : PackRecovery::kRenameFailed;
  plan.abandon();
  return PackRecovery::kSettled;
}

}  // namespace zintar::data::tables
