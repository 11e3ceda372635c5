// Comparison of a printed text with a stored file under tests/fixtures/golden/.
#pragma once

#include <string>

namespace vell::testing {

// Fails the current test, showing both texts, when `actual` differs from the
// file golden/<name>. With VELL_UPDATE_GOLDEN set in the environment the file
// is written instead, from what the code under test printed: such a file
// pins the output only once a person has checked it. So a new golden file is
// read line by line, and checked by hand against what the program must print,
// before it is committed; a changed one is checked the same way through its
// difference (git diff), never committed unread.
void expect_golden(const std::string& name, const std::string& actual);

}  // namespace vell::testing
