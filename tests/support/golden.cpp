/*
 * Compares a text byte for byte with a stored fixture or, when the update variable is set to any
 * value, even an empty one, overwrites the fixture and compares nothing.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "support/paths.h"

namespace vell::testing {

void expect_golden(const std::string& name, const std::string& actual) {
  const std::string file = "golden/" + name;
  if (std::getenv("VELL_UPDATE_GOLDEN") != nullptr) {
    std::ofstream out(std::string(VELL_FIXTURES_DIR) + "/" + file, std::ios::binary);
    out << actual;
    if (!out) ADD_FAILURE() << "cannot write " << file;
    return;
  }
  EXPECT_EQ(actual, read_fixture(file)) << "golden file " << file;
}

}  // namespace vell::testing
