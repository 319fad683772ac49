// The table engine's file service: data, memo, index, definition and work files are DOS
// names on the mapped drives like every other file name, opened through the DOS file
// service (platform/dos/file.h) with its name resolution, sharing and read-only checks and
// its one mapping of host errors onto DOS codes. Tests wrap this service; they never
// replace it with a back end of their own.
#include <memory>
#include <utility>

#include "data/tables/table_file.h"
#include "platform/dos/file.h"

namespace zintar::data::tables {
namespace {

namespace dos = platform::dos;

// DOS codes as the engine counts them: a write the disk took only in part is 101, a handle
// that is not open 103; every other code stays the DOS layer's.
int engine_code(dos::Error e) {
  if (e == dos::kDiskFull) return kDosWriteError;
  if (e == dos::kInvalidHandle) return kDosNotOpen;
  return e;
}

class DosTableFile final : public TableFile {
 public:
  explicit DosTableFile(dos::File f) : f_(std::move(f)) {}

  int read_at(uint64_t pos, void* dst, size_t n, size_t& got) override {
    got = 0;
    if (dos::Error e = f_.seek64(pos); e != dos::kOk) return engine_code(e);
    uint32_t g = 0;
    dos::Error e = f_.read(dst, static_cast<uint32_t>(n), &g);
    got = g;
    return engine_code(e);
  }
  int write_at(uint64_t pos, const void* src, size_t n, size_t& put) override {
    put = 0;
    if (dos::Error e = f_.seek64(pos); e != dos::kOk) return engine_code(e);
    uint32_t p = 0;
    dos::Error e = f_.write(src, static_cast<uint32_t>(n), &p);
    put = p;
    if (e == dos::kOk && p < n) return kDosWriteError;
    return engine_code(e);
  }
  int size(uint64_t& out) override { return engine_code(f_.size64(&out)); }
  int truncate(uint64_t n) override { return engine_code(f_.truncate64(n)); }
  int flush() override { return engine_code(f_.flush()); }
  int close() override { return f_.is_open() ? engine_code(f_.close()) : kDosOk; }
  bool map_writes() override { return f_.map_writes(); }
  std::string identity() const override { return f_.host_path(); }
  bool store(uint64_t pos, const void* src, size_t n) override { return f_.store(pos, src, n); }

 private:
  dos::File f_;
};

class DosTableFileService final : public FileService {
 public:
  int open(const Text& name, Access mode, std::unique_ptr<TableFile>& out) override {
    dos::File f;
    if (dos::Error e = f.open(name.view(), static_cast<uint8_t>(mode)); e != dos::kOk) return engine_code(e);
    out = std::make_unique<DosTableFile>(std::move(f));
    return kDosOk;
  }
  int create(const Text& name, std::unique_ptr<TableFile>& out) override {
    dos::File f;
    if (dos::Error e = f.create(name.view()); e != dos::kOk) return engine_code(e);
    out = std::make_unique<DosTableFile>(std::move(f));
    return kDosOk;
  }
  int rename(const Text& from, const Text& to) override { return engine_code(dos::replace_file(from.view(), to.view())); }
  int remove(const Text& name) override { return engine_code(dos::delete_file(name.view())); }
  bool exists(const Text& name) override {
    uint8_t a = 0;
    return dos::get_attributes(name.view(), &a) == dos::kOk && !(a & dos::kAttrDirectory);
  }
};

DosTableFileService g_dos;
FileService* g_service = nullptr;

uint8_t default_file_mode() { return kReadWrite; }
uint8_t (*g_mode_source)() = default_file_mode;

}  // namespace

FileService& dos_file_service() { return g_dos; }
FileService& file_service() { return g_service ? *g_service : g_dos; }
void set_file_service(FileService* s) { g_service = s; }

uint8_t file_mode() { return g_mode_source(); }
void set_file_mode_source(uint8_t (*source)()) { g_mode_source = source ? source : default_file_mode; }

}  // namespace zintar::data::tables
