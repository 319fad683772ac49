/*
 * Fills the dispatcher's table family by family; it has to run after reset_function_table, which
 * clears every entry, and a token registered twice keeps the later function.
 */
#include "functions/families.h"

namespace zintar::functions {

void register_families() {
  register_arithmetic();
  register_comparisons();
  register_math();
  register_rounding();
  register_random();
  register_colour();
  register_value_of_text();
  register_choice();
  register_string_edit();
  register_string_comparisons();
  register_string_case();
  register_replace();
  register_element();
  register_scramble();
  register_number_text();
  register_oem_conversion();
  register_date_time();
  register_array_elements();
  register_area_reads();
  register_error_sysvars();
}

}  // namespace zintar::functions
