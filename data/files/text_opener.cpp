// The area-variable load reads its text file through the DOS layer, with the line rules of
// the text handles (CR LF, LF or CR; Ctrl-Z ends the text; lines cut at 255).
#include <memory>

#include "core/variables.h"
#include "data/files/files_unit.h"
#include "data/files/handle_name.h"
#include "data/files/text_reader.h"
#include "platform/dos/file.h"

namespace zintar::data::files {
namespace {

namespace dos = platform::dos;

class DosLineReader : public core::TextLineReader {
 public:
  explicit DosLineReader(dos::File file) : file_(std::move(file)), reader_(&file_) {}
  bool next(Text& line) override { return reader_.next_line(line); }

 private:
  dos::File file_;
  TextReader reader_;
};

std::unique_ptr<core::TextLineReader> open_dos_text(const Text& name) {
  dos::File f;
  if (name.size() > kMaxHandleName || f.open(name.view(), dos::kReadOnly) != dos::kOk) return nullptr;
  return std::make_unique<DosLineReader>(std::move(f));
}

}  // namespace

void install_text_opener() { core::set_text_opener(&open_dos_text); }

}  // namespace zintar::data::files
