// A set of id texts that can hold millions: ids in canonical decimal form
// (digits only, no leading zero, within 64 bits) are kept as 64-bit numbers
// in a sorted vector; any other text (leading zeros, letters, too large)
// stays a text in a set of its own. The two kinds never hold the same text,
// so every distinct id text counts once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vell {

class CompactIdSet {
 public:
  void insert(std::string_view id);
  void erase(std::string_view id);
  std::size_t size();

  // The id as a number when it is canonical decimal within 64 bits.
  static std::optional<std::uint64_t> canonical_number(std::string_view id);

 private:
  // Sorts and drops repeats among the numbers added since the last call.
  void settle();

  std::vector<std::uint64_t> numbers_;
  std::size_t settled_ = 0;  // numbers_[0, settled_) is sorted and free of repeats
  std::set<std::string, std::less<>> others_;

 public:
  // Whether the set holds exactly this id text ("0123" is not "123").
  bool contains(std::string_view id);
};

}  // namespace vell
