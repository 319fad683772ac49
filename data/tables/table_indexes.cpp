/*
 * Creates, opens and updates the NDX indexes of a table. Building, checking and updating all
 * derive a key the same way, from record bytes through the compiled terms with key_text and then
 * record_key, so an entry can be found again under the key it was filed with. Whole indexes are
 * built in a work file and renamed into place, while update_indexes changes the open files record
 * by record. The order of t.indexes matters: the first entry controls the record order.
 */
#include "data/tables/table_indexes.h"

#include <cstring>

#include "data/tables/db_error.h"

namespace zintar::data::tables {
namespace {

// The extension is added even when the name has one: "A.NDX" becomes "A.NDX.NDX".
Text ndx_name(const Text& name) {
  Text f = name;
  f.append(".NDX");
  return f;
}

bool same_name(const Text& a, const Text& b) { return upper(a) == upper(b); }

}  // namespace

Text work_file_name(const Text& name, const char* ext) {
  // The search for the extension starts after the last path separator, so a dot in a directory
  // name is left alone: "DATA.X\KUNDEN" with "ND$" gives "DATA.X\KUNDEN.ND$".
  int base_start = 0, n = name.size();
  for (int i = 0; i < n; ++i)
    if (name[i] == '\\' || name[i] == '/' || name[i] == ':') base_start = i + 1;
  int dot = n;
  for (int i = base_start; i < n; ++i)
    if (name[i] == '.') dot = i;
  Text w = name.sub(0, dot);
  w.append(".");
  w.append(ext);
  // A file that already carries the work extension would be its own work file and be overwritten
  // during the build. "KUNDEN.DB$" with "DB$" therefore gives "KUNDEN.$$$".
  if (same_name(w, name)) {
    w = name.sub(0, dot);
    w.append(".$$$");
  }
  return w;
}

void close_indexes(Table& t) {
  for (auto& ti : t.indexes) ti->file.close();
  t.indexes.clear();
  t.index_active = false;
}

// The data file and the count are parameters because pack_table builds over its new file before
// the table uses it. Records flagged as deleted get entries too, so each record number from 1 to
// count is filed.
bool build_index_file(Table& t, CachedFile& data, int32_t count, const Text& file_name, const Text& expression,
                      const std::vector<KeyTerm>& terms) {
  NdxIndex idx;
  if (!idx.create(file_name, expression, key_length_of(t.fields, terms), key_is_numeric(t.fields, terms)))
    return false;
  idx.begin_build();
  std::vector<uint8_t> rec(t.record_length);
  uint8_t key[kMaxKeyLength + 8];
  bool ok = true;
  for (int32_t i = 1; i <= count && ok; ++i) {
    // With a header of 97 bytes and records of 20, record 3 starts at 97 + 2 * 20 = 137. The cast
    // comes before the product so that it is computed in 64 bits.
    uint64_t pos = t.header_length + static_cast<uint64_t>(i - 1) * t.record_length;
    if (data.read(pos, rec.data(), rec.size()) != rec.size()) {
      Text detail = "Datensatz ";
      detail.append(std::to_string(i));
      detail.append(" nicht in der Datei ");
      detail.append(data.name());
      db_set(kDbRecordNotInFile, detail.sub(0, 80));
      ok = false;
      break;
    }
    idx.record_key(key_text(t.fields, terms, rec.data()), key);
    ok = idx.insert(key, i);
  }
  // On disk before it is put in place of an older file.
  ok = idx.finish_build() && ok && idx.flush();
  // The file is closed on failure too, since the callers then remove or rename it by name.
  idx.close();
  return ok;
}

namespace {

// Builds an index beside its file and puts it in place.
bool rebuild(Table& t, const Text& file_name, const Text& expression, const std::vector<KeyTerm>& terms) {
  Text work = work_file_name(file_name, "ND$");
  if (!build_index_file(t, t.data, t.record_count, work, expression, terms)) {
    file_service().remove(work);
    return false;
  }
  // Until this rename an older index of the same name is untouched, so a failed build costs only
  // the work file.
  int r = file_service().rename(work, file_name);
  if (r != kDosOk) {
    db_set(r, file_name);
    file_service().remove(work);
    return false;
  }
  return true;
}

// The expression comes from the index file, not from the table, so it may name unknown fields or
// assume other widths. A character index with keys of 10 bytes is refused when the table's fields
// now give 12.
bool compile_for(Table& t, TableIndex& ti) {
  NdxIndex& f = ti.file;
  if (!compile_key(t.fields, f.expression(), false, ti.terms)) return false;
  // The index must fit the table: a numeric index needs its one numeric or date field, a
  // character index the key length the fields give.
  bool fits = f.numeric() ? key_is_numeric(t.fields, ti.terms) : key_length_of(t.fields, ti.terms) == f.key_length();
  if (!fits) {
    db_set(kDbDamagedIndex, f.file_name());
    return false;
  }
  return true;
}

}  // namespace

bool create_index(Table& t, const Text& name, const Text& expression) {
  // The old indexes go before anything is checked: an empty expression is thus a successful way to
  // have none, and a bad one also leaves the table without an index.
  close_indexes(t);
  Text expr = trim(expression);
  if (expr.empty()) return true;
  auto ti = std::make_unique<TableIndex>();
  if (!compile_key(t.fields, expr, true, ti->terms)) return false;
  if (expr.size() > 99 || key_length_of(t.fields, ti->terms) > kMaxKeyLength) {
    db_set(kDbBadExpression, expr);
    return false;
  }
  // rebuild reads the records through t.data, so the table must be open for work first.
  if (!start_work(t)) return false;
  Text file = ndx_name(name);
  if (!rebuild(t, file, expr, ti->terms)) return false;
  if (!ti->file.open(file, file_mode())) return false;
  t.indexes.push_back(std::move(ti));
  t.index_active = true;
  // Needs index_active set above, so that the first record is the first in index order.
  go_to(t, kFirst);
  return true;
}

// A name that fails is skipped and the rest are still opened. The result can therefore be false
// with indexes open, and the first one that did open is the controlling one.
bool open_index_list(Table& t, const Text& names) {
  close_indexes(t);
  int n = names.size();
  for (int i = 0; i < n;) {
    while (i < n && (names[i] == ' ' || names[i] == ',' || names[i] < 32)) ++i;
    int start = i;
    while (i < n && names[i] != ' ' && names[i] != ',' && names[i] >= 32) ++i;
    if (i == start) break;
    Text name = names.sub(start, i - start);
    if (t.indexes.size() >= static_cast<size_t>(kMaxIndexes)) {
      db_set(kDosTooManyOpen, name);
      break;
    }
    auto ti = std::make_unique<TableIndex>();
    Text file = ndx_name(name);
    if (!ti->file.open(file, file_mode())) continue;
    if (!compile_for(t, *ti)) continue;
    // A run that stopped between a record and its index entries leaves the last record
    // without a key: such an index is built anew.
    if (t.record_count > 0 && t.data.is_open()) {
      std::vector<uint8_t> rec(t.record_length);
      uint8_t key[kMaxKeyLength + 8];
      if (read_record(t, t.record_count, rec.data())) {
        // A failed lookup proves a missing entry only if faults() is the same before and after it.
        // Without that comparison an index that could not be searched properly would be rebuilt as
        // merely incomplete.
        uint32_t faults = ti->file.faults();
        ti->file.record_key(key_text(t.fields, ti->terms, rec.data()), key, false);
        if (!ti->file.find_entry(t.record_count, key) && ti->file.faults() == faults &&
            (file_mode() & 3) == kReadWrite) {
          Text expr = ti->file.expression();
          // The file is closed before rebuild renames the new one over it, then opened again. If
          // either step fails, the index is left out of the list.
          ti->file.close();
          if (!rebuild(t, file, expr, ti->terms) || !ti->file.open(file, file_mode())) continue;
        }
      }
      ti->file.clear_position();
    }
    t.indexes.push_back(std::move(ti));
  }
  t.index_active = !t.indexes.empty();
  return !db_failed();
}

bool update_indexes(Table& t, int32_t w, const uint8_t* old) {
  // A failed insert makes the result false but does not end the loop, so the remaining indexes
  // still follow the record.
  bool ok = true;
  for (size_t i = 0; i < t.indexes.size(); ++i) {
    TableIndex& ti = *t.indexes[i];
    NdxIndex& f = ti.file;
    uint8_t knew[kMaxKeyLength + 8], kold[kMaxKeyLength + 8];
    f.record_key(key_text(t.fields, ti.terms, t.record.data()), knew);
    // Without old bytes the record is new, so its key is inserted unconditionally.
    bool changed = true;
    if (old) {
      // The key the record was filed under; what it holds was reported when it was written.
      f.record_key(key_text(t.fields, ti.terms, old), kold, false);
      changed = !f.keys_equal(knew, kold);
    }
    if (changed) {
      // The new entry first, then the old one goes: an index is never without the record.
      ok = f.insert(knew, w) && ok;
      // The record number goes along with the key because several records may share one key.
      if (old) f.remove(kold, w);
    }
    // Only the controlling index is moved, and only when it does not already stand on record w.
    if (i == 0 && !(f.at_entry() && f.current_record() == w)) f.position_on(w, knew);
  }
  return ok;
}

}  // namespace zintar::data::tables
