// Comparison of a printed text with a stored file under tests/fixtures/golden/.
#pragma once

#include <string>

namespace vell::testing {

// Fails the current test, showing both texts, when `actual` differs from the
// file golden/<name>. With VELL_UPDATE_GOLDEN set in the environment the file
// is written instead (review the difference before committing it).
void expect_golden(const std::string& name, const std::string& actual);

}  // namespace vell::testing
