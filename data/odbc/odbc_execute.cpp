// The SQL command: runs one statement and sends its result set to the window, the element
// list or SQL.DAT, or reports the rows it changed.
#include <cstring>
#include <string>
#include <vector>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/tokens.h"
#include "data/odbc/odbc_error_box.h"
#include "data/odbc/odbc_state.h"
#include "data/odbc/odbc_text.h"
#include "data/odbc/odbc_units.h"
#include "data/odbc/result_format.h"
#include "platform/dos/file.h"

namespace zintar::data::odbc {

namespace po = platform::odbc;

namespace {

enum Mode : int16_t { kWindow = 0, kList = 1, kFile = 2 };

constexpr const char* kResultFile = "SQL.DAT";

struct Column {
  std::string name;  // Windows-1252
  int width = 0;
  std::vector<char> buffer;
  po::SqlLen indicator = 0;
};

// The command's statement handle, freed however the command ends (and by the common ending
// when the program ends inside the command).
struct Statement {
  po::SqlHandle handle = nullptr;
  bool allocate() {
    OdbcState& s = odbc_state();
    if (!po::succeeded(s.driver_manager.alloc_stmt(s.dbc, &handle))) {
      handle = nullptr;
      return false;
    }
    s.stmt = handle;
    return true;
  }
  ~Statement() {
    OdbcState& s = odbc_state();
    if (handle && s.stmt == handle) {
      s.driver_manager.free_stmt(handle, po::kDrop);
      s.stmt = nullptr;
    }
  }
};

// SQL.DAT, written in large blocks. A write that fails is message 303 with the name, once.
class ResultFile {
 public:
  bool open() { return file_.create(kResultFile) == platform::dos::kOk; }
  void write_line(std::string& line) {
    line.append("\r\n");
    pending_.append(line);
    if (pending_.size() >= 64 * 1024) flush();
  }
  void close() {
    flush();
    file_.close();
  }

 private:
  void flush() {
    if (pending_.empty() || failed_) return;
    uint32_t put = 0;
    if (file_.write(pending_.data(), static_cast<uint32_t>(pending_.size()), &put) != platform::dos::kOk) {
      failed_ = true;
      core::runtime_error(303, kResultFile);
    }
    pending_.clear();
  }
  platform::dos::File file_;
  std::string pending_;
  bool failed_ = false;
};

// A window or list line (at most 255 characters); other modes write nothing.
void emit(int16_t mode, const std::string& line) {
  Text t(line);
  if (mode == kWindow) {
    if (core::g_services.write_output_line) core::g_services.write_output_line(t);
  } else if (mode == kList) {
    bool added = core::g_services.add_list_element && core::g_services.add_list_element(t);
    if (!added) core::warning(507);
  }
}

// The value of a column after a fetch, in Windows-1252, into `out`.
void value_text(const Column& c, std::string& out) {
  const OdbcState& s = odbc_state();
  if (c.indicator == po::kNullData) {
    out.assign(s.null_text.view());
    return;
  }
  // A value longer than the buffer (the indicator says how long) arrives cut to it.
  size_t room = c.buffer.size() - 1;
  size_t n = c.indicator >= 0 && static_cast<size_t>(c.indicator) < room ? static_cast<size_t>(c.indicator)
                                                                          : ::strnlen(c.buffer.data(), room);
  from_driver(std::string_view(c.buffer.data(), n), out);
}

// Describes and binds the columns, writes the header, then the rows.
void write_result_set(po::SqlHandle stmt, int count, int16_t mode) {
  OdbcState& s = odbc_state();
  po::DriverManager& dm = s.driver_manager;
  ResultFile file;
  if (mode == kFile && !file.open()) {
    core::runtime_error(506);
    return;
  }
  std::string_view sep = s.separator.view();
  std::string_view delim = s.delimiter.view();
  std::vector<Column> columns(static_cast<size_t>(count));
  std::string header;
  for (int i = 0; i < count; ++i) {
    Column& c = columns[static_cast<size_t>(i)];
    po::ColumnInfo info;
    dm.describe_col(stmt, static_cast<po::SqlUSmallInt>(i + 1), &info);
    c.name = from_driver(info.name);
    c.width = display_width(info.type, info.size, static_cast<int>(c.name.size()));
    c.buffer.assign(static_cast<size_t>(value_buffer_bytes(info.type, info.size, c.width)), '\0');
    dm.bind_col(stmt, static_cast<po::SqlUSmallInt>(i + 1), c.buffer.data(),
                static_cast<po::SqlLen>(c.buffer.size()), &c.indicator);
    if (mode == kFile) append_file_field(header, c.name, delim, sep);
    else append_cell(header, c.name, c.width, sep);
  }
  if (mode == kFile) {
    file.write_line(header);
  } else {
    emit(mode, header);
    std::string rule;
    for (const Column& c : columns) rule.append(static_cast<size_t>(c.width) + 1, '-');
    emit(mode, rule);
  }
  s.row_count = 0;
  std::string line, v;
  po::SqlReturn r;
  while (po::succeeded(r = dm.fetch(stmt))) {
    line.clear();
    for (const Column& c : columns) {
      value_text(c, v);
      if (mode == kFile) append_file_field(line, v, delim, sep);
      else append_cell(line, v, c.width, sep);
    }
    if (mode == kFile) file.write_line(line);
    else emit(mode, line);
    if (s.row_count < INT32_MAX) ++s.row_count;
  }
  if (mode == kFile) file.close();
  if (r != po::kNoData) {
    show_odbc_error(stmt);
    s.row_count = -1;
  }
}

void execute(const Text& sql, int16_t mode) {
  OdbcState& s = odbc_state();
  po::DriverManager& dm = s.driver_manager;
  s.row_count = 0;
  Statement stmt;
  if (!stmt.allocate()) {
    show_odbc_error(nullptr);
    s.row_count = -1;
    return;
  }
  if (!po::succeeded(dm.exec_direct(stmt.handle, to_driver(sql)))) {
    show_odbc_error(stmt.handle);
    s.row_count = -1;
    return;
  }
  po::SqlSmallInt count = 0;
  dm.num_result_cols(stmt.handle, &count);
  if (count > 0) {
    write_result_set(stmt.handle, count, mode);
  } else {
    po::SqlLen rows = -1;  // some drivers leave it unwritten (after a DROP)
    dm.row_count(stmt.handle, &rows);
    if (rows > 0) {
      s.row_count = rows > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rows);
      if (mode == kWindow) {
        std::string line = std::to_string(rows);
        line.append(zintar::message_text(504).view());
        emit(mode, line);
      }
    } else {
      if (mode == kWindow) emit(mode, std::string(zintar::message_text(505).view()));
      s.row_count = 0;
    }
    // What the statement changed is committed when the connection does not commit by itself.
    dm.transact(s.env, s.dbc, po::kCommit);
  }
  if (mode == kWindow) emit(mode, std::string());
}

void cmd_sql() {
  Text sql = core::read_string(',', core::kWantString);
  int16_t mode = core::read_int(' ');
  if (!odbc_state().connected) {
    core::runtime_error(500);
    return;
  }
  execute(sql, mode);
}

}  // namespace

void register_execute() { core::register_command(cmd::SQL, cmd_sql); }

}  // namespace zintar::data::odbc
