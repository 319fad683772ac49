#include "ui/message_box.h"

#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/services.h"
#include "core/state.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/sysvars.h"
#include "platform/host/msgbox.h"

namespace zintar::ui {
namespace {

int16_t g_last_result = 0;

// The box of the command and of the function: modal, owned by the main window, the style
// unchanged (buttons, icon, default button); its button number is the last dialog result.
int16_t show_box(const Text& text, const Text& caption, int32_t style) {
  platform::MessageBoxRequest req;
  req.owner = core::g_services.main_window ? core::g_services.main_window() : 0;
  req.text = text.str();
  req.caption = caption.str();
  req.style = static_cast<uint32_t>(style);
  g_last_result = static_cast<int16_t>(platform::message_boxes().show(req));
  // The main window is invalidated without erasing and updated at once.
  if (core::g_services.repaint_main_window) core::g_services.repaint_main_window();
  return g_last_result;
}

// MSGBOX text, caption, style.
void cmd_message_box() {
  Text text = core::read_string(',', core::kWantString);
  Text caption = core::read_string(',', core::kWantString);
  int32_t style = core::read_long(' ');
  show_box(text, caption, style);
}

// @MSGBOX(text, caption, style): the button number pressed.
void fn_message_box() {
  Text text = core::read_string(',', core::kWantString);
  Text caption = core::read_string(',', core::kWantString);
  int32_t style = core::read_long(')');
  core::set_long_result(show_box(text, caption, style), core::kInt);
}

void read_dialog_result() { core::set_int_result(g_last_result); }

void reset() { g_last_result = 0; }

}  // namespace

int16_t last_dialog_result() { return g_last_result; }
void set_last_dialog_result(int16_t v) { g_last_result = v; }

void register_message_box_command() {
  core::register_command(cmd::MSGBOX, cmd_message_box);
  functions::register_function(fn::MSGBOX, fn_message_box);
  functions::register_sysvar(sv::DLGRESULT, read_dialog_result);
  core::add_run_start_hook(reset);
}

}  // namespace zintar::ui
