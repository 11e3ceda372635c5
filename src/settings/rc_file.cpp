#include "settings/rc_file.h"

namespace vell {

Expected<RcData, RcError> load_rc(const std::string&) { return RcData{}; }

Expected<void, RcError> save_rc(const RcData&, const std::string&) {
  return Unexpected(RcError::io("settings file support is not built yet"));
}

std::string legacy_rc_path(const std::string& path) { return path; }

}  // namespace vell
