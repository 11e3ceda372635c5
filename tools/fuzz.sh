#!/bin/sh
# Runs fuzz targets built by `make fuzz`: tools/fuzz.sh BUILD SECONDS [TARGET...]
# (no target named: all of tests/fuzz/*_fuzz.cpp).
#
# Each target runs for SECONDS on a copy of its seeds (tests/fuzz/corpus/T,
# copied into BUILD/corpus/T, which keeps what earlier runs found), so the
# checked-in seeds are never flooded. An input that crashes, leaks, runs past
# 10 s or takes more than 2 GB is saved under tests/fuzz/crashes/T/; check it
# in with the fix, and `make test` replays it from then on. Exits non-zero
# when any target had a finding.
set -u

# Absolute paths: a target may change its working directory.
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets="$*"
if [ -z "$targets" ]; then
  for source in tests/fuzz/*_fuzz.cpp; do
    name=$(basename "$source" _fuzz.cpp)
    targets="$targets $name"
  done
fi

failed=""
for target in $targets; do
  program="$build/tests/fuzz/fuzz_$target"
  work="$build/corpus/$target"
  crashes="$(pwd)/tests/fuzz/crashes/$target"
  if [ ! -x "$program" ]; then
    echo "fuzz: no target $target ($program)" >&2
    failed="$failed $target"
    continue
  fi
  # tests/fuzz/T.flags: more libFuzzer flags for the target, one a line;
  # paths in them start at the top of the source tree.
  flags=""
  if [ -f "tests/fuzz/$target.flags" ]; then
    flags=$(sed "s|=tests/|=$(pwd)/tests/|" "tests/fuzz/$target.flags")
  fi
  mkdir -p "$work" "$crashes"
  cp tests/fuzz/corpus/"$target"/* "$work"/
  echo "== $target: $seconds s"
  # shellcheck disable=SC2086
  if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$crashes/" -print_final_stats=1 $flags "$work"; then
    failed="$failed $target"
  fi
  rmdir "$crashes" 2>/dev/null
  rmdir tests/fuzz/crashes 2>/dev/null
done

if [ -n "$failed" ]; then
  echo "fuzz: findings in:$failed (inputs under tests/fuzz/crashes/)" >&2
  exit 1
fi
echo "fuzz: no findings"
