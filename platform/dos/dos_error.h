// DOS error codes, numbered as DOS numbers them. Every operation of the DOS file service
// returns one; 0 is success. Callers keep the number (the I/O status, the DOS error, the
// dB error) rather than turning it into text.
#pragma once

#include <cstdint>

namespace zintar::platform::dos {

enum Error : uint16_t {
  kOk = 0,
  kInvalidFunction = 1,
  kFileNotFound = 2,       // the last name of a path does not exist
  kPathNotFound = 3,       // a directory of the path does not exist, or the name is invalid
  kTooManyOpenFiles = 4,
  kAccessDenied = 5,       // read-only file, directory where a file is expected, not empty
  kInvalidHandle = 6,      // the file is not open
  kInvalidAccess = 12,     // an open mode whose access bits are not 0, 1 or 2
  kInvalidDrive = 15,      // the drive letter is not mapped
  kCurrentDirectory = 16,  // removing the current directory of a drive
  kNotSameDevice = 17,     // renaming across drives
  kNoMoreFiles = 18,       // a directory search found nothing (more)
  kSeekError = 25,
  kWriteFault = 29,
  kReadFault = 30,
  kGeneralFailure = 31,
  kSharingViolation = 32,  // another open of the file denies the access asked for
  kDiskFull = 39,          // a write stopped short: the disk (or the quota) is full
  kFileExists = 80,        // creating a file that must not exist yet
};

// The DOS code for a host errno value.
Error error_from_errno(int e);

}  // namespace zintar::platform::dos
