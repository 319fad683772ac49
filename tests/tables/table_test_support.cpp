/*
 * Builds tables and memos through the engine, makes its file access fail at a chosen point, and
 * checks index files without its help. While a FaultyFiles object lives it is the installed file
 * service: files it opens or creates come back wrapped, and each wrapped write asks the owner,
 * whose counters all of them share, whether to fail. The index check reads the raw bytes and walks
 * the page tree from the root, collecting keys until the first fault. Helpers that assert end only
 * themselves on a failure; the calling test runs on.
 */
#include "tests/tables/table_test_support.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <set>
#include <sstream>

#include "data/tables/db_error.h"
#include "data/tables/dbt_format.h"
#include "data/tables/table_create.h"
#include "platform/dos/drives.h"
#include "tests/support/run.h"

namespace zintar::data::tables::test {

Dir::Dir() : path(zintar::test::make_temp_dir("tables")) {
  // Host paths reach the engine through the drive that maps the host's root.
  static const bool drives = [] {
    // Runs once per process, when the first Dir is made, because the result is kept in a static.
    // Later directories share the same Z mapping.
    platform::dos::DriveSetup setup;
    setup.defaults = false;
    setup.drives = {{'Z', "/"}};
    platform::dos::configure_drives(setup);
    return true;
  }();
  (void)drives;
}

std::string read_bytes(const std::string& path) { return zintar::test::read_file(path); }
void write_bytes(const std::string& path, const std::string& bytes) { zintar::test::write_file(path, bytes); }

bool have_program(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string run_shell(const std::string& cmd, int* status) {
  std::string out;
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // pclose gives a wait status, not the bare exit code: on Linux an exit code of 1 arrives as 256.
  // If popen failed, the caller's status was never set.
  int s = ::pclose(p);
  if (status) *status = s;
  return out;
}

void make_table(const Dir& d, const std::string& name, const std::string& definition) {
  write_bytes(d.file(name + ".DEF"), definition);
  db_clear();
  ASSERT_TRUE(create_table(d / name, d / (name + ".DEF"))) << db_error().detail.str();
}

void open_work(Table& t, const Text& name) {
  db_clear();
  ASSERT_TRUE(open_table(t, name)) << db_error().number << db_error().detail.str();
  ASSERT_TRUE(start_work(t));
}

void append(Table& t, const std::vector<std::string>& values) {
  // Fields count from 1, the vector from 0. A short vector leaves the remaining fields as the
  // record buffer has them, hence the blanking after each append.
  for (size_t i = 0; i < values.size(); ++i) put_field(t, static_cast<int>(i + 1), Text(values[i]));
  ASSERT_TRUE(append_record(t)) << db_error().detail.str();
  blank_record(t);
}

std::string trimmed(const Text& t) {
  std::string s = t.str();
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string field(Table& t, const std::string& name) { return trimmed(get_field(t, Text(name))); }

// Writes a memo at the end of the memo file and points field `field_no` at it.
void add_memo(Table& t, int field_no, const std::string& text) {
  uint32_t b = memo_blocks(t.memo);
  std::string bytes = text + "\x1a\x1a";
  // Pads to whole 512-byte blocks: 600 text bytes and two end marks make 602, rounded up to 1024.
  // The block number put in the header is then b + 2, just past this memo.
  bytes.resize((bytes.size() + 511) / 512 * 512, '\0');
  ASSERT_TRUE(t.memo.write(static_cast<uint64_t>(b) * 512, bytes.data(), bytes.size()));
  uint8_t head[4];
  put32(head, b + static_cast<uint32_t>(bytes.size() / 512));
  ASSERT_TRUE(t.memo.write(0, head, 4));
  put_field(t, field_no, Text(std::to_string(b)));
}

std::string memo_of(Table& t, int field_no) {
  uint8_t* p = t.record.data() + t.fields[static_cast<size_t>(field_no - 1)].offset;
  // The field holds its block number in ten bytes of the record buffer. Zero or less means no memo
  // and gives an empty string.
  int64_t b = memo_block_number(p, 10);
  std::string s;
  if (b > 0) read_memo(t.memo, static_cast<uint32_t>(b), s);
  return s;
}

std::string numeric_key(double v) {
  std::string s(8, '\0');
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  // Lowest byte first, whatever the host's order: 1.0 has the bits 3FF0000000000000 and becomes
  // six zero bytes, then F0 and 3F.
  for (int i = 0; i < 8; ++i) s[static_cast<size_t>(i)] = static_cast<char>(bits >> (8 * i));
  return s;
}

// ---- the faulty file service ----

namespace {

class FaultyFile : public TableFile {
 public:
  FaultyFile(std::unique_ptr<TableFile> f, FaultyFiles& owner, const Text& name)
      : f_(std::move(f)), owner_(owner), name_(name.str()) {}
  int read_at(uint64_t pos, void* dst, size_t n, size_t& got) override { return f_->read_at(pos, dst, n, got); }
  int write_at(uint64_t pos, const void* src, size_t n, size_t& put) override {
    switch (owner_.next_write()) {
      case FaultyFiles::Fault::ShortWrite:
        // Half of the data is really passed on, so the file is changed although the caller gets an
        // error; a 512-byte write passes on 256.
        f_->write_at(pos, src, n / 2, put);
        return kDosWriteError;
      case FaultyFiles::Fault::FailWrite:
        put = 0;
        return kDosWriteError;
      case FaultyFiles::Fault::KillBefore:
        ::kill(::getpid(), SIGKILL);
        break;
      case FaultyFiles::Fault::KillHalfway: {
        // A write is torn only where a 512-byte sector ends: the sectors up to the middle
        // of the write arrive, the rest does not.
        uint64_t cut = (pos + n / 2) / 512 * 512;
        // With pos 512 and n 1024 the cut is 1024, so one sector arrives. With pos 100 and n 200
        // the cut is 0, before pos, and nothing is written.
        size_t half = 0;
        if (cut > pos) f_->write_at(pos, src, static_cast<size_t>(cut - pos), half);
        ::kill(::getpid(), SIGKILL);
        break;
      }
      case FaultyFiles::Fault::KillAfter: {
        int r = f_->write_at(pos, src, n, put);
        (void)r;
        ::kill(::getpid(), SIGKILL);
        break;
      }
      default:
        break;
    }
    return f_->write_at(pos, src, n, put);
  }
  std::string identity() const override { return f_->identity(); }
  int size(uint64_t& out) override { return f_->size(out); }
  int truncate(uint64_t n) override { return f_->truncate(n); }
  int flush() override {
    int r = f_->flush();
    // A failed flush is not noted, so the list can be used to check that data was flushed before a
    // rename.
    if (r == kDosOk) owner_.note("flush " + name_);
    return r;
  }
  int close() override { return f_->close(); }

 private:
  std::unique_ptr<TableFile> f_;
  // A reference, so the FaultyFiles object must outlive every file it handed out.
  FaultyFiles& owner_;
  std::string name_;
};

}  // namespace

// The service is set globally, so two of these objects must not overlap: the second replaces the
// first, and either destructor resets the setting.
FaultyFiles::FaultyFiles() { set_file_service(this); }
FaultyFiles::~FaultyFiles() { set_file_service(nullptr); }

// Writes count from 1 across all files, and arming does not reset the count: to hit the next
// write, arm with writes() + 1. A negative number never matches here, which keeps kills meant for
// renames away from writes.
FaultyFiles::Fault FaultyFiles::next_write() {
  ++writes_;
  if (fault_ == Fault::FailRename || fault_ == Fault::None || writes_ != at_) return Fault::None;
  return fault_;
}

std::unique_ptr<TableFile> FaultyFiles::wrap(std::unique_ptr<TableFile> f, const Text& name) {
  return std::make_unique<FaultyFile>(std::move(f), *this, name);
}

int FaultyFiles::open(const Text& name, Access mode, std::unique_ptr<TableFile>& out) {
  std::unique_ptr<TableFile> f;
  // Calls the DOS service directly, since the installed service is this object. On an error the
  // caller's out stays untouched.
  int r = dos_file_service().open(name, mode, f);
  if (r == kDosOk) out = wrap(std::move(f), name);
  return r;
}

int FaultyFiles::create(const Text& name, std::unique_ptr<TableFile>& out) {
  std::unique_ptr<TableFile> f;
  int r = dos_file_service().create(name, f);
  if (r == kDosOk) out = wrap(std::move(f), name);
  return r;
}

int FaultyFiles::rename(const Text& from, const Text& to) {
  ++renames_;
  // A refused rename is chosen by a positive number, a kill by a negative one: KillBefore with -2
  // ends the process ahead of the second rename.
  if (fault_ == Fault::FailRename && renames_ == at_) return kDosAccessDenied;
  if (fault_ == Fault::KillBefore && at_ < 0 && renames_ == -at_) ::kill(::getpid(), SIGKILL);
  int r = dos_file_service().rename(from, to);
  if (r == kDosOk) note("rename " + from.str() + " " + to.str());
  if (fault_ == Fault::KillAfter && at_ < 0 && renames_ == -at_) ::kill(::getpid(), SIGKILL);
  return r;
}

int FaultyFiles::remove(const Text& name) { return dos_file_service().remove(name); }
bool FaultyFiles::exists(const Text& name) { return dos_file_service().exists(name); }

// ---- the independent index reader ----

namespace {

// Each byte goes through uint8_t first; a signed char of 0x80 or more would otherwise spread its
// sign over the higher bits.
uint32_t le32(const std::string& s, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) | (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 2])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24);
}
uint16_t le16(const std::string& s, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

struct Walker {
  const std::string& file;
  IndexDump& d;
  std::set<uint32_t> seen;

  int cmp(const std::string& a, const std::string& b) const {
    // Key type 1 compares as doubles, because the stored bytes do not sort in numeric order. Other
    // keys compare byte by byte, as unsigned values.
    if (d.key_type == 1) {
      double x, y;
      std::memcpy(&x, a.data(), 8);
      std::memcpy(&y, b.data(), 8);
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    return a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0);
  }

  // Walks the subtree of page p; min and max key seen. False on a fault (d.error set).
  bool walk(uint32_t p, int depth, std::string& lo, std::string& hi, bool& any) {
    if (depth > 26) return fail("deeper than 26 levels");
    if (p == 0 || p >= d.pages || p >= d.next_free) return fail("page out of range " + std::to_string(p));
    // Catches both a cycle and a page shared by two parents; a sound tree reaches each page once.
    if (!seen.insert(p).second) return fail("page reached twice " + std::to_string(p));
    if (depth > d.depth) d.depth = depth;
    size_t base = static_cast<size_t>(p) * 512;
    uint32_t k = le32(file, base);
    // The first entry's child number tells the kinds apart: zero marks a leaf. An inner node has
    // one child more than it has keys.
    bool inner = le32(file, base + 4) != 0;
    uint32_t entries = k + (inner ? 1 : 0);
    // Of an inner node's right-most child entry only the child number must lie in the page.
    if (4 + k * static_cast<uint32_t>(d.entry_size) + (inner ? 4 : 0) > 512)
      return fail("too many keys in page " + std::to_string(p));
    any = false;
    for (uint32_t i = 0; i < entries; ++i) {
      size_t e = base + 4 + i * static_cast<size_t>(d.entry_size);
      std::string key = file.substr(e + 8, static_cast<size_t>(d.key_length));
      if (!inner) {
        if (le32(file, e) != 0) return fail("leaf entry with a child");
        // Equal neighbours pass, so duplicate keys are allowed.
        if (any && cmp(hi, key) > 0) return fail("keys out of order in page " + std::to_string(p));
        if (!any) lo = key;
        hi = key;
        any = true;
        d.entries.emplace_back(key, static_cast<int32_t>(le32(file, e + 4)));
        continue;
      }
      std::string clo, chi;
      bool cany = false;
      if (!walk(le32(file, e), depth + 1, clo, chi, cany)) return false;
      if (!cany) continue;
      if (any && cmp(hi, clo) > 0) return fail("subtrees out of order below page " + std::to_string(p));
      // A separator may equal the highest key below it but not be less. The last child has no
      // separator, hence i < k.
      if (i < k && cmp(chi, key) > 0) return fail("separator below its subtree in page " + std::to_string(p));
      if (!any) lo = clo;
      hi = chi;
      any = true;
    }
    if (!inner) d.leaf_keys[p] = static_cast<int>(k);
    return true;
  }
  bool fail(const std::string& why) {
    if (d.error.empty()) d.error = why;
    return false;
  }
};

}  // namespace

IndexDump dump_index(const std::string& path) {
  IndexDump d;
  std::string f = read_bytes(path);
  if (f.size() < 1024) {
    d.error = "shorter than two pages";
    return d;
  }
  d.root = le32(f, 0);
  d.next_free = le32(f, 4);
  d.key_length = le16(f, 12);
  d.keys_per_page = le16(f, 14);
  d.key_type = le16(f, 16);
  d.entry_size = le16(f, 18);
  d.pages = static_cast<uint32_t>(f.size() / 512);
  d.expression = std::string(f.c_str() + 24);
  // An entry is a child number and a record number of four bytes each, then the key, so a 10-byte
  // key needs at least 18.
  if (d.entry_size < d.key_length + 8 || d.key_length < 1) {
    d.error = "bad header";
    return d;
  }
  Walker w{f, d, {}};
  std::string lo, hi;
  bool any = false;
  // Entries gathered before a fault stay in d, so look at error before trusting them.
  w.walk(d.root, 1, lo, hi, any);
  return d;
}

}  // namespace zintar::data::tables::test
