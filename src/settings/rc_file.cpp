#include "settings/rc_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <optional>

#include "settings/file_io.h"
#include "settings/file_lock.h"
#include "settings/rc_limits.h"
#include "settings/yaml_reader.h"
#include "settings/yaml_writer.h"

namespace vell {

namespace {

constexpr std::string_view kSettingsName = ".vellrc";
constexpr std::string_view kLegacyName = ".quibrc";

bool has_legacy_twin(const std::string& path) { return file_name_of(path) == kSettingsName; }

bool exists(const std::string& path, struct stat& status) {
  return ::stat(path.c_str(), &status) == 0;
}

// The error of a failed read of the settings (or legacy) file.
RcError read_error(const FileFailure& failure) {
  switch (failure.stage) {
    case FileFailure::Stage::Open:
      return RcError::io(failure.error.text);
    case FileFailure::Stage::TooLong:
      return RcError::yaml("the settings file is longer than the limit of " +
                           std::to_string(kRcSizeLimit >> 20) + " MiB");
    default:
      return RcError::yaml(failure.error.text);
  }
}

// The error of a failed write of the settings file at `path`. A failure of
// the temporary file names it beside the settings file: "Permission denied"
// alone would leave the user wondering, when the file itself may be written
// and its folder may not.
RcError write_error(const std::string& path, const FileFailure& failure, RcError::Kind kind) {
  if (!failure.temporary.empty()) {
    return RcError::io("cannot write " + path + " (" + failure.temporary +
                       "): " + failure.error.text);
  }
  return kind == RcError::Kind::Yaml ? RcError::yaml(failure.error.text)
                                     : RcError::io(failure.error.text);
}

constexpr std::string_view kLockSuffix = ".lock";

struct LockFailure {
  int error;
  std::string lock;  // the lock file tried; empty when the path itself failed
};

// The lock of the settings file that `path` names, or nothing for an object
// that is not replaced (a device, a FIFO, a directory).
Expected<std::optional<FileLock>, LockFailure> lock_settings(const std::string& path) {
  auto target = resolve_links(path);
  if (!target) return Unexpected(LockFailure{target.error(), {}});
  struct stat status;
  std::optional<FileOwner> owner;
  if (::stat(target->c_str(), &status) == 0) {
    if (!S_ISREG(status.st_mode)) return std::optional<FileLock>();
    owner = FileOwner{status.st_uid, status.st_gid};
  }
  std::string lock_path = *target + std::string(kLockSuffix);
  auto lock = lock_file(lock_path, owner);
  if (!lock) return Unexpected(LockFailure{lock.error(), std::move(lock_path)});
  return std::optional<FileLock>(std::move(*lock));
}

// "cannot lock PATH (LOCK): ..." for a lock that cannot be made or taken,
// as in a folder that the user may not write.
RcError lock_error(const std::string& path, const LockFailure& failure) {
  std::string text = IoError::from_errno(failure.error).text;
  if (failure.lock.empty()) return RcError::io(std::move(text));
  return RcError::io("cannot lock " + path + " (" + failure.lock + "): " + text);
}

}  // namespace

std::string legacy_rc_path(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return std::string(kLegacyName);
  return path.substr(0, slash + 1) + std::string(kLegacyName);
}

Expected<RcData, RcError> load_rc(const std::string& path) {
  std::string source = path;
  struct stat status;
  if (!exists(source, status)) {
    if (!has_legacy_twin(path)) return RcData{};
    source = legacy_rc_path(path);
    if (!exists(source, status)) return RcData{};
  }
  auto bytes = read_whole_file(source, kRcSizeLimit);
  if (!bytes) return Unexpected(read_error(bytes.error()));
  auto data = parse_rc_text(*bytes);
  if (!data) return Unexpected(RcError::yaml(std::move(data).error()));
  return std::move(*data);
}

Expected<void, RcError> save_rc(const RcData& data, const std::string& path) {
  // The text is made first, so that a record that cannot be written leaves
  // the disk as it was.
  auto text = render_rc_text(data);
  if (!text) return Unexpected(RcError::yaml(std::move(text).error()));
  // Nor is a text written that the next read would refuse: the file could
  // then no longer be read, nor changed back.
  if (text->text.size() > kRcSizeLimit) {
    return Unexpected(RcError::save_refused(
        "cannot save " + path + ": the new settings would be longer than the limit of " +
        std::to_string(kRcSizeLimit >> 20) + " MiB"));
  }
  if (text->nodes > kRcNodeLimit) {
    return Unexpected(RcError::save_refused(
        "cannot save " + path + ": the new settings would hold more than the limit of " +
        std::to_string(kRcNodeLimit) + " YAML nodes"));
  }

  std::string directory = parent_of(path);
  if (!directory.empty()) {
    if (auto made = create_directories(directory); !made)
      return Unexpected(RcError::io(made.error().text));
  }

  // The first save beside a legacy file takes that file over first.
  struct stat status;
  if (has_legacy_twin(path) && !exists(path, status)) {
    std::string legacy = legacy_rc_path(path);
    if (exists(legacy, status) && S_ISREG(status.st_mode)) {
      auto bytes = read_whole_file(legacy, kRcSizeLimit);
      if (!bytes) {
        if (bytes.error().stage == FileFailure::Stage::TooLong)
          return Unexpected(read_error(bytes.error()));
        return Unexpected(RcError::io(bytes.error().error.text));
      }
      if (auto copied = replace_file(path, *bytes); !copied) {
        return Unexpected(write_error(path, copied.error(), RcError::Kind::Io));
      }
    }
  }

  if (auto written = replace_file(path, text->text); !written) {
    const FileFailure& failure = written.error();
    return Unexpected(write_error(
        path, failure,
        failure.stage == FileFailure::Stage::Io ? RcError::Kind::Yaml : RcError::Kind::Io));
  }
  return {};
}

Expected<void, RcError> update_rc(const std::string& path, const RcChange& change) {
  auto lock = lock_settings(path);
  if (!lock && lock.error().error == ENOENT) {
    // No directory yet, so nothing is stored: a change that fails on the
    // empty settings leaves no directory behind. One that succeeds makes
    // the directories, takes the lock and starts again from what is there.
    auto data = load_rc(path);
    if (!data) return Unexpected(std::move(data).error());
    if (auto changed = change(*data); !changed) return changed;
    if (std::string directory = parent_of(path); !directory.empty()) {
      if (auto made = create_directories(directory); !made)
        return Unexpected(RcError::io(made.error().text));
    }
    lock = lock_settings(path);
  }
  if (!lock) return Unexpected(lock_error(path, lock.error()));

  auto data = load_rc(path);
  if (!data) return Unexpected(std::move(data).error());
  if (auto changed = change(*data); !changed) return changed;
  return save_rc(*data, path);
}

}  // namespace vell
