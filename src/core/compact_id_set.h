// A set of id texts that can hold millions: ids in canonical decimal form
// (digits only, no leading zero, within 64 bits) are kept as 64-bit numbers
// in a sorted vector; any other text (leading zeros, letters, too large)
// stays a text in a set of its own. The two kinds never hold the same text,
// so every distinct id text counts once.
//
// The follow-graph commands combine such sets (intersect_with, subtract) and
// hand the result on in ascending byte order of the texts, the order in which
// "100" comes before "99".
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
  std::size_t size() const;
  // Whether the set holds exactly this id text ("0123" is not "123").
  bool contains(std::string_view id) const;

  // Keeps only the ids that `other` holds too.
  void intersect_with(const CompactIdSet& other);
  // Drops the ids that `other` holds.
  void subtract(const CompactIdSet& other);

  // Calls `take` with each id, in ascending byte order of the texts, until it
  // returns false; returns whether every id was taken. The text passed is
  // valid only during the call.
  bool for_each_in_text_order(const std::function<bool(std::string_view)>& take) const;

  // Sorts and drops repeats among the numbers added since the last call.
  // The members that need it do it themselves; a reader calls it once the
  // last page is in, so that this work is done with the reading. Changes how
  // the ids are held, never which ones.
  void settle() const;

  // The id as a number when it is canonical decimal within 64 bits.
  static std::optional<std::uint64_t> canonical_number(std::string_view id);

 private:
  mutable std::vector<std::uint64_t> numbers_;
  mutable std::size_t settled_ = 0;  // numbers_[0, settled_) is sorted and free of repeats
  std::set<std::string, std::less<>> others_;
};

}  // namespace vell
