// State of the functions subsystem that lives for a run: the random seed and the undo log of
// the parameter slots. Everything else the functions read belongs to the interpreter core
// (reached through core/api.h) or to the subsystem that owns the object.
#pragma once

#include <cstdint>
#include <vector>

#include "core/state.h"

namespace zintar::functions {

// A parameter slot as it was before a user-function call overwrote it.
struct SlotUndo {
  int slot;
  core::ParamSlot old;
};

struct FunctionsState {
  // The generator's seed: 0 at the start of every run, so that a program that never seeds it
  // gets the same numbers each time.
  uint32_t random_seed = 0;
  // Arguments of user-function calls being read, and the slots that calls made meanwhile
  // overwrote (oldest first), so that each argument's call can put them back.
  int open_arguments = 0;
  std::vector<SlotUndo> slot_undo;
};

extern FunctionsState g_functions;

// Start of a run.
void reset_functions_state();

}  // namespace zintar::functions
