#include "support/paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vell::testing {

std::string vell_binary() { return VELL_BINARY; }

std::string vell_loopback_binary() { return VELL_LOOPBACK_BINARY; }

std::string read_fixture(const std::string& name) {
  std::ifstream file(std::string(VELL_FIXTURES_DIR) + "/" + name, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "missing fixture " << name;
    return {};
  }
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace vell::testing
