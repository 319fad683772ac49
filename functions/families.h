// Each family of built-in functions registers its tokens with the dispatcher and its system
// variables with the evaluator.
#pragma once

namespace zintar::functions {

void register_error_sysvars();  // the error state and the command line (core-owned state)
void register_families();       // all of them, in one place

}  // namespace zintar::functions
