#include "platform/dos/copy.h"

#include <memory>
#include <string>

#include "platform/dos/file.h"
#include "platform/dos/host_fs.h"
#include "platform/dos/resolve.h"
#include "platform/host/stop_check.h"

namespace zintar::platform::dos {

CopyResult copy_file(std::string_view from, std::string_view to, uint32_t buffer_size) {
  CopyResult r;
  File src;
  if (Error e = src.open(from, kReadOnly); e != kOk) return {CopyResult::kOpenSource, e};
  Resolved dst_name = resolve(to);
  if (dst_name.exists && !dst_name.device) {
    HostStat s;
    if (host_fs().stat(src.host_path(), &s) == 0 && s.dev == dst_name.st.dev && s.ino == dst_name.st.ino)
      return {CopyResult::kCreateDestination, kAccessDenied};
  }
  File dst;
  if (Error e = dst.create(to); e != kOk) return {CopyResult::kCreateDestination, e};
  auto buffer = std::make_unique<uint8_t[]>(buffer_size ? buffer_size : 1);
  for (;;) {
    // A source without an end (a device) is copied until the run is told to stop.
    if (stop_requested()) {
      r = {CopyResult::kStopped, kOk};
      break;
    }
    uint32_t got = 0, put = 0;
    if (Error e = src.read(buffer.get(), buffer_size, &got); e != kOk) {
      r = {CopyResult::kRead, e};
      break;
    }
    if (got == 0) break;
    Error e = dst.write(buffer.get(), got, &put);
    if (e != kOk || put != got) {
      r = {CopyResult::kWrite, e != kOk ? e : kDiskFull};
      break;
    }
  }
  src.close();
  std::string written = dst.host_path();
  Error ce = dst.close();
  if (r.stage == CopyResult::kDone && ce != kOk) r = {CopyResult::kWrite, ce};
  if (r.stage != CopyResult::kDone) {
    // What was written is not the source's contents: leave no file that looks like a copy
    // (devices, such as a full one, stay).
    HostStat s;
    if (host_fs().stat(written, &s) == 0 && s.type == HostStat::kFile) host_fs().unlink(written);
  }
  return r;
}

}  // namespace zintar::platform::dos
