#!/usr/bin/env bash
# Builds one libFuzzer target with clang and runs it: scripts/fuzz.sh NAME SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
name=${1:?usage: scripts/fuzz.sh NAME SECONDS}
seconds=${2:-60}
bash scripts/install-deps.sh
command -v clang++ >/dev/null || { apt-get install -y -qq clang libclang-rt-14-dev; }
build=${QV_FUZZ_BUILD:-build/fuzz}
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQV_TESTS=OFF -DQV_FUZZ=ON
cmake --build "$build" --target "fuzz_$name"
corpus=fuzz-out/$name/corpus
mkdir -p "$corpus" "fuzz-out/$name/crashes"
seeds=fuzz/seeds/$name
[ -d "$seeds" ] && cp -n "$seeds"/* "$corpus"/ 2>/dev/null || true
"$build/fuzz/fuzz_$name" -max_total_time="$seconds" -artifact_prefix="fuzz-out/$name/crashes/" \
  -print_final_stats=1 "$corpus"
