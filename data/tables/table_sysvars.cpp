// The system variables that read the current table.
#include "core/api.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/tables/table_units.h"
#include "data/tables/tables_state.h"
#include "functions/sysvars.h"

namespace zintar::data::tables {
namespace {

// The registers are the shared place where a reader leaves its value; each reader fills only the
// one that fits its type and leaves the value kind untouched.
core::Registers& R() { return core::registers(); }
// Looked up on every read, so after another slot is selected the same readers report the new
// table.
const Table& T() { return current_table(); }

void reccount() { R().l = T().record_count; }
// IntResult has 16 bits, so the cast keeps the low 16 bits of the length.
void headerlen() { R().i = static_cast<int16_t>(T().header_length); }
void reclen() { R().i = static_cast<int16_t>(T().record_length); }
void recno() { R().l = T().current; }
void fieldcount() { R().i = static_cast<int16_t>(T().field_count); }
void updated() { R().s = T().update_date; }
// This and the four readers after it take their values from the same last entry of the table, so
// together they describe one field; nothing here looks a field up.
void fieldtype() { R().s = T().last.type; }
void fielddec() { R().i = T().last.decimals; }
void fieldlen() { R().i = T().last.length; }
void fieldno() { R().i = T().last.number; }
void fieldname() { R().s = T().last.name; }
void deleted() { R().i = T().deleted ? 1 : 0; }
void eot() { R().i = T().end_reached ? 1 : 0; }

}  // namespace

void register_table_sysvars() {
  struct Entry {
    uint8_t token;
    functions::SysvarReader reader;
  };
  // A new variable needs a reader above and an entry here, since the loop below registers nothing
  // else.
  static constexpr Entry kTable[] = {
      {sv::RECCOUNT, reccount},   {sv::HEADERLEN, headerlen},   {sv::RECLEN, reclen},
      {sv::RECNO, recno},         {sv::FIELDCOUNT, fieldcount}, {sv::UPDATED, updated},
      {sv::FIELDTYPE, fieldtype}, {sv::FIELDDEC, fielddec},     {sv::FIELDLEN, fieldlen},
      {sv::FIELDNO, fieldno},     {sv::FIELDNAME, fieldname},   {sv::DELETED, deleted},
      {sv::EOT, eot},
  };
  for (const Entry& e : kTable) functions::register_sysvar(e.token, e.reader);
}

}  // namespace zintar::data::tables
