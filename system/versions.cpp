// The DOS and Windows versions the runtime reports (platform/host/versions.h). Both
// variables hold the version word pair in LongResult and the version as text.
#include <string>

#include "core/api.h"
#include "core/tokens.h"
#include "functions/sysvars.h"
#include "platform/host/versions.h"
#include "system/system_unit.h"

namespace zintar::system {
namespace {

void version(int major, int minor) {
  core::registers().l = platform::kVersionPair;
  core::registers().s.assign(std::to_string(major) + "." + std::to_string(minor));
  core::registers().kind = core::kString;
}

void dos_version() { version(platform::kDosMajor, platform::kDosMinor); }
void windows_version() { version(platform::kWindowsMajor, platform::kWindowsMinor); }

}  // namespace

void register_versions() {
  functions::register_sysvar(sv::DOSVER, dos_version);
  functions::register_sysvar(sv::WINVER, windows_version);
}

}  // namespace zintar::system
