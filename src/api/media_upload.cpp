#include "api/media_upload.h"

#include <fcntl.h>
#include <unistd.h>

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

// The whole file, or the system's error number.
Expected<std::string, int> read_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Unexpected(errno);
  std::string content;
  char buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      return Unexpected(error);
    }
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

std::optional<std::string> media_id_of(const Json& answer) {
  if (!answer.is_object()) return std::nullopt;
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
  if (rest.starts_with('/')) return std::string(rest);
  std::string expanded(home);
  if (!expanded.empty() && !expanded.ends_with('/')) expanded += '/';
  expanded += rest;
  return expanded;
}

Expected<std::string, IoError> read_media_base64(std::string_view path) {
  auto content = read_file(expand_home(path));
  if (!content) return Unexpected(IoError::from_errno(content.error()));
  return base64_encode(*content);
}

Expected<std::string, MediaError> upload_media(HttpBackend& backend, std::string_view path) {
  auto media = read_media_base64(path);
  if (!media) return Unexpected<MediaError>(std::move(media).error());
  const Params form = {{"media_data", std::move(*media)}};
  auto answer =
      retry_by_rule([&] { return post_signed_form(backend, "/1.1/media/upload.json", form); });
  if (!answer) return Unexpected<MediaError>(std::move(answer).error());
  std::optional<std::string> id = media_id_of(*answer);
  if (!id) return Unexpected<MediaError>(IoError{kNoMediaId});
  return std::move(*id);
}

}  // namespace vell
