#include "core/compact_id_set.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "core/counts.h"

namespace vell {
namespace {

constexpr std::size_t kMinPending = 1 << 16;

// 10^0 to 10^19: every power of ten within 64 bits.
constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// The number of decimal digits of `n`, 1 to 20.
int digit_count(std::uint64_t n) {
  int digits = 1;
  while (digits < 20 && n >= kPowersOfTen[digits]) ++digits;
  return digits;
}

// Where a number's decimal text falls in byte order: its digits padded with
// zeros to 19 (the first 19 of a 20-digit one). A smaller place comes first;
// of two texts with the same place the shorter does, since a text comes
// before the longer texts it begins ("1" before "10" before "100").
std::uint64_t text_place(std::uint64_t n, int digits) {
  return digits <= 19 ? n * kPowersOfTen[19 - digits] : n / 10;
}

// The rest of one run of numbers of the same length, ascending, which is
// also the byte order of their texts; `place` is that of `*next`.
struct Run {
  const std::uint64_t* next;
  const std::uint64_t* end;
  int digits;
  std::uint64_t place;

  bool before(const Run& other) const {
    return place != other.place ? place < other.place : digits < other.digits;
  }
};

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

std::size_t CompactIdSet::size() const {
  settle();
  return numbers_.size() + others_.size();
}

// The merges below step without branches on the comparisons: the ids of
// two graphs interleave at random, which defeats branch prediction. Each
// writes at or before the place it reads, so they work in place.

namespace {

enum class Keep { Common, OursOnly };

// Merges the sorted numbers of `theirs` into `ours` in place, keeping the
// numbers both hold or those only ours hold; returns how many are kept.
template <Keep keep>
std::size_t merge_in_place(std::vector<std::uint64_t>& ours_vector,
                           const std::vector<std::uint64_t>& theirs_vector) {
  std::uint64_t* const ours = ours_vector.data();
  const std::uint64_t* const theirs = theirs_vector.data();
  const std::size_t our_size = ours_vector.size();
  const std::size_t their_size = theirs_vector.size();
  std::size_t kept = 0;
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < our_size && j < their_size) {
    const std::uint64_t a = ours[i];
    const std::uint64_t b = theirs[j];
    ours[kept] = a;
    kept += static_cast<std::size_t>(keep == Keep::Common ? a == b : a < b);
    i += static_cast<std::size_t>(a <= b);
    j += static_cast<std::size_t>(b <= a);
  }
  if constexpr (keep == Keep::OursOnly) {
    for (; i < our_size; ++i) ours[kept++] = ours[i];
  }
  return kept;
}

}  // namespace

void CompactIdSet::intersect_with(const CompactIdSet& other) {
  settle();
  other.settle();
  const std::size_t kept = merge_in_place<Keep::Common>(numbers_, other.numbers_);
  numbers_.resize(kept);
  settled_ = kept;
  std::erase_if(others_, [&](const std::string& id) { return !other.others_.contains(id); });
}

void CompactIdSet::subtract(const CompactIdSet& other) {
  settle();
  other.settle();
  const std::size_t kept = merge_in_place<Keep::OursOnly>(numbers_, other.numbers_);
  numbers_.resize(kept);
  settled_ = kept;
  for (const std::string& id : other.others_) others_.erase(id);
}

bool CompactIdSet::for_each_in_text_order(const std::function<bool(std::string_view)>& take) const {
  settle();
  // The sorted numbers fall into runs of one length each, and the texts'
  // order is the merge of those runs. The runs (at most 20) are kept in
  // descending order of their next number, so the last one gives the next
  // text, and a run that moves on usually passes few others.
  std::vector<Run> runs;
  const std::uint64_t* start = numbers_.data();
  const std::uint64_t* const end = start + numbers_.size();
  while (start != end) {
    const int digits = digit_count(*start);
    const std::uint64_t* run_end =
        digits < 20 ? std::lower_bound(start, end, kPowersOfTen[digits]) : end;
    runs.push_back({start, run_end, digits, text_place(*start, digits)});
    start = run_end;
  }
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return b.before(a); });

  auto other = others_.begin();
  std::array<char, 20> text{};
  while (!runs.empty()) {
    Run& run = runs.back();
    const auto written = std::to_chars(text.data(), text.data() + text.size(), *run.next);
    const std::string_view number(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
    for (; other != others_.end() && std::string_view(*other) < number; ++other) {
      if (!take(*other)) return false;
    }
    if (!take(number)) return false;
    if (++run.next == run.end) {
      runs.pop_back();
      continue;
    }
    run.place = text_place(*run.next, run.digits);
    for (std::size_t i = runs.size() - 1; i > 0 && runs[i - 1].before(runs[i]); --i) {
      std::swap(runs[i - 1], runs[i]);
    }
  }
  for (; other != others_.end(); ++other) {
    if (!take(*other)) return false;
  }
  return true;
}

void CompactIdSet::settle() const {
  if (settled_ == numbers_.size()) return;
  const auto middle = numbers_.begin() + static_cast<std::ptrdiff_t>(settled_);
  std::sort(middle, numbers_.end());
  std::inplace_merge(numbers_.begin(), middle, numbers_.end());
  numbers_.erase(std::unique(numbers_.begin(), numbers_.end()), numbers_.end());
  settled_ = numbers_.size();
}

bool CompactIdSet::contains(std::string_view id) const {
  if (auto number = canonical_number(id)) {
    settle();
    return std::binary_search(numbers_.begin(), numbers_.end(), *number);
  }
  return others_.find(id) != others_.end();
}

}  // namespace vell
