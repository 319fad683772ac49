// Loading the driver manager with dlopen and calling it through the entry points dlsym
// finds by name.
#include "platform/odbc/driver_manager.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstring>
#include <type_traits>

namespace zintar::platform::odbc {

namespace {

using SqlChar = unsigned char;

// The signatures of the entry points, as the driver manager exports them.
using AllocEnvFn = SqlReturn (*)(SqlHandle*);
using AllocConnectFn = SqlReturn (*)(SqlHandle, SqlHandle*);
using DriverConnectFn = SqlReturn (*)(SqlHandle, SqlHandle, SqlChar*, SqlSmallInt, SqlChar*,
                                      SqlSmallInt, SqlSmallInt*, SqlUSmallInt);
using AllocStmtFn = SqlReturn (*)(SqlHandle, SqlHandle*);
using ExecDirectFn = SqlReturn (*)(SqlHandle, SqlChar*, SqlInteger);
using NumResultColsFn = SqlReturn (*)(SqlHandle, SqlSmallInt*);
using DescribeColFn = SqlReturn (*)(SqlHandle, SqlUSmallInt, SqlChar*, SqlSmallInt,
                                    SqlSmallInt*, SqlSmallInt*, SqlULen*, SqlSmallInt*,
                                    SqlSmallInt*);
using BindColFn = SqlReturn (*)(SqlHandle, SqlUSmallInt, SqlSmallInt, void*, SqlLen, SqlLen*);
using FetchFn = SqlReturn (*)(SqlHandle);
using RowCountFn = SqlReturn (*)(SqlHandle, SqlLen*);
using ErrorFn = SqlReturn (*)(SqlHandle, SqlHandle, SqlHandle, SqlChar*, SqlInteger*, SqlChar*,
                              SqlSmallInt, SqlSmallInt*);
using TransactFn = SqlReturn (*)(SqlHandle, SqlHandle, SqlUSmallInt);
using FreeStmtFn = SqlReturn (*)(SqlHandle, SqlUSmallInt);
using HandleFn = SqlReturn (*)(SqlHandle);

// stat follows symbolic links, so a library name that links to the real file counts; a directory
// or a missing path does not.
bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The entry points take non-const text even for input. The pointer lasts only as long as the
// string is alive and unchanged, and callers here pass a local copy so that a write through it
// cannot reach their own caller's string.
SqlChar* bytes(const std::string& s) {
  return reinterpret_cast<SqlChar*>(const_cast<char*>(s.c_str()));
}

}  // namespace

// The table exists either complete or not at all: resolve() stores it in fn_ only when every name
// was found. That is why the calls below test fn_ alone and never a single pointer.
struct DriverManager::EntryPoints {
  AllocEnvFn alloc_env;
  AllocConnectFn alloc_connect;
  DriverConnectFn driver_connect;
  AllocStmtFn alloc_stmt;
  ExecDirectFn exec_direct;
  NumResultColsFn num_result_cols;
  DescribeColFn describe_col;
  BindColFn bind_col;
  FetchFn fetch;
  RowCountFn row_count;
  ErrorFn error;
  TransactFn transact;
  FreeStmtFn free_stmt;
  HandleFn disconnect;
  HandleFn free_connect;
  HandleFn free_env;
};

DriverManager::~DriverManager() { unload(); }

// The first regular file found decides the result: if it cannot be loaded, neither the later
// directories nor the host's search is tried. With "/prog" and "libodbc.so.2" the candidate is
// "/prog/libodbc.so.2"; a directory that already ends in a slash gets no second one.
LoadResult DriverManager::load(const std::vector<std::string>& directories,
                               const std::string& file_name) {
  // Done before the search, so that a failed load leaves the object unloaded and not still tied to
  // the previous library.
  unload();
  std::string found;
  for (const std::string& dir : directories) {
    // back() below needs a non-empty string, and an empty entry would otherwise turn into a path
    // under the root directory.
    if (dir.empty()) continue;
    std::string path = dir.back() == '/' ? dir + file_name : dir + "/" + file_name;
    if (is_file(path)) {
      found = path;
      break;
    }
  }
  if (!found.empty()) {
    // RTLD_NOW makes unresolved functions fail here, where it can be reported, and not at a first
    // call later. RTLD_LOCAL keeps the library's symbols from resolving references in libraries
    // loaded afterwards.
    lib_ = ::dlopen(found.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib_) return LoadResult::kNotLoadable;
    from_ = found;
  } else {
    // The host's search (LD_LIBRARY_PATH, the cache, the default directories). A name with
    // a slash would be taken as a path: only a bare name is searched.
    if (file_name.find('/') != std::string::npos) return LoadResult::kNotFound;
    lib_ = ::dlopen(file_name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!lib_) return LoadResult::kNotFound;
    from_ = file_name;
  }
  if (!resolve()) {
    // lib_ and from_ are already set at this point; without the reset loaded() would be true
    // although no call could work.
    unload();
    return LoadResult::kNotLoadable;
  }
  return LoadResult::kLoaded;
}

// Fills a fresh table and hands it over to fn_ only at the end, so a library lacking even one
// entry point leaves fn_ null. It needs lib_ to be set and fn_ to be empty, which load() ensures
// by unloading first.
bool DriverManager::resolve() {
  auto* fn = new EntryPoints{};
  bool all = true;
  // The cast takes its type from the field passed in, so each field's declared signature must
  // match the function named beside it; the compiler cannot check that pairing.
  auto sym = [&](auto& target, const char* name) {
    void* p = ::dlsym(lib_, name);
    if (!p) all = false;
    target = reinterpret_cast<std::remove_reference_t<decltype(target)>>(p);
  };
  sym(fn->alloc_env, "SQLAllocEnv");
  sym(fn->alloc_connect, "SQLAllocConnect");
  sym(fn->driver_connect, "SQLDriverConnect");
  sym(fn->alloc_stmt, "SQLAllocStmt");
  sym(fn->exec_direct, "SQLExecDirect");
  sym(fn->num_result_cols, "SQLNumResultCols");
  sym(fn->describe_col, "SQLDescribeCol");
  sym(fn->bind_col, "SQLBindCol");
  sym(fn->fetch, "SQLFetch");
  sym(fn->row_count, "SQLRowCount");
  sym(fn->error, "SQLError");
  sym(fn->transact, "SQLTransact");
  sym(fn->free_stmt, "SQLFreeStmt");
  sym(fn->disconnect, "SQLDisconnect");
  sym(fn->free_connect, "SQLFreeConnect");
  sym(fn->free_env, "SQLFreeEnv");
  if (!all) {
    delete fn;
    return false;
  }
  fn_ = fn;
  return true;
}

// The entry points are forgotten but the library stays mapped: unixODBC and the drivers it
// loads keep caches and exit handlers of their own that do not survive being unmapped (their
// memory would be lost and a handler would call into nothing). A later load finds the
// mapped library again.
void DriverManager::unload() {
  // Deleting null is harmless, so this may run repeatedly, also after a failed resolve().
  delete fn_;
  fn_ = nullptr;
  lib_ = nullptr;
  from_.clear();
}

SqlReturn DriverManager::alloc_env(SqlHandle* env) {
  *env = nullptr;
  // The handle is cleared before the call, so the caller finds null and no stale value when
  // nothing is loaded. The other allocating calls do the same.
  return fn_ ? fn_->alloc_env(env) : kInvalidHandle;
}

SqlReturn DriverManager::alloc_connect(SqlHandle env, SqlHandle* dbc) {
  *dbc = nullptr;
  return fn_ ? fn_->alloc_connect(env, dbc) : kInvalidHandle;
}

// `out` may be null when the completed text is not wanted. When nothing is loaded, *out keeps its
// old content.
SqlReturn DriverManager::driver_connect(SqlHandle dbc, const std::string& text,
                                        SqlUSmallInt completion, std::string* out) {
  if (!fn_) return kInvalidHandle;
  SqlChar buf[256] = {};
  SqlSmallInt out_len = 0;
  std::string in = text;
  SqlReturn r = fn_->driver_connect(dbc, nullptr, bytes(in), static_cast<SqlSmallInt>(in.size()),
                                    buf, sizeof buf, &out_len, completion);
  // The length is measured in the buffer because out_len reports the full text, which may be
  // longer than what was stored: for 300 characters it says 300 while the buffer holds 255 and a
  // zero byte. The buffer starts zeroed, so a call that writes nothing yields an empty string.
  if (out) out->assign(reinterpret_cast<char*>(buf), ::strnlen(reinterpret_cast<char*>(buf), 255));
  return r;
}

SqlReturn DriverManager::alloc_stmt(SqlHandle dbc, SqlHandle* stmt) {
  *stmt = nullptr;
  return fn_ ? fn_->alloc_stmt(dbc, stmt) : kInvalidHandle;
}

SqlReturn DriverManager::exec_direct(SqlHandle stmt, const std::string& sql) {
  std::string s = sql;
  // kNts lets the driver manager find the end itself, so a zero byte inside the SQL text would end
  // the statement there.
  return fn_ ? fn_->exec_direct(stmt, bytes(s), kNts) : kInvalidHandle;
}

SqlReturn DriverManager::num_result_cols(SqlHandle stmt, SqlSmallInt* count) {
  *count = 0;
  return fn_ ? fn_->num_result_cols(stmt, count) : kInvalidHandle;
}

SqlReturn DriverManager::describe_col(SqlHandle stmt, SqlUSmallInt column, ColumnInfo* info) {
  *info = ColumnInfo{};
  if (!fn_) return kInvalidHandle;
  SqlChar name[256] = {};
  SqlSmallInt name_len = 0;
  // Type, size, scale and nullable are written straight into *info, which was reset above, so
  // fields the driver leaves alone stay zero. The name goes through a buffer and is cut at 255
  // bytes.
  SqlReturn r = fn_->describe_col(stmt, column, name, sizeof name, &name_len, &info->type,
                                  &info->size, &info->scale, &info->nullable);
  info->name.assign(reinterpret_cast<char*>(name), ::strnlen(reinterpret_cast<char*>(name), 255));
  return r;
}

SqlReturn DriverManager::bind_col(SqlHandle stmt, SqlUSmallInt column, char* buffer,
                                  SqlLen length, SqlLen* indicator) {
  // The driver manager keeps both pointers and fetch() writes through them, so buffer and
  // indicator must stay in place until the column is unbound or the statement dropped. `length`
  // counts the terminating zero byte too.
  return fn_ ? fn_->bind_col(stmt, column, kCChar, buffer, length, indicator) : kInvalidHandle;
}

// The row lands in the buffers given to bind_col(); kNoData marks the end of the rows and is not a
// failure.
SqlReturn DriverManager::fetch(SqlHandle stmt) { return fn_ ? fn_->fetch(stmt) : kInvalidHandle; }

SqlReturn DriverManager::row_count(SqlHandle stmt, SqlLen* rows) {
  return fn_ ? fn_->row_count(stmt, rows) : kInvalidHandle;
}

// Each successful call uses up one record, so a caller repeats it until the result is no longer a
// success.
SqlReturn DriverManager::error(SqlHandle env, SqlHandle dbc, SqlHandle stmt, Diagnostic* d) {
  *d = Diagnostic{};
  if (!fn_) return kInvalidHandle;
  SqlChar state[6] = {};
  SqlChar msg[1024] = {};
  SqlSmallInt len = 0;
  SqlReturn r = fn_->error(env, dbc, stmt, state, &d->native, msg, sizeof msg, &len);
  // Texts are taken only from a real record; after kNoData both stay empty. A message too long for
  // the buffer comes with kSuccessWithInfo, still counts as success and is cut to 1023 bytes.
  if (succeeded(r)) {
    d->state.assign(reinterpret_cast<char*>(state), ::strnlen(reinterpret_cast<char*>(state), 5));
    d->message.assign(reinterpret_cast<char*>(msg),
                      ::strnlen(reinterpret_cast<char*>(msg), sizeof msg - 1));
  }
  return r;
}

SqlReturn DriverManager::transact(SqlHandle env, SqlHandle dbc, SqlUSmallInt completion) {
  return fn_ ? fn_->transact(env, dbc, completion) : kInvalidHandle;
}

// kClose ends the open cursor and keeps the statement for another execution; after kDrop the
// handle must not be used again.
SqlReturn DriverManager::free_stmt(SqlHandle stmt, SqlUSmallInt option) {
  return fn_ ? fn_->free_stmt(stmt, option) : kInvalidHandle;
}

// Teardown runs from the inside out: disconnect, then free_connect, then free_env, since the
// driver manager refuses to free a handle that is still in use.
SqlReturn DriverManager::disconnect(SqlHandle dbc) {
  return fn_ ? fn_->disconnect(dbc) : kInvalidHandle;
}

SqlReturn DriverManager::free_connect(SqlHandle dbc) {
  return fn_ ? fn_->free_connect(dbc) : kInvalidHandle;
}

SqlReturn DriverManager::free_env(SqlHandle env) {
  return fn_ ? fn_->free_env(env) : kInvalidHandle;
}

}  // namespace zintar::platform::odbc
