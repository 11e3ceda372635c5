// Local files sent as media: read and Base64-encoded, and uploaded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "api/api_error.h"
#include "api/http_backend.h"
#include "core/expected.h"
#include "core/io_error.h"

namespace vell {

// The path with a leading "~/" taken from the home directory (when HOME is
// set and valid UTF-8); any other path as given.
std::string expand_home(std::string_view path);

// Why an upload failed: the request's error, or an IoError when the file
// cannot be read or the answer carries no media id.
using MediaError = std::variant<ApiError, IoError>;

// The largest file upload_media sends: 15 MiB, the most the service takes in
// one upload (an animated GIF).
inline constexpr std::size_t kMediaFileLimit = std::size_t{15} << 20;

// The whole file (see expand_home) as padded standard Base64 text; a file
// that cannot be read gives the system's error, one longer than
// kMediaFileLimit "{path} is larger than {limit} bytes" (read no further than
// one byte past the limit, so a device without end is refused too).
Expected<std::string, IoError> read_media_base64(std::string_view path);

// The same for a file that must hold 1 to `max_bytes` bytes: an empty file is
// the IoError "{path} is empty", a longer one "{path} is larger than
// {max_bytes} bytes"; `path` as given.
Expected<std::string, IoError> read_media_base64(std::string_view path, std::size_t max_bytes);

// Uploads the file (read_media_base64) to "/1.1/media/upload.json" as the signed form
// parameter "media_data" (in the body, never the URL), by the retry rule, and returns the media id:
// a string "media_id_string" when not empty (an empty one is no id), else the text of "media_id".
// IoError when the file cannot be read or the answer has no id ("Media upload did not return a
// media_id"); ApiError when the upload fails.
Expected<std::string, MediaError> upload_media(HttpBackend& backend, std::string_view path);

}  // namespace vell
