#include "commands/compact_id_set.h"

#include <algorithm>

#include "core/counts.h"

namespace vell {
namespace {

constexpr std::size_t kMinPending = 1 << 16;

}  // namespace

std::optional<std::uint64_t> CompactIdSet::canonical_number(std::string_view id) {
  // parse_count without its '+' and its leading zeros.
  if (id.starts_with('+') || (id.size() > 1 && id.front() == '0')) return std::nullopt;
  return parse_count(id);
}

void CompactIdSet::insert(std::string_view id) {
  if (auto number = canonical_number(id)) {
    numbers_.push_back(*number);
    // Repeats are dropped whenever the unsorted tail outgrows the sorted
    // part, so overlapping follower lists do not pile up.
    const std::size_t pending = numbers_.size() - settled_;
    if (pending >= kMinPending && pending >= settled_) settle();
  } else {
    others_.emplace(id);
  }
}

void CompactIdSet::erase(std::string_view id) {
  if (auto number = canonical_number(id)) {
    settle();
    auto found = std::lower_bound(numbers_.begin(), numbers_.end(), *number);
    if (found != numbers_.end() && *found == *number) numbers_.erase(found);
    settled_ = numbers_.size();
  } else if (auto found = others_.find(id); found != others_.end()) {
    others_.erase(found);
  }
}

std::size_t CompactIdSet::size() {
  settle();
  return numbers_.size() + others_.size();
}

void CompactIdSet::settle() {
  if (settled_ == numbers_.size()) return;
  const auto middle = numbers_.begin() + static_cast<std::ptrdiff_t>(settled_);
  std::sort(middle, numbers_.end());
  std::inplace_merge(numbers_.begin(), middle, numbers_.end());
  numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
  settled_ = numbers_.size();
}

bool CompactIdSet::contains(std::string_view id) {
  if (auto number = canonical_number(id)) {
    settle();
    return std::binary_search(numbers_.begin(), numbers_.end(), *number);
  }
  return others_.find(id) != others_.end();
}

}  // namespace vell
