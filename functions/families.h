// Each family of built-in functions registers its tokens with the dispatcher and its system
// variables with the evaluator.
#pragma once

namespace zintar::functions {

void register_arithmetic();          // add .. bitwise or, logical not, absolute value
void register_comparisons();         // the number comparisons
void register_math();                // trigonometry, logarithms, powers, pi, integer part
void register_rounding();            // round to places
void register_random();              // random numbers and the seeding command
void register_colour();              // packed colour
void register_value_of_text();       // value of text
void register_choice();              // conditional choice
void register_string_edit();         // character, concatenate, substring .. trim
void register_string_comparisons();  // the text comparisons
void register_string_case();         // upper and lower case
void register_replace();             // replace all
void register_element();             // element of separated text
void register_scramble();            // scramble text
void register_number_text();         // number to text
void register_oem_conversion();      // ANSI to OEM and back
void register_date_time();           // time, date and the date conversions
void register_array_elements();      // the four array-element functions
void register_area_reads();          // the four area-variable reads
void register_error_sysvars();       // error state, command line, last command code (core state)

void register_families();  // all of them, in one place

}  // namespace zintar::functions
