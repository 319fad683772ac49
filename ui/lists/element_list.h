// The element list: one program-wide list of up to 10000 texts, filled by the list commands
// and by ODBC output, shown by the list-box and edit-box dialogs.
#pragma once

#include <cstdint>

#include "core/text.h"

namespace zintar::ui::lists {

constexpr int kMaxElements = 10000;

// Appends a text; false when the list already holds kMaxElements texts.
bool add_element(const Text& text);
void clear_elements();
// The index of the last element, -1 when the list is empty.
int16_t last_element_index();
int element_count();
// Element i, 0 <= i <= last_element_index().
const Text& element(int i);
// Replaces element i; false when there is no element i.
bool set_element(int i, const Text& text);

// The list commands' reporting form of add_element: message 232 when the list is full.
void add_element_or_report(const Text& text);

// Registers the list's commands, function and system variable and hands add_element to the other
// units; a run starts with an empty list.
void install_element_list();

}  // namespace zintar::ui::lists
