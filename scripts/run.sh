#!/usr/bin/env bash
# Builds Dayloom into build/ (program folder build/dist/) and runs it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAYLOOM_BENCH=OFF >/dev/null
cmake --build build
echo "Events file: $(build/dist/dayloomctl events path)"
build/dist/dayloomctl events list
