/*
 * Hands out paths fixed at build time and reads fixtures whole, in binary mode so that their bytes
 * arrive unchanged.
 */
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

Json read_fixture_json(const std::string& name) {
  // With exceptions off, the empty text of a missing fixture also becomes a discarded value.
  return Json::parse(read_fixture(name), nullptr, false);
}

}  // namespace vell::testing
