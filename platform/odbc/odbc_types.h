// The few ODBC types and constants the runtime uses, declared here so that nothing needs a
// driver manager's headers. Sizes are those of unixODBC on 64-bit Linux: handles are
// pointers, SQLLEN and SQLULEN are 8 bytes (row counts, length indicators, column sizes).
#pragma once

#include <cstdint>

namespace zintar::platform::odbc {

using SqlHandle = void*;
using SqlReturn = int16_t;
using SqlSmallInt = int16_t;
using SqlUSmallInt = uint16_t;
using SqlInteger = int32_t;
using SqlLen = int64_t;
using SqlULen = uint64_t;

static_assert(sizeof(SqlLen) == 8 && sizeof(SqlULen) == 8 && sizeof(SqlHandle) == 8,
              "the driver manager's 64-bit ABI");

// Return codes.
constexpr SqlReturn kSuccess = 0;
constexpr SqlReturn kSuccessWithInfo = 1;
constexpr SqlReturn kNoData = 100;
constexpr SqlReturn kError = -1;
constexpr SqlReturn kInvalidHandle = -2;
inline bool succeeded(SqlReturn r) { return r == kSuccess || r == kSuccessWithInfo; }

// Length and indicator values.
constexpr SqlSmallInt kNts = -3;        // the text ends with a zero byte
constexpr SqlLen kNullData = -1;        // the column's value is NULL
constexpr SqlLen kNoTotal = -4;         // the driver cannot tell the whole length

// Driver completion modes of SQLDriverConnect.
constexpr SqlUSmallInt kDriverNoPrompt = 0;
constexpr SqlUSmallInt kDriverComplete = 1;
constexpr SqlUSmallInt kDriverPrompt = 2;

// C data type of SQLGetData/SQLBindCol: zero-terminated text.
constexpr SqlSmallInt kCChar = 1;

// SQLFreeStmt options; SQLTransact completion.
constexpr SqlUSmallInt kClose = 0;
constexpr SqlUSmallInt kDrop = 1;
constexpr SqlUSmallInt kCommit = 0;

// SQLGetConnectOption: the auto-commit option, its off value.
constexpr SqlUSmallInt kAutocommit = 102;
constexpr SqlULen kAutocommitOff = 0;

// SQL data types whose display width differs from the column size.
enum SqlType : SqlSmallInt {
  kTypeChar = 1,
  kTypeNumeric = 2,
  kTypeDecimal = 3,
  kTypeInteger = 4,
  kTypeSmallInt = 5,
  kTypeFloat = 6,
  kTypeReal = 7,
  kTypeDouble = 8,
  kTypeDate = 9,
  kTypeTime = 10,
  kTypeTimestamp = 11,
  kTypeVarchar = 12,
  kTypeTypeDate = 91,       // the ODBC 3 codes some drivers report
  kTypeTypeTime = 92,
  kTypeTypeTimestamp = 93,
  kTypeLongVarchar = -1,
  kTypeBinary = -2,
  kTypeVarBinary = -3,
  kTypeLongVarBinary = -4,
  kTypeBigInt = -5,
  kTypeTinyInt = -6,
  kTypeBit = -7,
  kTypeWChar = -8,
  kTypeWVarchar = -9,
  kTypeWLongVarchar = -10,
};

}  // namespace zintar::platform::odbc
