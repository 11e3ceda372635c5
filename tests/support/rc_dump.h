// A one-line picture of settings records, so that tests can state a whole
// expected record as a short text:
//   active=[alice|k1] alice{k1=alice/ck/cs/t/s/<none>} bob{}
#pragma once

#include <string>

#include "settings/rc_data.h"

namespace vell::testing {

std::string dump_rc(const RcData& data);

}  // namespace vell::testing
