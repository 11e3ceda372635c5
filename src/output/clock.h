// Where the printers read the current time. Command bodies use the system
// clock; tests hand in a fixed one so that relative times are stable.
#pragma once

#include <functional>

#include "records/instant.h"

namespace vell {

using Clock = std::function<Instant()>;

// current_instant().
const Clock& system_clock();

// Always `now`.
Clock fixed_clock(Instant now);

}  // namespace vell
