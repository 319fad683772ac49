// Functions on disks, directories and files by name: disk size and free space, the current
// directory of a drive, find first and next, the size of a file, an INI entry.
#include <algorithm>
#include <cstdint>

#include "core/api.h"
#include "core/args.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "data/files/files_state.h"
#include "data/files/files_unit.h"
#include "functions/dispatch.h"
#include "platform/dos/attributes.h"
#include "platform/dos/directory.h"
#include "platform/dos/drives.h"
#include "platform/dos/find.h"
#include "platform/dos/profile.h"

namespace zintar::data::files {
namespace {

namespace dos = platform::dos;
// Attributes of the find functions: read-only, hidden, system, directory, archive.
constexpr uint8_t kFindAttributes = 0x37;

void long_result(int32_t v) {
  core::registers().l = v;
  core::registers().kind = core::kLong;
}

void text_result(std::string_view s) {
  core::registers().s.assign(s);
  core::registers().kind = core::kString;
}

// The drive of a drive text: its first character in upper case, A = 1; "@" and the empty
// text are the current drive (0). Negative or above 26 for characters that name no drive.
int drive_of(const Text& t) {
  if (t.empty()) return 0;
  return ansi_upper(t[0]) - 64;
}

// Sizes beyond what a long holds read as the largest long, as a 2 GB disk did.
int32_t clamp_long(uint64_t v) { return v > INT32_MAX ? INT32_MAX : static_cast<int32_t>(v); }

void disk(bool free_space) {
  Text t = core::read_string(')', core::kWantString);
  int d = drive_of(t);
  uint64_t total = 0, free = 0;
  if (d < 0 || d > 26 || dos::disk_space(d, &total, &free) != dos::kOk) {
    long_result(-1);
    return;
  }
  long_result(clamp_long(free_space ? free : total));
}

void fn_disk_size() { disk(false); }
void fn_disk_free() { disk(true); }

void fn_current_directory() {
  Text t = core::read_string(')', core::kWantString);
  int d = drive_of(t);
  std::string path;
  if (d < 0 || d > 26) {
    path = std::string(1, static_cast<char>(ansi_upper(t[0]))) + ":\\";
  } else {
    dos::current_directory(d, &path);
  }
  text_result(path);
}

// An entry as the program sees it: a plain directory in square brackets.
void entry_result(dos::Error e, const dos::FindEntry& entry) {
  if (e != dos::kOk) {
    set_dos_error(e);
    text_result("");
    return;
  }
  text_result(entry.attributes == dos::kAttrDirectory ? "[" + entry.name + "]" : entry.name);
}

void fn_find_first() {
  Text mask = core::read_string(')', core::kWantString);
  dos::FindEntry entry;
  dos::Error e = state().search.first(mask.view(), kFindAttributes, &entry);
  entry_result(e, entry);
}

void fn_find_next() {
  dos::FindEntry entry;
  dos::Error e = state().search.next(&entry);
  entry_result(e, entry);
}

// The size of a file by name, through the spare handle; a file that cannot be opened is
// reported with warning 209 and has size 0.
void fn_file_size() {
  Text name = core::read_string(')', core::kWantFileName);
  long_result(0);
  BinaryHandle& h = state().spare;
  h.bind(name);
  if (uint16_t st = h.open_existing_for_reading()) {
    set_io_status(st);
    core::warning(209, name);
  }
  uint32_t size = 0;
  if (uint16_t st = h.size(&size)) set_io_status(st);
  if (uint16_t st = h.close()) set_io_status(st);
  long_result(static_cast<int32_t>(std::min<uint32_t>(size, INT32_MAX)));
}

// An INI entry comes back through a buffer of 255 bytes that ends with a zero byte: at most
// 254 characters of the value, then trimmed.
constexpr size_t kMaxIniValue = 254;

void fn_ini_entry() {
  Text file = core::read_string(',', core::kWantFileName);
  Text section = core::read_string(',', core::kAny);
  Text key = core::read_string(')', core::kAny);
  std::string v = dos::read_profile_string(file.view(), section.view(), key.view(), "");
  if (v.size() > kMaxIniValue) v.resize(kMaxIniValue);
  text_result(trim(Text(v)).view());
}

}  // namespace

void register_file_functions() {
  functions::register_function(fn::DISKSIZE, fn_disk_size);
  functions::register_function(fn::DISKFREE, fn_disk_free);
  functions::register_function(fn::CURDIR_S, fn_current_directory);
  functions::register_function(fn::FINDFIRST_S, fn_find_first);
  functions::register_function(fn::FINDNEXT_S, fn_find_next);
  functions::register_function(fn::FILESIZE, fn_file_size);
  functions::register_function(fn::INI_S, fn_ini_entry);
}

}  // namespace zintar::data::files
