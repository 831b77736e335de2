#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it: scripts/fuzz.sh NAME SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: scripts/fuzz.sh NAME SECONDS}
seconds=${2:-60}
bash scripts/install-deps.sh --fuzz
source scripts/build-env.sh

# Nothing is built unless clang links a fuzzer: its runtime comes in a
# package of its own.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' > "$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2> "$probe/errors"; then
  cat "$probe/errors" >&2
  echo "fuzz.sh: clang++ cannot link a -fsanitize=fuzzer program: the fuzzer runtime of $(clang++ --version | head -n 1) is missing (Debian: libclang-rt-<version>-dev)." >&2
  exit 1
fi

build=${QV_FUZZ_BUILD:-build/fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_TESTS=OFF -DQV_FUZZ=ON "${qv_launcher[@]}"
cmake --build "$build" --target "fuzz_$name"
corpus=fuzz-out/$name/corpus
mkdir -p "$corpus" "fuzz-out/$name/crashes"
seeds=fuzz/seeds/$name
[ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
"$build/fuzz/fuzz_$name" -max_total_time="$seconds" -artifact_prefix="fuzz-out/$name/crashes/" \
  -print_final_stats=1 "$corpus"
