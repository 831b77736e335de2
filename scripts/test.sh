#!/usr/bin/env bash
# Installs what is missing; builds the program, the tools and the benchmarks
# as an optimised build without sanitizers, with warnings as errors; builds
# everything else too (the tests, the fuzz targets with their seed-replay
# driver) with AddressSanitizer and UndefinedBehaviorSanitizer and with
# warnings as errors, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/build-env.sh

# Some warnings (null dereferences among them) show only where no sanitizer
# checks stand in the code: the optimised build fails the run on them. It is
# built for its warnings alone, so without debug information (which changes
# no warning and costs compile time), and without the fuzz targets' replay
# driver, whose few sources the sanitized build compiles.
plain=build/plain
cmake -S . -B "$plain" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG" -DQV_SANITIZE=OFF -DQV_TESTS=OFF \
  -DQV_FUZZ_REPLAY=OFF -DQV_BENCH=ON -DQV_WERROR=ON "${qv_launcher[@]}"
cmake --build "$plain"

build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_SANITIZE=ON -DQV_TESTS=ON -DQV_WERROR=ON \
  "${qv_launcher[@]}"
cmake --build "$build"

# The tests run on Qt's offscreen platform; those of the X11 and Wayland
# desktops start their own Xvfb and weston (ctest -L wayland runs the latter).
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
