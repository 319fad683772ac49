// The ODBC driver manager, loaded at run time and reached through its entry points resolved
// by name. This is the only place that loads it; nothing here knows the language.
//
//   DriverManager dm;
//   if (dm.load({"/prog/dir"}, "libodbc.so.2") == LoadResult::kLoaded) {
//     SqlHandle env = dm.alloc_env(); ...
//   }
//
// The typed calls pass their arguments through unchanged and return the driver manager's
// return code; one that is not loaded answers kInvalidHandle.
#pragma once

#include <string>
#include <vector>

#include "platform/odbc/odbc_types.h"

namespace zintar::platform::odbc {

enum class LoadResult {
  kLoaded,       // loaded and every entry point resolved
  kNotFound,     // no candidate exists and the host's library search knows no such library
  kNotLoadable,  // a file was found but could not be loaded or lacks an entry point
};

// A column as the driver describes it.
struct ColumnInfo {
  std::string name;          // in the driver's character set
  SqlSmallInt type = 0;      // SqlType
  SqlULen size = 0;          // precision or length, in characters
  SqlSmallInt scale = 0;
  SqlSmallInt nullable = 0;
};

// One diagnostic record of SQLError.
struct Diagnostic {
  std::string state;         // five characters, e.g. "42000"
  SqlInteger native = 0;
  std::string message;       // in the driver's character set, with its "[...]" prefixes
};

class DriverManager {
 public:
  DriverManager() = default;
  DriverManager(const DriverManager&) = delete;
  DriverManager& operator=(const DriverManager&) = delete;
  ~DriverManager();

  // Looks for `file_name` in each directory of `directories` in order, then asks the host's
  // library search for it; the first hit is loaded. A loaded library is unloaded first.
  LoadResult load(const std::vector<std::string>& directories, const std::string& file_name);
  bool loaded() const { return lib_ != nullptr; }
  // Where the library was found: the file's path, or the bare name for the host's search.
  const std::string& loaded_from() const { return from_; }
  // Forgets the entry points; every call answers kInvalidHandle until the next load. The
  // library itself stays mapped for the rest of the process.
  void unload();

  SqlReturn alloc_env(SqlHandle* env);
  SqlReturn alloc_connect(SqlHandle env, SqlHandle* dbc);
  // `completion` is kDriverComplete or kDriverPrompt; the completed text goes to *out
  // (at most 255 bytes).
  SqlReturn driver_connect(SqlHandle dbc, const std::string& text, SqlUSmallInt completion,
                           std::string* out);
  SqlReturn alloc_stmt(SqlHandle dbc, SqlHandle* stmt);
  SqlReturn exec_direct(SqlHandle stmt, const std::string& sql);
  SqlReturn num_result_cols(SqlHandle stmt, SqlSmallInt* count);
  SqlReturn describe_col(SqlHandle stmt, SqlUSmallInt column, ColumnInfo* info);
  // Binds column `column` as zero-terminated text into `buffer` of `length` bytes.
  SqlReturn bind_col(SqlHandle stmt, SqlUSmallInt column, char* buffer, SqlLen length,
                     SqlLen* indicator);
  SqlReturn fetch(SqlHandle stmt);
  SqlReturn row_count(SqlHandle stmt, SqlLen* rows);
  // The next diagnostic record of the innermost handle given (stmt, else dbc, else env).
  SqlReturn error(SqlHandle env, SqlHandle dbc, SqlHandle stmt, Diagnostic* d);
  SqlReturn transact(SqlHandle env, SqlHandle dbc, SqlUSmallInt completion);
  SqlReturn free_stmt(SqlHandle stmt, SqlUSmallInt option);
  SqlReturn disconnect(SqlHandle dbc);
  SqlReturn free_connect(SqlHandle dbc);
  SqlReturn free_env(SqlHandle env);

 private:
  struct EntryPoints;
  bool resolve();

  void* lib_ = nullptr;
  std::string from_;
  EntryPoints* fn_ = nullptr;
};

}  // namespace zintar::platform::odbc
