#!/usr/bin/env bash
# Installs what is missing; builds the program, the tools, the benchmarks and
# the fuzz targets as an optimised build without sanitizers, with warnings as
# errors; builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer and with warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/build-env.sh

# Some warnings (null dereferences among them) show only where no sanitizer
# checks stand in the code: the optimised build fails the run on them.
plain=build/plain
cmake -S . -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=OFF -DQV_TESTS=OFF \
  -DQV_FUZZ_REPLAY=ON -DQV_BENCH=ON -DQV_WERROR=ON "${qv_launcher[@]}"
cmake --build "$plain"

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON -DQV_TESTS=ON -DQV_WERROR=ON \
  "${qv_launcher[@]}"
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
