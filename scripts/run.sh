#!/usr/bin/env bash
# Installs what is missing, builds the program folder and starts Quillvane on a sample page.
# QV_BUILD names another build folder (default build/release).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/build-env.sh

build=${QV_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF "${qv_launcher[@]}"
cmake --build "$build"

exec "$build/bin/quillvane" "$PWD/samples/pages/sample.qvb"
