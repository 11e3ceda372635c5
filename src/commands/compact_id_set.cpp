#include "commands/compact_id_set.h"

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

// Whether the decimal text of `a` (`a_digits` long) comes before that of `b`
// in byte order. Texts of one length compare as their numbers; otherwise the
// longer one's leading digits decide, and a text comes before the longer
// texts it begins. Multiplying stays below 10^19 unless a text has 20 digits.
bool text_before(std::uint64_t a, int a_digits, std::uint64_t b, int b_digits) {
  if (a_digits == b_digits) return a < b;
  if (a_digits < b_digits) {
    const std::uint64_t scale = kPowersOfTen[b_digits - a_digits];
    return b_digits < 20 ? a * scale <= b : a <= b / scale;
  }
  const std::uint64_t scale = kPowersOfTen[a_digits - b_digits];
  return a_digits < 20 ? a < b * scale : a / scale < b;
}

// The rest of one run of numbers of the same length, ascending, which is
// also the byte order of their texts.
struct Run {
  const std::uint64_t* next;
  const std::uint64_t* end;
  int digits;
};

// Whether `a`'s next number comes after `b`'s: the order of a min-heap.
bool run_after(const Run& a, const Run& b) {
  return text_before(*b.next, b.digits, *a.next, a.digits);
}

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

void CompactIdSet::intersect_with(const CompactIdSet& other) {
  settle();
  other.settle();
  const std::vector<std::uint64_t>& theirs = other.numbers_;
  std::size_t kept = 0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < numbers_.size() && j < theirs.size();) {
    if (numbers_[i] < theirs[j]) {
      ++i;
    } else if (theirs[j] < numbers_[i]) {
      ++j;
    } else {
      numbers_[kept++] = numbers_[i++];
      ++j;
    }
  }
  numbers_.resize(kept);
  settled_ = kept;
  std::erase_if(others_, [&](const std::string& id) { return !other.others_.contains(id); });
}

void CompactIdSet::subtract(const CompactIdSet& other) {
  settle();
  other.settle();
  const std::vector<std::uint64_t>& theirs = other.numbers_;
  std::size_t kept = 0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < numbers_.size(); ++i) {
    while (j < theirs.size() && theirs[j] < numbers_[i]) ++j;
    if (j < theirs.size() && theirs[j] == numbers_[i]) continue;
    numbers_[kept++] = numbers_[i];
  }
  numbers_.resize(kept);
  settled_ = kept;
  for (const std::string& id : other.others_) others_.erase(id);
}

bool CompactIdSet::for_each_in_text_order(const std::function<bool(std::string_view)>& take) const {
  settle();
  // Sorted numbers fall into runs of one length each; the texts' order is
  // the merge of those runs, taken from a heap of their heads.
  std::vector<Run> heap;
  const std::uint64_t* start = numbers_.data();
  const std::uint64_t* const end = start + numbers_.size();
  while (start != end) {
    const int digits = digit_count(*start);
    const std::uint64_t* run_end =
        digits < 20 ? std::lower_bound(start, end, kPowersOfTen[digits]) : end;
    heap.push_back({start, run_end, digits});
    start = run_end;
  }
  std::make_heap(heap.begin(), heap.end(), run_after);

  auto other = others_.begin();
  std::array<char, 20> text{};
  while (!heap.empty()) {
    std::pop_heap(heap.begin(), heap.end(), run_after);
    Run& run = heap.back();
    const auto written = std::to_chars(text.data(), text.data() + text.size(), *run.next);
    const std::string_view number(text.data(), static_cast<std::size_t>(written.ptr - text.data()));
    for (; other != others_.end() && std::string_view(*other) < number; ++other) {
      if (!take(*other)) return false;
    }
    if (!take(number)) return false;
    if (++run.next == run.end) {
      heap.pop_back();
    } else {
      std::push_heap(heap.begin(), heap.end(), run_after);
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

}  // namespace vell
