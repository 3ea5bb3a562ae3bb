#!/usr/bin/env bash
# Sets up the machine, builds everything with warnings as errors and runs
# every test: first the ordinary build, then the same code built with
# AddressSanitizer and UndefinedBehaviorSanitizer (clang), then a bounded
# fuzzing run of the formatter, then the Windows cross-check
# (scripts/windows-check.sh; OHMARA_SKIP_WINDOWS=1 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== Format"
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== Build and test"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOHMARA_WERROR=ON
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== Sanitizers"
CC=clang CXX=clang++ cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DOHMARA_WERROR=ON -DOHMARA_SANITIZE=ON -DOHMARA_FUZZ=ON -DOHMARA_BUILD_BENCHMARKS=OFF
cmake --build build-sanitize --parallel "$jobs"
# Every report stops the program with a non-zero status, leaks included.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"

echo "== Fuzzing"
scripts/fuzz.sh "${OHMARA_FUZZ_SECONDS:-60}"

echo "== Windows"
scripts/windows-check.sh
