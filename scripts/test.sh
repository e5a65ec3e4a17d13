#!/usr/bin/env bash
# Builds and runs every test: a plain build, the same tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the benchmarks built (not run), and each fuzz target for a short while.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)
fuzz_seconds=${DAYLOOM_FUZZ_SECONDS:-20}

echo "== plain build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --test-dir build --output-on-failure -j "$jobs" | tee "$log"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-san -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDAYLOOM_SANITIZE=ON >/dev/null
cmake --build build-san
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir build-san --output-on-failure -j "$jobs" | tee -a "$log"

echo "== fuzz targets, ${fuzz_seconds}s each"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYLOOM_FUZZ=ON >/dev/null
cmake --build build-fuzz
for target in build-fuzz/fuzz/fuzz_*; do
    [ -f "$target" ] && [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=$(mktemp -d)
    seeds="fuzz/corpus/${name#fuzz_}"
    [ -d "$seeds" ] && cp -r "$seeds"/. "$corpus"/
    echo "-- $name"
    "$target" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -print_final_stats=0 "$corpus" 2>&1 | tail -n 2
    rm -rf "$corpus"
done
# One closing line for both test runs.
passed=$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$log" | awk '{f+=$1; t+=$6} END {print t-f}')
failed=$(grep -oE '[0-9]+ tests failed out of [0-9]+' "$log" | awk '{f+=$1} END {print f+0}')
echo "tests: ${passed} passed, ${failed} failed"
