/*
 * Supplies callable clocks, one reading live time, one returning a captured instant.
 */
#include "output/clock.h"

namespace vell {

const Clock& system_clock() {
  static const Clock clock = [] { return current_instant(); };
  return clock;
}

Clock fixed_clock(Instant now) {
  return [now] { return now; };
}

}  // namespace vell
