// The table engine reaches its data, memo and index files through the DOS file service:
// table names are DOS names on the mapped drives like every other file name, and existing
// files open in the program's file mode, sharing bits included.
#include <memory>
#include <utility>

#include "data/files/channels.h"
#include "data/files/files_unit.h"
#include "data/tables/table_file.h"
#include "platform/dos/file.h"

namespace zintar::data::files {
namespace {

namespace dos = platform::dos;
namespace tb = tables;

// DOS codes as the engine counts them: a write the disk took only in part is 101.
int engine_code(dos::Error e) {
  if (e == dos::kDiskFull) return tb::kDosWriteError;
  if (e == dos::kInvalidHandle) return tb::kDosNotOpen;
  return e;
}

class DosTableFile final : public tb::TableFile {
 public:
  explicit DosTableFile(dos::File f) : f_(std::move(f)) {}

  int read_at(uint64_t pos, void* dst, size_t n, size_t& got) override {
    got = 0;
    if (pos > 0xFFFFFFFFu) return tb::kDosOk;
    if (dos::Error e = f_.seek(static_cast<uint32_t>(pos)); e != dos::kOk) return engine_code(e);
    uint32_t g = 0;
    dos::Error e = f_.read(dst, static_cast<uint32_t>(n), &g);
    got = g;
    return engine_code(e);
  }
  int write_at(uint64_t pos, const void* src, size_t n, size_t& put) override {
    put = 0;
    if (pos > 0xFFFFFFFFu) return tb::kDosWriteError;
    if (dos::Error e = f_.seek(static_cast<uint32_t>(pos)); e != dos::kOk) return engine_code(e);
    uint32_t p = 0;
    dos::Error e = f_.write(src, static_cast<uint32_t>(n), &p);
    put = p;
    if (e == dos::kOk && p < n) return tb::kDosWriteError;
    return engine_code(e);
  }
  int size(uint64_t& out) override {
    uint32_t s = 0;
    dos::Error e = f_.size(&s);
    out = s;
    return engine_code(e);
  }
  int truncate(uint64_t n) override {
    return engine_code(f_.truncate(n > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(n)));
  }
  int flush() override { return engine_code(f_.flush()); }
  int close() override { return f_.is_open() ? engine_code(f_.close()) : tb::kDosOk; }

 private:
  dos::File f_;
};

class DosTableFileService final : public tb::FileService {
 public:
  int open(const Text& name, tb::Access mode, std::unique_ptr<tb::TableFile>& out) override {
    dos::File f;
    if (dos::Error e = f.open(name.view(), static_cast<uint8_t>(mode)); e != dos::kOk) return engine_code(e);
    out = std::make_unique<DosTableFile>(std::move(f));
    return tb::kDosOk;
  }
  int create(const Text& name, std::unique_ptr<tb::TableFile>& out) override {
    dos::File f;
    if (dos::Error e = f.create(name.view()); e != dos::kOk) return engine_code(e);
    out = std::make_unique<DosTableFile>(std::move(f));
    return tb::kDosOk;
  }
  int rename(const Text& from, const Text& to) override { return engine_code(dos::replace_file(from.view(), to.view())); }
  int remove(const Text& name) override { return engine_code(dos::delete_file(name.view())); }
  bool exists(const Text& name) override {
    uint8_t a = 0;
    return dos::get_attributes(name.view(), &a) == dos::kOk && !(a & dos::kAttrDirectory);
  }
};

DosTableFileService g_service;

}  // namespace

void install_table_file_service() {
  tables::set_file_service(&g_service);
  tables::set_file_mode_source(&file_mode);
}

}  // namespace zintar::data::files
