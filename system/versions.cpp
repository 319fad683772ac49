// The DOS and Windows versions the runtime reports: DOS 6.22 and Windows 3.10, the
// system a program of this kind expects. Both variables hold the version word pair in
// LongResult: the low word the Windows version (low byte major, high byte minor), the high
// word the DOS version (high byte major, low byte minor).
#include <string>

#include "core/api.h"
#include "core/tokens.h"
#include "functions/sysvars.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

constexpr int kDosMajor = 6, kDosMinor = 22, kWinMajor = 3, kWinMinor = 10;
constexpr int32_t kVersionPair = (kDosMajor << 24) | (kDosMinor << 16) | (kWinMinor << 8) | kWinMajor;

void version(int major, int minor) {
  core::registers().l = kVersionPair;
  core::registers().s.assign(std::to_string(major) + "." + std::to_string(minor));
  core::registers().kind = core::kString;
}

void dos_version() { version(kDosMajor, kDosMinor); }
void windows_version() { version(kWinMajor, kWinMinor); }

}  // namespace

void register_versions() {
  functions::register_sysvar(sv::DOSVER, dos_version);
  functions::register_sysvar(sv::WINVER, windows_version);
}

}  // namespace zintar::system
