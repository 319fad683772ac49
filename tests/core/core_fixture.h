// A core without a program: the interpreter state reset, the function dispatcher installed,
// and helpers to run ReadParameter on a text.
#pragma once

#include <gtest/gtest.h>

#include "core/args.h"
#include "core/dispatch.h"
#include "core/interp.h"
#include "core/services.h"
#include "core/state.h"
#include "core/subsystems.h"
#include "core/tokens.h"

namespace zintar::test {

class CoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    core::reset_services();
    core::reset_command_table();
    core::reset_core_state();
    core::register_core_commands();
    install_functions();
    core::g_core.lines.assign(1, Text());
  }

  // Sets the argument text; the Text is kept alive by the fixture.
  void args(const std::string& bytes) {
    arg_store_ = Text(bytes);
    core::g_core.args = core::ArgText(arg_store_);
  }
  std::string rest() const { return core::g_core.args.text().str(); }
  core::Registers& reg() { return core::g_core.reg; }

  void declare(const std::string& names) {
    args(names);
    core::g_core.token = cmd::DECLARE;
    core::command_handler(cmd::DECLARE)();
    core::g_core.token = 0;
  }
  void run_command(uint8_t token, const std::string& text) {
    args(text);
    core::g_core.token = token;
    core::g_core.handled = false;
    core::command_handler(token)();
  }

 private:
  Text arg_store_;
};

}  // namespace zintar::test
