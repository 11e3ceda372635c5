// Reading and writing the settings file.
#pragma once

#include <functional>
#include <string>

#include "core/expected.h"
#include "settings/rc_data.h"
#include "settings/rc_error.h"

namespace vell {

// Empty settings when nothing is at the path (or at the legacy path beside a
// ".vellrc"); RcError Io or Yaml when the file cannot be opened, read or
// parsed, or passes a bound of the reader: more than kRcSizeLimit bytes,
// more than kRcNodeLimit nodes (those that aliases repeat counted), more
// repeated text than kRcAliasTextLimit, nesting deeper than kRcNestingLimit
// (rc_limits.h), or aliases that add more than 20 times the file's own size.
// Takes no lock: every save replaces the file whole, so a read sees one save
// or another, never a mix.
Expected<RcData, RcError> load_rc(const std::string& path);

// Writes the whole record (parent directories created). The old file is
// replaced whole, never left half-written, and has mode 0600 afterwards; a
// symbolic link at the path stays and the file it names is replaced. The
// first save of a ".vellrc" with a legacy ".quibrc" beside it copies that
// file over first. A record whose text would pass kRcSizeLimit or
// kRcNodeLimit is refused (RcError SaveRefused) before anything is touched,
// since the next read would refuse the file.
Expected<void, RcError> save_rc(const RcData& data, const std::string& path);

// A change of the loaded settings; an error leaves nothing saved.
using RcChange = std::function<Expected<void, RcError>(RcData&)>;

// Loads the settings, applies `change` and saves them, holding an exclusive
// lock all along, so that every change made this way starts from the last
// one's result and none is lost. The lock is the file beside the settings
// file (symbolic links followed) whose name adds ".lock"; it is left in
// place. A settings path in a directory that does not exist yet creates the
// directory (and the lock) only when the change succeeds. A device or other
// object that is not a regular file is not replaced, so it takes no lock.
// A lock that cannot be opened or taken is RcError Io.
Expected<void, RcError> update_rc(const std::string& path, const RcChange& change);

// The path with its file name replaced by ".quibrc".
std::string legacy_rc_path(const std::string& path);

}  // namespace vell
