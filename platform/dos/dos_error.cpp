/*
 * Maps host errno values to DOS codes, many to one, with general failure for unlisted values.
 * ENOENT becomes 2, so a caller that must report a missing parent directory as 3 has to detect
 * that itself.
 */
#include "platform/dos/dos_error.h"

#include <cerrno>

namespace zintar::platform::dos {

Error error_from_errno(int e) {
  switch (e) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ENOTEMPTY:
    case EEXIST: return kAccessDenied;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case EBADF: return kInvalidHandle;
    case EXDEV: return kNotSameDevice;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EBUSY:
    case ETXTBSY: return kSharingViolation;
    case EIO: return kWriteFault;
    default: return kGeneralFailure;
  }
}

}  // namespace zintar::platform::dos
