// The element list's storage: the texts in order, grown as they are added, never beyond
// kMaxElements.
#include "ui/lists/element_list.h"

#include <vector>

#include "core/errors.h"
#include "core/services.h"
#include "ui/lists/dialog_results.h"

namespace zintar::ui::lists {
namespace {

std::vector<Text>& elements() {
  static std::vector<Text> list;
  return list;
}

void empty_for_run() { clear_elements(); }
// clear() keeps the vector's capacity, so shrink_to_fit asks for the memory back as well; the
// hook's flag makes no difference.
void release_at_end(bool) {
  clear_elements();
  elements().shrink_to_fit();
}

}  // namespace

bool add_element(const Text& text) {
  auto& list = elements();
  if (static_cast<int>(list.size()) >= kMaxElements) return false;
  list.push_back(text);
  return true;
}

void clear_elements() { elements().clear(); }

int element_count() { return static_cast<int>(elements().size()); }

// The cast cannot overflow: a full list gives 9999, and an empty one gives 0 - 1 = -1.
int16_t last_element_index() { return static_cast<int16_t>(element_count() - 1); }

// The index is not checked here, so callers test the range first. The reference can dangle once a
// later add makes the vector grow.
const Text& element(int i) { return elements()[static_cast<size_t>(i)]; }

bool set_element(int i, const Text& text) {
  if (i < 0 || i >= element_count()) return false;
  elements()[static_cast<size_t>(i)] = text;
  return true;
}

void add_element_or_report(const Text& text) {
  if (!add_element(text)) core::runtime_error(232);
}

void register_list_readers();
void register_list_commands();

void install_element_list() {
  // Units adding through this service get the silent form: a full list returns false and raises no
  // message.
  core::g_services.add_list_element = &add_element;
  core::add_run_start_hook(empty_for_run);
  core::add_ending_hook(core::EndPhase::ReleaseMemory, release_at_end);
  register_list_readers();
  register_list_commands();
  register_dialog_results();
}

}  // namespace zintar::ui::lists
