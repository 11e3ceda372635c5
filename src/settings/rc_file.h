// Reading and writing the settings file.
#pragma once

#include <string>

#include "core/expected.h"
#include "settings/rc_data.h"
#include "settings/rc_error.h"

namespace vell {

// Empty settings when nothing is at the path (or at the legacy path beside a
// ".vellrc"); RcError Io or Yaml when the file cannot be opened, read or parsed.
Expected<RcData, RcError> load_rc(const std::string& path);

// Writes the whole record; the file is created with mode 0600.
Expected<void, RcError> save_rc(const RcData& data, const std::string& path);

// The path with its file name replaced by ".quibrc".
std::string legacy_rc_path(const std::string& path);

}  // namespace vell
