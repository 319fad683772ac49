/*
 * Holds the outcomes of the last dialogs in one shared record, which the dialogs fill through the
 * setters and a program reads through three system variables. A run-start hook replaces the whole
 * record, so nothing carries over from one run to the next.
 */
#include "ui/lists/dialog_results.h"

#include "core/api.h"
#include "core/services.h"
#include "core/tokens.h"
#include "functions/sysvars.h"

namespace zintar::ui::lists {
namespace {

struct Results {
  Text input;
  Text chosen;
  int16_t selected = -1;
};

// Built on first use, so the record exists whichever of the functions below is called first.
Results& results() {
  static Results r;
  return r;
}

void reset_for_run() { results() = Results{}; }

void sv_input_text() { core::set_text_register(results().input); }
void sv_chosen_entry() { core::set_text_register(results().chosen); }
void sv_selected_index() { core::set_int_result(results().selected); }

}  // namespace

const Text& input_text() { return results().input; }
void set_input_text(const Text& t) { results().input = t; }
const Text& chosen_entry() { return results().chosen; }
void set_chosen_entry(const Text& t) { results().chosen = t; }
int16_t selected_index() { return results().selected; }
void set_selected_index(int16_t i) { results().selected = i; }

void register_dialog_results() {
  core::add_run_start_hook(reset_for_run);
  functions::register_sysvar(sv::INPUTDLGTEXT, sv_input_text);
  functions::register_sysvar(sv::CHOSEN, sv_chosen_entry);
  functions::register_sysvar(sv::LISTINDEX, sv_selected_index);
}

}  // namespace zintar::ui::lists
