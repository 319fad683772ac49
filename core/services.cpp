/*
 * Holds the service pointers and the hook lists that subsystems fill when they install. Hooks run
 * in the order they were added, and a reset empties both.
 */
#include "core/services.h"

#include <array>
#include <vector>

namespace zintar::core {

Services g_services;

namespace {
// A static inside the function is built at the first call, so a hook can be added before this
// unit's globals are initialized.
std::vector<RunHook>& run_hooks() {
  static std::vector<RunHook> h;
  return h;
}
std::array<std::vector<EndingHook>, static_cast<size_t>(EndPhase::Count)>& ending_hooks() {
  static std::array<std::vector<EndingHook>, static_cast<size_t>(EndPhase::Count)> h;
  return h;
}
}  // namespace

void add_run_start_hook(RunHook h) { run_hooks().push_back(h); }
void run_start_hooks() {
  for (RunHook h : run_hooks()) h();
}

void add_ending_hook(EndPhase phase, EndingHook h) { ending_hooks()[static_cast<size_t>(phase)].push_back(h); }
void run_ending_hooks(EndPhase phase, bool after_error) {
  for (EndingHook h : ending_hooks()[static_cast<size_t>(phase)]) h(after_error);
}

void reset_services() {
  g_services = Services{};
  run_hooks().clear();
  for (auto& v : ending_hooks()) v.clear();
}

}  // namespace zintar::core
