// Text at pixel positions with a font of the program's choice: TEXTCOLOR fg,bg (packed
// colours; bg -1 leaves the background as it is), SETFONT face,height,width,bold,italic,
// underline, CHARSET n and TEXTANGLE n (for the fonts made afterwards), TEXTAT x,y,value;
// and the system variable of the user font's handle.
#include "core/api.h"
#include "core/args.h"
#include "core/dispatch.h"
#include "core/errors.h"
#include "core/state.h"
#include "core/tokens.h"
#include "functions/sysvars.h"
#include "platform/font/font.h"
#include "ui/graphics/packed_color.h"
#include "ui/text/colours.h"
#include "ui/text/text_commands.h"
#include "ui/text/text_device.h"
#include "ui/window/main_window.h"
#include "ui/text/text_state.h"
#include "ui/text/window_device.h"

namespace zintar::ui::text {
namespace {


// Coordinates and sizes on a print job's page are in tenths of what they are on screen.
constexpr int kPrintScale = 10;

// RequireWindow: RuntimeError 237 without a main window.
bool window_required() {
  if (device().window_exists()) return true;
  core::runtime_error(237);
  return false;
}

void cmd_text_colour() {
  int16_t fg = core::read_int(',');
  int16_t bg = core::read_int(' ');
  device().set_text_colours(graphics::packed_color(fg), graphics::packed_color(bg), bg == -1);
}

void cmd_set_font() {
  if (!window_required()) return;
  Text face = core::read_string(',', core::kWantString);
  int height = core::read_int(',');
  int width = core::read_int(',');
  int bold = core::read_int(',');
  int italic = core::read_int(',');
  int underline = core::read_int(' ');
  platform::font::FontRequest r;
  int scale = window::print_job_open() ? kPrintScale : 1;
  r.height = height * scale;
  r.width = width * scale;
  r.escapement = g_text.font.angle;
  r.orientation = g_text.font.angle;
  r.weight = bold != 0 ? 700 : 400;
  r.italic = italic != 0;
  r.underline = underline != 0;
  r.strikeout = false;
  r.charset = g_text.font.charset;
  r.pitch_and_family = 0;
  r.face = face.str();
  device().select_user_font(r);
}

void cmd_charset() {
  switch (core::read_int(' ')) {
    case 0: g_text.font.charset = platform::font::kAnsiCharset; break;
    case 1: g_text.font.charset = platform::font::kOemCharset; break;
    case 2: g_text.font.charset = platform::font::kSymbolCharset; break;
    default: break;
  }
}

void cmd_text_angle() {
  g_text.font.angle = core::read_int(' ');
}

void cmd_text_at() {
  if (!window_required()) return;
  int x = core::read_int(',');
  int y = core::read_int(',');
  core::read_param(' ', core::kAny);
  const Text& text = core::result_text();
  if (window::print_job_open()) device().free_text(x * kPrintScale, y * kPrintScale, text.view(), true);
  else device().free_text(x, y, text.view(), false);
}

// The handle of the user font, which the controls a program creates are given.
void read_control_font() { core::set_int_result(static_cast<int16_t>(user_font_handle())); }

}  // namespace

void register_free_text_commands() {
  core::register_command(cmd::TEXTCOLOR, cmd_text_colour);
  core::register_command(cmd::SETFONT, cmd_set_font);
  core::register_command(cmd::CHARSET, cmd_charset);
  core::register_command(cmd::TEXTANGLE, cmd_text_angle);
  core::register_command(cmd::TEXTAT, cmd_text_at);
  functions::register_sysvar(sv::CTRLFONTH, read_control_font);
}

}  // namespace zintar::ui::text
