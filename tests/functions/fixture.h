// Evaluating arguments in-process: a fresh core with the functions subsystem installed, an
// argument text written in listing syntax (@ADD(1,2), %ERRNO, "text"), and the message boxes
// caught instead of shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/api.h"
#include "core/state.h"
#include "core/text.h"
#include "functions/clock.h"
#include "platform/host/msgbox.h"

namespace zintar::test {

// Remembers every box and answers with `answer`.
class BoxRecorder : public platform::MessageBoxService {
 public:
  int show(const platform::MessageBoxRequest& r) override {
    boxes.push_back(r);
    return answer;
  }
  std::vector<platform::MessageBoxRequest> boxes;
  int answer = platform::kIdOk;
};

// How an evaluation ended.
struct Outcome {
  bool halted = false;  // the program ended (error box, internal fault)
  int exit_code = 0;
};

class FunctionTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The argument text of `listing_args` (listing syntax, UTF-8) as the program file holds it;
  // user functions of the program set by set_program may be called by name.
  Text encode(const std::string& listing_args);
  // Reads one argument (separator blank, wanted kind 0) from the encoded text.
  Outcome eval(const std::string& listing_args);
  // Evaluates and expects the program to go on.
  const core::Registers& value(const std::string& listing_args);

  // Makes `listing` (listing syntax) the program's lines 1..n, for user functions defined on
  // them.
  void set_program(const std::string& listing);

  // Declares a string variable (upper-case name with $) holding `value` (bytes).
  static void declare_string(const std::string& name, const std::string& value);

  // The caption of the only box shown, or "" when none or several were shown.
  std::string only_box_caption() const;
  // Expects that evaluating ends the program with the error box of message n + detail.
  void expect_error(const std::string& listing_args, int n, const std::string& detail = "");
  // Expects a warning box of message n (answered OK) and returns the registers afterwards.
  const core::Registers& expect_warning(const std::string& listing_args, int n);
  // Expects an internal fault with this code.
  void expect_fault(const std::string& listing_args, int code);

  core::Registers& R = core::registers();
  BoxRecorder boxes_;
  Text arg_;
  std::string program_;
};

// What an evaluation must leave in the registers. `s` is not checked when it is nullptr;
// `tolerance` is relative (0: FloatResult must be exact).
struct Expect {
  const char* expr;
  uint8_t kind;
  int16_t i;
  int32_t l;
  double f;
  const char* s = nullptr;
  double tolerance = 0;
};
// Checks the registers against a row of a table (the text is compared as UTF-8).
void check_registers(const core::Registers& r, const Expect& e);

// The message text of n followed by a detail, as UTF-8 (what the box caption shows).
std::string message_caption(int n, const std::string& detail = "");

// A clock for tests: the reading it returns.
extern functions::ClockReading g_test_clock;
functions::ClockReading test_clock();

}  // namespace zintar::test
