// Tokens of the language whose unit this build does not have yet. Each is reported once
// per run and kind: a line on standard error and {"type":"unimplemented",...} in the
// transcript. The callers then carry on (the line counts as done, a function or system
// variable yields 0), so such a token is never taken for something else.
#pragma once

#include <cstdint>

namespace zintar::core {

enum class Unbuilt { Command, Function, Sysvar };

void report_unbuilt(Unbuilt kind, uint8_t token);
// Forgets what was reported for a kind (a new run).
void reset_unbuilt(Unbuilt kind);

}  // namespace zintar::core
