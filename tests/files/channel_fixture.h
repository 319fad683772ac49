// The file-channel unit in this process: drive D: is a fresh directory, the error mode is
// -1 (errors are recorded, not shown), and the host file system fails where a test says.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/api.h"
#include "core/dispatch.h"
#include "core/services.h"
#include "core/state.h"
#include "core/subsystems.h"
#include "data/units.h"
#include "functions/dispatch.h"
#include "platform/dos/drives.h"
#include "tests/dos/dos_fixture.h"
#include "tests/support/runtime.h"

namespace zintar::data::files::test {

namespace fs = std::filesystem;

class ChannelTest : public platform::dos::test::TreeTest {
 protected:
  void SetUp() override {
    make_tree("zintar-files", "d");
    ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    zintar::test::fresh_runtime();
    install_files();
    platform::dos::DriveSetup s;
    s.defaults = false;
    s.drives = {{'D', (root_ / "d").string()}};
    s.start_dir = (root_ / "d").string();
    platform::dos::configure_drives(s);
    core::run_start_hooks();
    core::error_registers().mode = -1;
    platform::dos::set_host_fs(&fail_);
  }
  void TearDown() override {
    platform::dos::set_host_fs(nullptr);
    remove_tree();
  }

  // Runs one program line: a command token and its argument text.
  void line(uint8_t token, const std::string& args) {
    core::error_registers().last_number = 0;
    zintar::test::run_command(token, args);
  }
  // Calls a function; `args` is what follows the token, with its closing ")".
  core::Registers& call(uint8_t token, const std::string& args) {
    text_ = Text(args);
    core::args() = core::ArgText(text_);
    core::error_registers().last_number = 0;
    functions::call_function(token);
    return core::registers();
  }
  int last_error() const { return core::error_registers().last_number; }

  Text text_;
  platform::dos::test::FailingFs fail_;
};

}  // namespace zintar::data::files::test
