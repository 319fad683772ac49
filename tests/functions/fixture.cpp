/*
 * Evaluates one argument text through the real assembler and parameter reader and checks what it
 * leaves behind. encode() turns listing text into stored bytes, eval() hands them to the reader,
 * and value() and the expect_ methods judge the outcome by the halt state, the recorded message
 * boxes and the registers R. SetUp gives each test a fresh runtime, but evaluations within one
 * test share registers, error state and program.
 */
#include "tests/functions/fixture.h"

#include <algorithm>

#include "core/api.h"
#include "core/args.h"
#include "core/errors.h"
#include "core/interp.h"
#include "core/messages.h"
#include "core/services.h"
#include "core/subsystems.h"
#include "functions/profile.h"
#include "platform/host/cp1252.h"
#include "tests/support/runtime.h"
#include "tools/asm/listing.h"

namespace zintar::test {

functions::ClockReading g_test_clock;
// Read anew at each call, so a test can move the time between two evaluations.
functions::ClockReading test_clock() { return g_test_clock; }

void FunctionTest::SetUp() {
  fresh_runtime();
  core::run_start_hooks();
  platform::set_message_box_service(&boxes_);
  functions::set_profile_reader(nullptr);
  g_test_clock = functions::ClockReading{};
  functions::set_clock_source(&test_clock);
}

// boxes_ belongs to the fixture object, so the service must let go of it before the object is
// destroyed.
void FunctionTest::TearDown() {
  platform::set_message_box_service(nullptr);
  functions::set_clock_source(nullptr);
  functions::set_profile_reader(nullptr);
}

Text FunctionTest::encode(const std::string& listing_args) {
  tools::ProgramFile p;
  tools::AsmError err;
  // A function-call line stores the call's argument text as written; the argument goes
  // into a call of a one-argument function and is cut out of the line again. The assembler
  // refuses a call left open, while these tests also give the reader calls without their
  // ")": one ")" for each call is added after the argument and cut off again with it.
  size_t closers = 1 + std::count(listing_args.begin(), listing_args.end(), '@');
  // The program goes in front so that the argument can name its user functions. For "@ADD(1,"
  // closers is 2, and cutting two characters leaves the call open again.
  std::string text = program_ + "@CHR$(" + listing_args + std::string(closers, ')') + "\n";
  bool ok = tools::assemble(text, "<test>", p, err);
  EXPECT_TRUE(ok) << err.text();
  if (!ok || p.lines.empty()) return Text();
  // The line is the EVAL token, "@", the CHR$ token, the argument and the ")" added.
  const std::string& l = p.lines.back();
  return Text(std::string_view(l).substr(3, l.size() - 3 - closers));
}

// The listing is kept for encode() and also loaded into the interpreter. Its last line needs a
// line end, or the line encode() appends would run into it.
void FunctionTest::set_program(const std::string& listing) {
  program_ = listing;
  if (!program_.empty() && program_.back() != '\n') program_ += "\n";
  tools::ProgramFile p;
  tools::AsmError err;
  ASSERT_TRUE(tools::assemble(program_, "<test>", p, err)) << err.text();
  std::vector<Text> lines;
  for (const auto& l : p.lines) lines.push_back(Text(l));
  core::set_program_lines(lines);
}

Outcome FunctionTest::eval(const std::string& listing_args) {
  arg_ = encode(listing_args);
  core::args() = core::ArgText(arg_);
  // Each evaluation starts with the full nesting allowance, whatever an earlier one that was cut
  // short left behind.
  core::call_depth() = 0;
  boxes_.boxes.clear();
  Outcome o;
  try {
    // kAny lets numbers and strings through, so a type error can come only from calls inside the
    // argument.
    core::read_param(' ', core::kAny);
  } catch (const core::HaltSignal& h) {
    o.halted = true;
    o.exit_code = h.code;
  }
  return o;
}

// The reference is to the live registers: the next evaluation overwrites them, so check them
// first.
const core::Registers& FunctionTest::value(const std::string& listing_args) {
  Outcome o = eval(listing_args);
  EXPECT_FALSE(o.halted) << listing_args << " ended the program: " << only_box_caption();
  EXPECT_TRUE(boxes_.boxes.empty()) << listing_args << " showed " << only_box_caption();
  return R;
}

void FunctionTest::declare_string(const std::string& name, const std::string& value) {
  core::VarName n;
  n.set(reinterpret_cast<const uint8_t*>(name.data()), static_cast<int>(name.size()));
  core::g_core.strings.declare(n, Text(value));
}

// No box and several boxes both give the empty text, so a comparison with an expected caption
// fails in either case.
std::string FunctionTest::only_box_caption() const {
  if (boxes_.boxes.size() != 1) return "";
  return platform::cp1252_to_utf8(boxes_.boxes[0].caption);
}

void check_registers(const core::Registers& r, const Expect& e) {
  SCOPED_TRACE(e.expr);
  EXPECT_EQ(r.kind, e.kind);
  EXPECT_EQ(r.i, e.i);
  EXPECT_EQ(r.l, e.l);
  if (e.tolerance == 0) {
    EXPECT_EQ(r.f, e.f);
  } else {
    // The tolerance is relative: 1e-12 at 1200 allows 1.2e-9. With an expected value of 0 it
    // allows nothing.
    EXPECT_NEAR(r.f, e.f, e.tolerance * (e.f < 0 ? -e.f : e.f));
  }
  if (e.s) {
    EXPECT_EQ(platform::cp1252_to_utf8(r.s.str()), e.s);
  }
}

std::string message_caption(int n, const std::string& detail) {
  return platform::cp1252_to_utf8(message_text(n).str()) + detail;
}

// An error ends the program with exit code 0, whereas a fault ends it with its own number; this
// tells the two apart.
void FunctionTest::expect_error(const std::string& listing_args, int n, const std::string& detail) {
  boxes_.boxes.clear();
  Outcome o = eval(listing_args);
  EXPECT_TRUE(o.halted) << listing_args;
  EXPECT_EQ(o.exit_code, 0) << listing_args;
  EXPECT_EQ(only_box_caption(), message_caption(n, detail)) << listing_args;
  EXPECT_EQ(core::error_registers().last_kind, 2) << listing_args;
}

const core::Registers& FunctionTest::expect_warning(const std::string& listing_args, int n) {
  boxes_.boxes.clear();
  Outcome o = eval(listing_args);
  EXPECT_FALSE(o.halted) << listing_args;
  EXPECT_EQ(only_box_caption(), message_caption(n)) << listing_args;
  EXPECT_EQ(core::error_registers().last_number, n) << listing_args;
  // The expected box is removed so that later checks for an empty list are not misled.
  boxes_.boxes.clear();
  return R;
}

void FunctionTest::expect_fault(const std::string& listing_args, int code) {
  boxes_.boxes.clear();
  Outcome o = eval(listing_args);
  EXPECT_TRUE(o.halted) << listing_args;
  EXPECT_EQ(o.exit_code, code) << listing_args;
  char text[64];
  std::snprintf(text, sizeof text, "Runtime error %03d at", code);
  ASSERT_EQ(boxes_.boxes.size(), 1u) << listing_args;
  // Searching backwards from position 0 can match only at the start, so whatever follows "at" is
  // left open.
  EXPECT_EQ(boxes_.boxes[0].text.rfind(text, 0), 0u) << boxes_.boxes[0].text;
}

}  // namespace zintar::test
