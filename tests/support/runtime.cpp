/*
 * Appends each record to the program and runs it at once, so what one line leaves behind is there
 * for the next until fresh_runtime resets the interpreter.
 */
#include "tests/support/runtime.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/interp.h"
#include "core/subsystems.h"
#include "tools/asm/listing.h"

namespace zintar::test {

void fresh_runtime() {
  core::reset_interpreter();
  install_functions();
}

void run_record(const Text& record) { core::run_line(core::append_line(record)); }

void run_command(uint8_t token, const std::string& args) {
  Text record;
  record.push_back(token);
  record.append(args);
  run_record(record);
}

bool run_in_process(const std::string& listing) {
  tools::ProgramFile p;
  tools::AsmError err;
  if (!tools::assemble(listing, "<test>", p, err)) {
    ADD_FAILURE() << err.text();
    return false;
  }
  try {
    for (const std::string& line : p.lines) run_record(Text(line));
  } catch (const core::HaltSignal&) {
    // Nothing here undoes the lines run before the halt; exceptions of other types pass to the
    // caller.
    return false;
  }
  return true;
}

}  // namespace zintar::test
