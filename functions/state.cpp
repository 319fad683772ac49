/*
 * Defines the run state and resets it by assigning defaults, which drops pending slot undos
 * without restoring them.
 */
#include "functions/state.h"

namespace zintar::functions {

FunctionsState g_functions;

void reset_functions_state() { g_functions = FunctionsState{}; }

}  // namespace zintar::functions
