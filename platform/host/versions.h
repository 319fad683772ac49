// The DOS and Windows versions this platform reports: DOS 6.22 and Windows 3.10, the system
// a program of this kind expects. The version word pair holds the Windows version in its low
// word (low byte major, high byte minor) and the DOS version in its high word (high byte
// major, low byte minor).
#pragma once

#include <cstdint>

namespace zintar::platform {

constexpr int kDosMajor = 6, kDosMinor = 22;
constexpr int kWindowsMajor = 3, kWindowsMinor = 10;
constexpr int32_t kVersionPair = (kDosMajor << 24) | (kDosMinor << 16) | (kWindowsMinor << 8) | kWindowsMajor;

}  // namespace zintar::platform
