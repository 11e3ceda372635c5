// The bounds of the settings file. The reader refuses a file past them and a
// save refuses a text past them, so that a save never writes what the next
// read refuses.
#pragma once

#include <cstddef>

namespace vell {

// The longest settings file: a file of thousands of accounts is well under
// it. It keeps a device that never ends, or a huge file, from filling memory.
inline constexpr std::size_t kRcSizeLimit = std::size_t{1} << 20;

// The most YAML nodes (scalars, aliases, sequences and mappings) that the
// settings hold, the nodes that aliases repeat counted: an account takes 16
// as a save writes it, so this is room for 4,096. Together with the size it
// bounds the memory of a read, whatever the file's shape.
inline constexpr std::size_t kRcNodeLimit = std::size_t{1} << 16;

// The most bytes of scalar text that aliases may repeat in all.
inline constexpr std::size_t kRcAliasTextLimit = kRcSizeLimit;

// The deepest nesting of sequences and mappings. The settings need four
// levels; libyaml's scanner does work in proportion to the depth at every
// token, so without a bound a file of nested brackets takes quadratic time.
inline constexpr std::size_t kRcNestingLimit = 512;

}  // namespace vell
