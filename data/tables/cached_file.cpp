#include "data/tables/cached_file.h"

#include <cstring>

#include "data/tables/db_error.h"

namespace zintar::data::tables {

void CachedFile::fail(int dos) {
  if (!quiet_) db_set(dos, name_);
}

bool CachedFile::open(uint8_t access, size_t cache_size) {
  close();
  access &= 3;
  if (access == 3) {
    fail(kDosAccessDenied);
    return false;
  }
  int r = file_service().open(name_, static_cast<Access>(access), file_);
  if (r != kDosOk) {
    file_.reset();
    fail(r);
    return false;
  }
  cache_.assign(cache_size, 0);
  valid_ = 0;
  return true;
}

bool CachedFile::create(size_t cache_size) {
  close();
  int r = file_service().create(name_, file_);
  if (r != kDosOk) {
    file_.reset();
    fail(r);
    return false;
  }
  cache_.assign(cache_size, 0);
  valid_ = 0;
  return true;
}

void CachedFile::close() {
  if (!file_) return;
  int r = file_->close();
  file_.reset();
  valid_ = 0;
  if (r != kDosOk) db_set(r, name_);
}

size_t CachedFile::read(uint64_t pos, void* dst, size_t n) {
  if (!file_) {
    fail(kDosNotOpen);
    return 0;
  }
  if (valid_ > 0 && pos >= start_ && pos + n <= start_ + valid_) {
    std::memcpy(dst, cache_.data() + (pos - start_), n);
    return n;
  }
  size_t got = 0;
  int r;
  if (n > cache_.size()) {
    r = file_->read_at(pos, dst, n, got);
  } else {
    r = file_->read_at(pos, cache_.data(), cache_.size(), got);
    start_ = pos;
    valid_ = got;
    std::memcpy(dst, cache_.data(), got < n ? got : n);
  }
  if (r != kDosOk) {
    valid_ = 0;
    fail(r);
    return 0;
  }
  return got < n ? got : n;
}

bool CachedFile::write(uint64_t pos, const void* src, size_t n) {
  if (!file_) {
    fail(kDosNotOpen);
    return false;
  }
  // Keep the cached copy of the written range consistent.
  if (valid_ > 0) {
    uint64_t a = pos > start_ ? pos : start_;
    uint64_t b = pos + n < start_ + valid_ ? pos + n : start_ + valid_;
    if (a < b) std::memcpy(cache_.data() + (a - start_), static_cast<const uint8_t*>(src) + (a - pos), b - a);
  }
  size_t put = 0;
  int r = file_->write_at(pos, src, n, put);
  if (r == kDosOk && put < n) r = kDosWriteError;
  if (r != kDosOk) {
    valid_ = 0;
    fail(r);
    return false;
  }
  return true;
}

uint64_t CachedFile::size() {
  if (!file_) {
    fail(kDosNotOpen);
    return 0;
  }
  uint64_t s = 0;
  int r = file_->size(s);
  if (r != kDosOk) fail(r);
  return s;
}

bool CachedFile::truncate(uint64_t n) {
  if (!file_) {
    fail(kDosNotOpen);
    return false;
  }
  if (valid_ > 0 && start_ + valid_ > n) valid_ = start_ < n ? static_cast<size_t>(n - start_) : 0;
  int r = file_->truncate(n);
  if (r != kDosOk) fail(r);
  return r == kDosOk;
}

bool CachedFile::flush() {
  if (!file_) {
    fail(kDosNotOpen);
    return false;
  }
  int r = file_->flush();
  if (r != kDosOk) fail(r);
  return r == kDosOk;
}

}  // namespace zintar::data::tables
