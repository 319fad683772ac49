// Pack: the table without its deleted records, and the memo file without the texts no record
// refers to, are built beside the originals, flushed, and put in place by renames recorded
// in a journal; the open indexes are built anew for the new record numbers. The originals
// stay untouched until everything new is complete on disk.
#include <cstring>
#include <iterator>
#include <map>

#include "core/numtext.h"
#include "data/tables/db_error.h"
#include "data/tables/dbt_format.h"
#include "data/tables/pack_journal.h"
#include "data/tables/table.h"
#include "data/tables/table_indexes.h"

namespace zintar::data::tables {
namespace {

// Writes a file front to back through a buffer.
class SequentialWriter {
 public:
  SequentialWriter(CachedFile& f, uint64_t pos) : f_(f), pos_(pos) {}
  bool put(const uint8_t* p, size_t n) {
    buf_.insert(buf_.end(), p, p + n);
    return buf_.size() < kChunk || flush();
  }
  bool flush() {
    if (buf_.empty()) return true;
    bool ok = f_.write(pos_, buf_.data(), buf_.size());
    pos_ += buf_.size();
    buf_.clear();
    return ok;
  }
  uint64_t pos() const { return pos_ + buf_.size(); }

 private:
  static constexpr size_t kChunk = 65536;
  CachedFile& f_;
  uint64_t pos_;
  std::vector<uint8_t> buf_;
};

void memo_damaged(const Text& name) {
  Text detail = name;
  detail.append(" ist keine dBase III-Datei");
  db_set(kDbNotDbase, detail.sub(0, 80));
}

// The memo texts copied so far: the old blocks each one spans and where it went. A text that
// several records point at is copied once and shared again; one that starts inside another
// text, or runs into one, is no memo file dBase writes, and the pack refuses it, so the new
// memo file never outgrows the old one by more than an end-mark block per text.
struct CopiedMemos {
  struct Span {
    uint32_t end;        // one past the last old block
    uint32_t new_start;  // its first block in the new file
  };
  std::map<uint32_t, Span> by_start;
};

void put_block_number(const Field& f, uint8_t* rec, uint32_t block) {
  Text number = core::float_to_text(static_cast<double>(block), f.length, 0);
  std::memset(rec + f.offset, ' ', f.length);
  std::memcpy(rec + f.offset, number.data(), std::min<size_t>(number.size(), f.length));
}

// Copies the memos of one record into the new memo file and points its memo fields there.
bool copy_memos(Table& t, uint8_t* rec, uint32_t old_blocks, SequentialWriter& out, uint32_t& blocks,
                CopiedMemos& copied) {
  for (const Field& f : t.fields) {
    if (f.type != 'M') continue;
    int64_t b = memo_block_number(rec + f.offset, f.length);
    if (b < 0) {
      int len = f.length;
      while (len > 0 && rec[f.offset + len - 1] == ' ') --len;
      Text detail = "Kein numerischer Wert in NumberGetN - ";
      detail.append(std::string_view(reinterpret_cast<const char*>(rec + f.offset), static_cast<size_t>(len)));
      db_set(kDbNotNumeric, detail);
      continue;
    }
    if (b == 0) continue;
    if (b >= old_blocks) {
      memo_damaged(t.memo.name());
      return false;
    }
    const auto start = static_cast<uint32_t>(b);
    auto next = copied.by_start.upper_bound(start);
    if (next != copied.by_start.begin()) {
      auto prev = std::prev(next);
      if (prev->first == start) {
        put_block_number(f, rec, prev->second.new_start);
        continue;
      }
      if (start < prev->second.end) {
        memo_damaged(t.memo.name());
        return false;
      }
    }
    const uint32_t limit = next == copied.by_start.end() ? old_blocks : next->first;
    const uint32_t new_start = blocks;
    put_block_number(f, rec, new_start);
    bool ended = false;
    uint32_t k = start;
    for (; k < old_blocks && !ended; ++k) {
      if (k >= limit) {
        memo_damaged(t.memo.name());
        return false;
      }
      uint8_t blk[kMemoBlock] = {};
      size_t got = t.memo.read(static_cast<uint64_t>(k) * kMemoBlock, blk, kMemoBlock);
      if (got == 0) return false;
      auto* end = static_cast<uint8_t*>(std::memchr(blk, kEndOfFile, got));
      if (end) {
        std::memset(end + 1, 0, static_cast<size_t>(blk + kMemoBlock - end - 1));
        ended = true;
      }
      if (!out.put(blk, kMemoBlock)) return false;
      ++blocks;
    }
    copied.by_start[start] = {k, new_start};
    if (!ended) {
      // A memo that ran to the end of the file gets its end mark in a block of its own.
      uint8_t blk[kMemoBlock] = {kEndOfFile, kEndOfFile};
      if (!out.put(blk, kMemoBlock)) return false;
      ++blocks;
    }
  }
  return true;
}

struct IndexPlan {
  Text file;
  Text expression;
  std::vector<KeyTerm> terms;
  Text work;
};

// Opens the table's indexes again from their plans: after a pack the rebuilt files, after a
// failed one the originals.
void reopen_indexes(Table& t, const std::vector<IndexPlan>& plans) {
  for (const IndexPlan& p : plans) {
    auto ti = std::make_unique<TableIndex>();
    if (ti->file.open(p.file, file_mode())) {
      ti->terms = p.terms;
      t.indexes.push_back(std::move(ti));
    }
  }
  t.index_active = !t.indexes.empty();
}

}  // namespace

bool pack_table(Table& t) {
  if (!t.data.is_open()) {
    db_set(kDosNotOpen, t.name);
    return false;
  }
  if ((file_mode() & 3) != kReadWrite) {
    db_set(kDosAccessDenied, t.name);
    return false;
  }
  std::vector<uint8_t> rec(t.record_length);
  int32_t deleted = 0;
  for (int32_t i = 1; i <= t.record_count; ++i) {
    if (!read_record(t, i, rec.data())) return false;
    if (rec[0] == '*') ++deleted;
  }
  if (deleted == 0 && !t.has_memo) return true;

  std::vector<IndexPlan> plans;
  for (auto& ti : t.indexes)
    plans.push_back({ti->file.file_name(), ti->file.expression(), ti->terms, work_file_name(ti->file.file_name(), "ND$")});
  close_indexes(t);

  Text work_data = work_file_name(t.name, "DB$");
  Text work_memo = work_file_name(t.name, "DT$");
  std::vector<FileMove> moves = {{work_data, t.name}};
  if (t.has_memo) moves.emplace_back(work_memo, t.memo_name);
  for (const IndexPlan& p : plans) moves.emplace_back(p.work, p.file);
  // Recovery obeys only a journal that names the table's own files in its own directory, so a
  // pack whose index lies elsewhere is refused before anything is written.
  if (!journal_names_valid(t.name, moves)) {
    db_set(kDosAccessDenied, moves.back().second);
    reopen_indexes(t, plans);
    return false;
  }
  PackJournal journal(t.name);
  if (!journal.begin(moves)) {
    journal.abandon();
    return false;
  }

  CachedFile out, memo_out;
  out.bind(work_data);
  bool ok = out.create(kDataCache);
  std::vector<uint8_t> head(t.header_length);
  ok = ok && t.data.read(0, head.data(), head.size()) == head.size();
  uint32_t blocks = 1, old_blocks = 0;
  if (ok && t.has_memo) {
    memo_out.bind(work_memo);
    ok = memo_out.create(kMemoCache);
    old_blocks = t.memo.is_open() ? memo_blocks(t.memo) : 0;
  }
  int32_t kept = 0;
  if (ok) {
    SequentialWriter data_w(out, t.header_length);
    SequentialWriter memo_w(memo_out, kMemoBlock);
    CopiedMemos copied;
    for (int32_t i = 1; i <= t.record_count && ok; ++i) {
      ok = read_record(t, i, rec.data());
      if (!ok || rec[0] == '*') continue;
      ++kept;
      if (t.has_memo) ok = copy_memos(t, rec.data(), old_blocks, memo_w, blocks, copied);
      ok = ok && data_w.put(rec.data(), rec.size());
    }
    uint8_t eof = kEndOfFile;
    ok = ok && data_w.put(&eof, 1) && data_w.flush() && memo_w.flush();
  }
  if (ok) {
    today(head.data() + 1);
    put32(head.data() + 4, static_cast<uint32_t>(kept));
    ok = out.write(0, head.data(), head.size()) && out.flush();
  }
  if (ok && t.has_memo) {
    uint8_t block0[kMemoBlock] = {};
    put32(block0, blocks);
    ok = memo_out.write(0, block0, sizeof block0) && memo_out.flush();
  }
  // The indexes, built over the packed records.
  int32_t old_count = t.record_count;
  t.record_count = kept;
  for (const IndexPlan& p : plans) {
    if (!ok) break;
    ok = build_index_file(t, out, kept, p.work, p.expression, p.terms);
  }
  out.close();
  memo_out.close();
  if (!ok || !journal.commit()) {
    t.record_count = old_count;
    journal.abandon();
    reopen_indexes(t, plans);
    return false;
  }
  t.data.close();
  t.memo.close();
  if (!journal.finish()) {
    // What is in place now is for the journal to settle: opening the table finishes the
    // renames, or works on with the originals when even that fails.
    Text name = t.name;
    if (open_table(t, name)) start_work(t);
    return false;
  }
  std::memcpy(t.header, head.data(), 32);
  t.state = 0;
  if (start_work(t)) t.state = 2;
  reopen_indexes(t, plans);
  if (kept > 0) go_to(t, kept);
  return true;
}

}  // namespace zintar::data::tables
