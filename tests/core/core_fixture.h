// A core without a program: the interpreter state reset, the function dispatcher installed,
// and helpers to run ReadParameter on a text.
#pragma once

#include <gtest/gtest.h>

#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/interp.h"
#include "core/services.h"
#include "core/state.h"
#include "core/subsystems.h"
#include "core/tokens.h"
#include "tests/support/runtime.h"

namespace zintar::test {

class CoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    fresh_runtime();
  }

  // Sets the argument text; the Text is kept alive by the fixture.
  void args(const std::string& bytes) {
    arg_store_ = Text(bytes);
    core::args() = core::ArgText(arg_store_);
  }
  std::string rest() const { return core::args().text().str(); }
  core::Registers& reg() { return core::registers(); }

  void declare(const std::string& names) {
    test::run_command(cmd::DECLARE, names);
    run_record(Text());  // an empty line: no command token is current any more
  }
  void run_command(uint8_t token, const std::string& text) {
    test::run_command(token, text);
  }

 private:
  Text arg_store_;
};

}  // namespace zintar::test
