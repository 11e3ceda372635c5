// Lets GoogleTest print instants in failure messages, as "seconds.nanos".
// A test that compares Instants (or optional ones) includes it, so that a
// failure shows the two points in time rather than their bytes.
#pragma once

#include <ostream>

#include "records/instant.h"

namespace vell {

inline void PrintTo(const Instant& t, std::ostream* out) { *out << t.seconds << "." << t.nanos; }

}  // namespace vell
