/*
 * Manages scratch directories that last as long as their object, and handles small files whole.
 */
#include "support/temp_dir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vell::testing {

TempDir::TempDir() {
  // mkdtemp replaces the X's in place, so afterwards `pattern` holds the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "vell-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary directory";
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports failures without throwing filesystem errors out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// The inner block closes the file before chmod, which sets the mode exactly, whatever the umask.
void write_text_file(const std::string& path, const std::string& text, unsigned mode) {
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file) ADD_FAILURE() << "cannot write " << path;
  }
  ::chmod(path.c_str(), mode);
}

std::string read_text_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

unsigned file_mode(const std::string& path) {
  struct stat status;
  if (::stat(path.c_str(), &status) != 0) {
    ADD_FAILURE() << "no file at " << path;
    return 0;
  }
  // Drops the file type bits: 0100600 becomes 0600.
  return status.st_mode & 07777;
}

}  // namespace vell::testing
