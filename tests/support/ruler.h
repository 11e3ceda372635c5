// The ruler `vell ruler` prints, spelled out: 280 columns, a ':' at every
// fifth, a '|' at every tenth, and the column number ending at every
// twentieth.
#pragma once

namespace vell::testing {

inline constexpr const char* kRuler =
    "....:....|....:..20|....:....|....:..40|"
    "....:....|....:..60|....:....|....:..80|"
    "....:....|....:.100|....:....|....:.120|"
    "....:....|....:.140|....:....|....:.160|"
    "....:....|....:.180|....:....|....:.200|"
    "....:....|....:.220|....:....|....:.240|"
    "....:....|....:.260|....:....|....:.280|";

}  // namespace vell::testing
