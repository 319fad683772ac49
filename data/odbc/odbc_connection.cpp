// Connect and disconnect: finding and loading the driver manager, the one connection.
#include <cstdlib>
#include <filesystem>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/tokens.h"
#include "data/odbc/odbc_state.h"
#include "data/odbc/odbc_text.h"
#include "data/odbc/odbc_units.h"
#include "functions/dispatch.h"
#include "platform/dos/resolve.h"
#include "platform/dos/windows_dir.h"
#include "platform/host/session.h"

namespace zintar::data::odbc {

namespace po = platform::odbc;

namespace {

// The driver manager's file: unixODBC's, or the library ZINTAR_ODBC_LIBRARY names.
std::string library_name() {
  const char* name = std::getenv("ZINTAR_ODBC_LIBRARY");
  return name && *name ? name : "libodbc.so.2";
}

// Where a program's own driver manager is looked for before the host's library search: the
// current directory, the Windows directory, the system directory, the runtime's directory.
std::vector<std::string> search_directories() {
  std::vector<std::string> dirs;
  for (const std::string& dos : {std::string("."), platform::dos::windows_directory(),
                                 platform::dos::system_directory()}) {
    platform::dos::Resolved r = platform::dos::resolve(dos);
    if (r.error == platform::dos::kOk && r.is_directory()) dirs.push_back(r.host);
  }
  const std::string& self = platform::session().options.self_path;
  if (!self.empty()) dirs.push_back(std::filesystem::path(self).parent_path().string());
  return dirs;
}

// Loads the driver manager unless it is loaded: message 502 when there is none, 501 when
// the one found cannot be loaded.
bool load_driver_manager() {
  OdbcState& s = odbc_state();
  if (s.driver_manager.loaded()) return true;
  switch (s.driver_manager.load(search_directories(), library_name())) {
    case po::LoadResult::kLoaded: return true;
    case po::LoadResult::kNotFound: core::runtime_error(502); return false;
    case po::LoadResult::kNotLoadable: core::runtime_error(501); return false;
  }
  return false;
}

// An empty connection text asks the driver manager to prompt for a data source; it has no
// window to prompt in here, so that connect fails.
bool connect(const Text& text) {
  OdbcState& s = odbc_state();
  s.row_count = 0;
  release_connection();
  if (!load_driver_manager()) return false;
  po::DriverManager& dm = s.driver_manager;
  if (!po::succeeded(dm.alloc_env(&s.env)) || !po::succeeded(dm.alloc_connect(s.env, &s.dbc))) {
    release_connection();
    return false;
  }
  po::SqlUSmallInt completion = text.empty() ? po::kDriverPrompt : po::kDriverComplete;
  std::string completed;
  if (!po::succeeded(dm.driver_connect(s.dbc, to_driver(text), completion, &completed))) {
    // Nothing stays allocated: a later execute finds the runtime not connected.
    release_connection();
    return false;
  }
  s.connected = true;
  return true;
}

void fn_connect() {
  core::read_param(')', core::kAny);
  Text text = core::result_text();
  bool ok = connect(text);
  core::set_long_result(ok ? 1 : 0, core::kInt);
}

void cmd_disconnect() {
  if (!odbc_state().connected) {
    core::runtime_error(500);
    return;
  }
  release_all();
}

}  // namespace

void register_connection() {
  functions::register_function(fn::SQLCONNECT, fn_connect);
  core::register_command(cmd::SQLCLOSE, cmd_disconnect);
}

}  // namespace zintar::data::odbc
