#!/usr/bin/env bash
# Builds the project and writes a picture of every window and dialog, in Czech
# and English, into build/screens/: scripts/screens.sh [NAME-FILTER]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
source scripts/build-env.sh

build=${QV_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF "${qv_launcher[@]}"
cmake --build "$build" --target qv_screens lang_bundles

out=build/screens
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
for lang in CZ EN; do
  "$build/tools/qv_screens" "$out" "$lang" "${1:-}"
done
