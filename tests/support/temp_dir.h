// A fresh directory for one test, removed with everything in it afterwards.
#pragma once

#include <string>

namespace vell::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() joined with a relative name.
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Whole-file helpers for the files a test makes.
void write_text_file(const std::string& path, const std::string& text, unsigned mode = 0600);
std::string read_text_file(const std::string& path);
// The permission bits of the file at `path` (links followed).
unsigned file_mode(const std::string& path);

}  // namespace vell::testing
