// The file operations behind the settings file: reading a file whole,
// creating directories, following symbolic links, and replacing a file so
// that a failure never leaves it half-written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/expected.h"
#include "core/io_error.h"

namespace vell {

// The last component of `path` when it is a plain name; empty for a path
// that is empty, ends in '/', or ends in "." or "..".
std::string_view file_name_of(std::string_view path);

// What stands before the last '/' ("/" for "/name"); empty for a bare name.
std::string parent_of(std::string_view path);

struct FileFailure {
  enum class Stage {
    Open,     // the file could not be opened or created
    Io,       // reading or writing its bytes failed
    Replace,  // the finished file could not take the old one's place
    TooLong,  // the file holds more bytes than the read's limit (no error text)
  };
  Stage stage;
  IoError error;
  // The temporary file, as a pattern ("dir/.name.tmp-XXXXXX"), when the
  // failure lies with it rather than with the file named; else empty.
  std::string temporary;
};

// The bytes of the file at `path`, read through an 8 KiB buffer; a file or
// device that holds more than `limit` bytes fails with TooLong once the byte
// past the limit is read (a regular file already at its size). A directory
// fails at the read, as on every system.
Expected<std::string, FileFailure> read_whole_file(const std::string& path, std::size_t limit);

// Creates `directory` and every missing ancestor, each with mode 0777 before
// the umask; directories that exist already are fine.
Expected<void, IoError> create_directories(const std::string& directory);

// The path that `path` names once every symbolic link at its end is
// followed (at most 40 of them); it need not exist. Fails with the error
// number.
Expected<std::string, int> resolve_links(const std::string& path);

// Puts `bytes` at `path`: a symbolic link there is followed (the link stays,
// the file it names is replaced). A regular or missing file is replaced
// whole through a temporary file in the same directory, flushed to disk and
// renamed over it (a failure there names the temporary file, which is
// removed); the result has mode 0600 and keeps the old file's owner
// where the system allows. An existing file that our effective ids may not
// write is refused (EACCES) before anything is made, and stays as it was:
// the rename alone would need only the directory's rights. Another kind of
// object (a device, a FIFO) is written in place; a directory is refused.
Expected<void, FileFailure> replace_file(const std::string& path, std::string_view bytes);

}  // namespace vell
