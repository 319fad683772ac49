// Hardware port output and input (platform/ports: off unless the configuration allows a
// range; then an empty bus answers for the ports it does not allow).
#include "core/api.h"
#include "core/dispatch.h"
#include "core/tokens.h"
#include "functions/dispatch.h"
#include "platform/ports/io_ports.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

namespace ports = platform::ports;

void cmd_out_word() {
  auto port = static_cast<uint16_t>(core::read_int(','));
  auto value = static_cast<uint16_t>(core::read_int(' '));
  ports::out_word(port, value);
}

void cmd_out_byte() {
  auto port = static_cast<uint16_t>(core::read_int(','));
  auto value = static_cast<uint8_t>(core::read_int(' '));
  ports::out_byte(port, value);
}

void fn_in_byte() { core::set_long_result(ports::in_byte(static_cast<uint16_t>(core::read_int(')'))), core::kInt); }
void fn_in_word() {
  core::set_long_result(ports::in_word(static_cast<uint16_t>(core::read_int(')'))), core::kLong);
}

}  // namespace

void register_port_io() {
  core::register_command(cmd::OUTPORTW, cmd_out_word);
  core::register_command(cmd::OUTPORT, cmd_out_byte);
  functions::register_function(fn::INP, fn_in_byte);
  functions::register_function(fn::INPW, fn_in_word);
}

}  // namespace zintar::system
