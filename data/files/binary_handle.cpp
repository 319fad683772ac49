/*
 * Carries out byte-wise I/O on one DOS file. A name is bound first, then one of the two opens
 * makes the file ready; until then reads, writes, seeks and queries return 103. Binding or
 * unbinding closes a file that is still open.
 */
#include "data/files/binary_handle.h"

#include "data/files/channels.h"

namespace zintar::data::files {
namespace dos = platform::dos;

void BinaryHandle::bind(const Text& name) {
  if (file_.is_open()) file_.close();
  name_.bind(name);
}

void BinaryHandle::unbind() {
  if (file_.is_open()) file_.close();
  name_ = HandleName{};
}

uint16_t BinaryHandle::open(uint8_t mode) {
  if (uint16_t st = name_.check()) return st;
  if (file_.is_open()) file_.close();
  dos::Error e = file_.open(name_.name.view(), mode);
  // Only "file not found" leads to a create; any other error goes back to the caller unchanged.
  if (e == dos::kFileNotFound) e = file_.create(name_.name.view());
  return e;
}

uint16_t BinaryHandle::open_existing_for_reading() {
  if (uint16_t st = name_.check()) return st;
  if (file_.is_open()) file_.close();
  return file_.open(name_.name.view(), dos::kReadOnly);
}

uint16_t BinaryHandle::close() {
  if (!file_.is_open()) return kNotOpen;
  return file_.close();
}

uint16_t BinaryHandle::write_byte(uint8_t b) {
  if (!file_.is_open()) return kNotOpen;
  uint32_t put = 0;
  dos::Error e = file_.write(&b, 1, &put);
  return write_status(e);
}

uint16_t BinaryHandle::read_byte(uint8_t* b) {
  *b = 0;
  if (!file_.is_open()) return kNotOpen;
  uint32_t got = 0;
  if (dos::Error e = file_.read(b, 1, &got); e != dos::kOk) return e;
  // The end of the file is no DOS error, only a count of 0, so the count decides.
  return got == 1 ? 0 : kReadPastEnd;
}

uint16_t BinaryHandle::seek(int32_t offset) {
  if (!file_.is_open()) return kNotOpen;
  // Tested before the cast, which would turn -1 into 4294967295.
  if (offset < 0) return dos::kSeekError;
  return file_.seek(static_cast<uint32_t>(offset));
}

uint16_t BinaryHandle::position(uint32_t* pos) const {
  *pos = 0;
  if (!file_.is_open()) return kNotOpen;
  *pos = file_.position();
  return 0;
}

uint16_t BinaryHandle::size(uint32_t* bytes) const {
  *bytes = 0;
  if (!file_.is_open()) return kNotOpen;
  return file_.size(bytes);
}

}  // namespace zintar::data::files
