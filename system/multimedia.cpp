// The multimedia command function and the multimedia error (system variable 141).
#include "core/api.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "functions/sysvars.h"
#include "platform/host/session.h"
#include "platform/sound/mci.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

// A command goes to the MCI layer, and its answer, or the error's text if it failed, becomes the
// function's result. The error number stays in g_error for the system variable until the next
// command or reset_multimedia, so a program must read it before sending another command.
uint32_t g_error = 0;
constexpr size_t kReturnBuffer = 255;

void fn_multimedia() {
  Text command = core::read_string(')', core::kWantFileName);
  platform::sound::MciAnswer a = platform::sound::mci_send(command.view());
  // Stored on success too, so that a 0 clears the error of an earlier command.
  g_error = a.error;
  std::string text = a.error == 0 ? a.text : platform::sound::mci_error_text(a.error);
  // The return buffer of 255 bytes holds 254 characters and the closing zero byte.
  if (text.size() > kReturnBuffer - 1) text.resize(kReturnBuffer - 1);
  platform::Transcript& tr = platform::session().transcript;
  if (tr.active())
    tr.emit(platform::JsonLine("mci").str("command", command.view()).num("error", a.error).str("text", text));
  core::set_text_result(Text(text));
}

void multimedia_error_var() {
  core::registers().l = static_cast<int32_t>(g_error);
  // The integer register gets the low 16 bits alone: 0x10107 would read as 0x0107 here.
  core::registers().i = static_cast<int16_t>(g_error & 0xFFFF);
}

}  // namespace

void register_multimedia() {
  functions::register_function(fn::MCI_S, fn_multimedia);
  functions::register_sysvar(sv::MCIERROR, multimedia_error_var);
}

void reset_multimedia() {
  platform::sound::mci_close_all();
  g_error = 0;
}

}  // namespace zintar::system
