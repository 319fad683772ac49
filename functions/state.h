// State of the functions subsystem that lives for a run: the random seed. Everything else
// the functions read belongs to the interpreter core (core::g_core) or to the subsystem that
// owns the object.
#pragma once

#include <cstdint>

namespace zintar::functions {

struct FunctionsState {
  // The generator's seed: 0 at the start of every run, so that a program that never seeds it
  // gets the same numbers each time.
  uint32_t random_seed = 0;
};

extern FunctionsState g_functions;

// Start of a run.
void reset_functions_state();

}  // namespace zintar::functions
