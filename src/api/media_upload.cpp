/*
 * Reads a local file under a size limit, encodes it as Base64 and posts it as a signed form to get
 * a media id. Both read_media_base64 overloads share one bounded reader and differ in their limit
 * and in how they treat an empty file. System errors travel as plain error numbers inside and
 * become IoError at the edge.
 */
#include "api/media_upload.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "api/retry.h"
#include "api/signed_request.h"
#include "core/base64.h"
#include "core/io_error.h"
#include "core/utf8.h"
#include "records/json_access.h"
#include "records/record_ids.h"

namespace vell {
namespace {

constexpr const char* kNoMediaId = "Media upload did not return a media_id";

// The file's bytes, at most `limit` of them. `cut` tells that the file holds
// more; the read stops one byte past the limit, so a device that never ends
// is read no further.
struct FileContent {
  std::string bytes;
  bool cut = false;
};

// The file as above, or the system's error number.
Expected<FileContent, int> read_file(const std::string& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Unexpected(errno);
  FileContent content;
  char buffer[1 << 16];
  // With limit 10, a 25-byte file is asked for 11 bytes, ends the loop at 11, and is trimmed to 10
  // with `cut` set. A file of exactly 10 bytes goes round once more, asks for 1 byte, gets 0 and
  // stays uncut.
  while (content.bytes.size() <= limit) {
    const std::size_t room = limit - content.bytes.size() + 1;
    const ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, room));
    if (got < 0) {
      // A signal interrupted the read before any data came; the same read is tried again.
      if (errno == EINTR) continue;
      // Saved first because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      return Unexpected(error);
    }
    if (got == 0) break;
    content.bytes.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (content.bytes.size() > limit) {
    content.bytes.resize(limit);
    content.cut = true;
  }
  return content;
}

std::optional<std::string> media_id_of(const Json& answer) {
  if (!answer.is_object()) return std::nullopt;
  // A string here settles the matter: when it is empty, "media_id" is not consulted.
  if (const std::string* id = string_member(answer, "media_id_string")) {
    return id->empty() ? std::nullopt : std::optional<std::string>(*id);
  }
  const Json* id = member(answer, "media_id");
  if (id == nullptr) return std::nullopt;
  std::optional<std::string> text = value_text(*id);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

}  // namespace

std::string expand_home(std::string_view path) {
  if (!path.starts_with("~/")) return std::string(path);
  const char* home = std::getenv("HOME");
  if (home == nullptr || !is_valid_utf8(home)) return std::string(path);
  const std::string_view rest = path.substr(2);
  // "~//tmp/a.png" leaves "/tmp/a.png", already absolute, so the home directory is not put in
  // front.
  if (rest.starts_with('/')) return std::string(rest);
  std::string expanded(home);
  // HOME "/home/u" and "~/a.png" give "/home/u/a.png"; an empty HOME gives the relative "a.png",
  // not "/a.png".
  if (!expanded.empty() && !expanded.ends_with('/')) expanded += '/';
  expanded += rest;
  return expanded;
}

namespace {

// At most `max_bytes` bytes of the file, or the error that the file is longer.
Expected<std::string, IoError> read_at_most(std::string_view path, std::size_t max_bytes) {
  // Opens the expanded path, while the size message below shows the path as typed.
  auto content = read_file(expand_home(path), max_bytes);
  if (!content) return Unexpected(IoError::from_errno(content.error()));
  if (content->cut) {
    return Unexpected(
        IoError{std::string(path) + " is larger than " + std::to_string(max_bytes) + " bytes"});
  }
  return std::move(content->bytes);
}

}  // namespace

Expected<std::string, IoError> read_media_base64(std::string_view path) {
  auto bytes = read_at_most(path, kMediaFileLimit);
  if (!bytes) return Unexpected(std::move(bytes).error());
  return base64_encode(*bytes);
}

Expected<std::string, IoError> read_media_base64(std::string_view path, std::size_t max_bytes) {
  auto bytes = read_at_most(path, max_bytes);
  if (!bytes) return Unexpected(std::move(bytes).error());
  if (bytes->empty()) return Unexpected(IoError{std::string(path) + " is empty"});
  return base64_encode(*bytes);
}

Expected<std::string, MediaError> upload_media(HttpBackend& backend, std::string_view path) {
  auto media = read_media_base64(path);
  if (!media) return Unexpected<MediaError>(std::move(media).error());
  const Params form = {{"media_data", std::move(*media)}};
  // The form is built once outside the retried call, so a repeated attempt sends the same text
  // without reading the file again. At the full 15 MiB that text is 20 MiB, as Base64 turns 3
  // bytes into 4.
  auto answer =
      retry_by_rule([&] { return send_signed_form_body(backend, "/1.1/media/upload.json", form); });
  if (!answer) return Unexpected<MediaError>(std::move(answer).error());
  std::optional<std::string> id = media_id_of(*answer);
  if (!id) return Unexpected<MediaError>(IoError{kNoMediaId});
  return std::move(*id);
}

}  // namespace vell
