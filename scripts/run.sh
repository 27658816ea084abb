#!/usr/bin/env bash
# Installs what the game needs, builds it, and runs it: in a window when a
# display exists, otherwise headless. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)" --target sniper
exec ./build/sniper "$@"
