// Where the tests find the built program and the fixture files.
#pragma once

#include <string>

#include "core/json.h"

namespace vell::testing {

// The built `vell` executable.
std::string vell_binary();

// The test build of the program whose service bases are the address in
// VELL_LOOPBACK_BASE (tests/programs/vell_loopback.cpp).
std::string vell_loopback_binary();

// The text of tests/fixtures/<name>; fails the current test when unreadable.
std::string read_fixture(const std::string& name);

// tests/fixtures/<name> parsed; a discarded value when it is not JSON.
Json read_fixture_json(const std::string& name);

}  // namespace vell::testing
