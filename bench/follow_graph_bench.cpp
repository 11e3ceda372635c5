// The set operations of `friends`, `leaders` and `groupies` on two graphs of
// 1,000,000 ids each, half of them shared, in the service's (random) order:
// reading the pages of ids into two compact sets, and the operation itself
// (combining the sets and handing the result's ids on as texts, 100 at a
// time, in ascending byte order). Each reports the heap it held at its peak,
// per id read, counted by the replacement of operator new below.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "core/compact_id_set.h"

namespace {

// The heap bytes that the benchmark's thread allocates while it counts, still
// live and at their peak. Each block carries its size in front of it, and
// whether it was counted, so that the rest of the program pays one branch.
struct HeapCount {
  bool on = false;
  std::int64_t live = 0;
  std::int64_t peak = 0;
};
thread_local HeapCount heap;

struct BlockHeader {
  std::size_t size;
  bool counted;
};
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(sizeof(BlockHeader) <= kHeader);

void* counted_alloc(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<BlockHeader*>(block) = {size, heap.on};
  if (heap.on) {
    heap.live += static_cast<std::int64_t>(size);
    heap.peak = std::max(heap.peak, heap.live);
  }
  return static_cast<char*>(block) + kHeader;
}

void counted_free(void* pointer) {
  if (pointer == nullptr) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  const BlockHeader header = *static_cast<BlockHeader*>(block);
  if (header.counted) heap.live -= static_cast<std::int64_t>(header.size);
  std::free(block);
}

// Counts from here on, from zero, until the returned peak is read.
void start_counting() { heap = {true, 0, 0}; }
std::int64_t stop_counting() {
  heap.on = false;
  return heap.peak;
}

}  // namespace

void* operator new(std::size_t size) { return counted_alloc(size); }
void* operator new[](std::size_t size) { return counted_alloc(size); }
void operator delete(void* pointer) noexcept { counted_free(pointer); }
void operator delete[](void* pointer) noexcept { counted_free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { counted_free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { counted_free(pointer); }

namespace vell {
namespace {

constexpr std::size_t kGraphSize = 1'000'000;
constexpr std::size_t kShared = kGraphSize / 2;
constexpr std::size_t kPageSize = 1000;
constexpr std::size_t kUsersPerRequest = 100;

using Page = std::vector<std::string>;

// An id as the service has handed them out: about a third from the years of
// small ids (6 to 10 digits), the rest 18- and 19-digit ones.
std::string random_id(std::mt19937_64& random) {
  if (random() % 3 == 0) return std::to_string(100'000 + random() % 4'000'000'000ULL);
  return std::to_string(100'000'000'000'000'000ULL + random() % 1'700'000'000'000'000'000ULL);
}

struct Graphs {
  std::vector<Page> following;
  std::vector<Page> followers;
};

std::vector<Page> paged(std::vector<std::string> ids) {
  std::vector<Page> pages;
  for (std::size_t start = 0; start < ids.size(); start += kPageSize) {
    pages.emplace_back(std::make_move_iterator(ids.begin() + static_cast<std::ptrdiff_t>(start)),
                       std::make_move_iterator(ids.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                 ids.size(), start + kPageSize))));
  }
  return pages;
}

const Graphs& graphs() {
  static const Graphs made = [] {
    std::mt19937_64 random(14);
    std::vector<std::string> shared;
    for (std::size_t i = 0; i < kShared; ++i) shared.push_back(random_id(random));
    const auto one_graph = [&] {
      std::vector<std::string> ids = shared;
      while (ids.size() < kGraphSize) ids.push_back(random_id(random));
      std::shuffle(ids.begin(), ids.end(), random);
      return paged(std::move(ids));
    };
    Graphs graphs;
    graphs.following = one_graph();
    graphs.followers = one_graph();
    return graphs;
  }();
  return made;
}

CompactIdSet read_into_set(const std::vector<Page>& pages) {
  CompactIdSet ids;
  for (const Page& page : pages) {
    for (const std::string& id : page) ids.insert(id);
  }
  ids.settle();  // as the command does once the last page is in
  return ids;
}

double per_id(std::int64_t bytes) { return static_cast<double>(bytes) / (2.0 * kGraphSize); }

// Reading both graphs, page by page, into two sets.
void BM_ReadGraphsIntoSets(benchmark::State& state) {
  const Graphs& input = graphs();
  double held = 0;
  for (auto _ : state) {
    start_counting();
    CompactIdSet following = read_into_set(input.following);
    CompactIdSet followers = read_into_set(input.followers);
    benchmark::DoNotOptimize(following.size() + followers.size());
    held = per_id(stop_counting());
  }
  state.counters["bytes_per_id"] = held;
}

enum Combine { kFriends, kLeaders, kGroupies };

// The operation on the two sets just read: the combination in place, then
// the result's ids as texts in batches of one users request.
void BM_SetOperation(benchmark::State& state, Combine combine) {
  const Graphs& input = graphs();
  const CompactIdSet following = read_into_set(input.following);
  const CompactIdSet followers = read_into_set(input.followers);
  double held = 0;
  std::size_t result = 0;
  CompactIdSet f;
  CompactIdSet r;
  for (auto _ : state) {
    // The copies of the two sets count as held: the operation works in them.
    state.PauseTiming();
    f = CompactIdSet();
    r = CompactIdSet();
    start_counting();
    f = following;
    r = followers;
    state.ResumeTiming();

    CompactIdSet& kept = combine == kGroupies ? r : f;
    if (combine == kFriends) f.intersect_with(r);
    if (combine == kLeaders) f.subtract(r);
    if (combine == kGroupies) r.subtract(f);
    std::vector<std::string> batch;
    result = 0;
    kept.for_each_in_text_order([&](std::string_view id) {
      batch.emplace_back(id);
      if (batch.size() == kUsersPerRequest) {
        benchmark::DoNotOptimize(batch.data());
        result += batch.size();
        batch.clear();
      }
      return true;
    });
    result += batch.size();

    state.PauseTiming();
    held = per_id(stop_counting());
    state.ResumeTiming();
  }
  state.counters["bytes_per_id"] = held;
  state.counters["result_ids"] = static_cast<double>(result);
}

BENCHMARK(BM_ReadGraphsIntoSets)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SetOperation, friends, kFriends)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SetOperation, leaders, kLeaders)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_SetOperation, groupies, kGroupies)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace vell
