// The clock that the date and time functions and the random seed read: the local date and
// time of the host. Tests install a fixed clock.
#pragma once

#include <cstdint>

namespace zintar::functions {

struct ClockReading {
  int year = 1900;  // four digits
  int month = 1;    // 1..12
  int day = 1;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

using ClockSource = ClockReading (*)();

// nullptr restores the host's local time.
void set_clock_source(ClockSource source);
ClockReading read_clock();

}  // namespace zintar::functions
