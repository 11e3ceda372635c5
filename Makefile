# vell: build, run, test, benchmark, install.
BUILD      ?= build
TEST_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=
PREFIX     ?= /usr/local
ARGS       ?=
JOBS       ?= $(shell nproc 2>/dev/null || echo 4)
# ON turns every compiler warning into an error (CI's builds).
WERROR     ?= OFF
CXX_SOURCES = $(sort $(shell find src tests bench -name '*.cpp' -o -name '*.h'))

.PHONY: all deps build run test bench bench-vs fuzz install clean check-format build-release

all: build

# `run` and `test` install what is missing first; `build` and `install`
# only build, with what the machine has.
deps:
	@./tools/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELL_TESTS=OFF

build: $(BUILD)/build.ninja
	cmake --build $(BUILD) --target vell -j $(JOBS)

run: deps build
	./$(BUILD)/vell $(ARGS)

test: deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELL_SANITIZE=ON -DVELL_TESTS=ON \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)
	cmake --build $(TEST_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELL_TESTS=ON -DVELL_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	./$(BENCH_BUILD)/bench/vell_bench

# The Release program and the benchmarks built, not run, so that neither rots.
build-release:
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELL_TESTS=ON -DVELL_BENCH=ON \
	  -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vell vell_bench vell_vs_curl

# Every C++ file as .clang-format has it.
check-format:
	@clang-format --dry-run --Werror $(CXX_SOURCES)
	@echo "check-format: every C++ file is formatted"

# The whole program against curl, side by side (bench/vs_curl.cpp).
bench-vs: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELL_TESTS=ON -DVELL_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target vell vell_vs_curl
	./$(BENCH_BUILD)/bench/vell_vs_curl startup ./$(BENCH_BUILD)/vell
	./$(BENCH_BUILD)/bench/vell_vs_curl timeline ./$(BENCH_BUILD)/vell

# Each fuzz target for FUZZ_SECONDS (all of them, or those named in
# FUZZ_TARGETS), built with clang and libFuzzer; see tools/fuzz.sh.
fuzz:
	@./tools/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO='-O1 -g' -DVELL_TESTS=OFF -DVELL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	./tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) $(TEST_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
