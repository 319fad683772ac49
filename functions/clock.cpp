#include "functions/clock.h"

#include <ctime>

#include "platform/dos/attributes.h"

namespace zintar::functions {
namespace {

// The local time as the DOS layer breaks it down, with the hundredths of the second.
ClockReading host_clock() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  platform::dos::FileTime t = platform::dos::file_time(ts.tv_sec);
  ClockReading r;
  r.year = t.year;
  r.month = t.month;
  r.day = t.day;
  r.hour = t.hour;
  r.minute = t.minute;
  r.second = t.second > 59 ? 59 : t.second;  // a leap second reads as the last ordinary one
  r.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
  return r;
}

ClockSource g_source = nullptr;

}  // namespace

void set_clock_source(ClockSource source) { g_source = source; }
ClockReading read_clock() { return g_source ? g_source() : host_clock(); }

}  // namespace zintar::functions
