// The direction of an escapement.
#pragma once

#include <cmath>

namespace zintar::platform::font {

// cos and sin of an escapement in tenths of a degree (0..3599), exact at the multiples of 90
// degrees so that upright and sideways text has no rounding at all.
inline void unit_vector(int escapement, double& c, double& s) {
  switch (escapement) {
    case 0: c = 1; s = 0; return;
    case 900: c = 0; s = 1; return;
    case 1800: c = -1; s = 0; return;
    case 2700: c = 0; s = -1; return;
    default: {
      const double a = escapement * M_PI / 1800.0;
      c = std::cos(a);
      s = std::sin(a);
    }
  }
}

}  // namespace zintar::platform::font
