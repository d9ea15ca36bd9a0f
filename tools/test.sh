#!/usr/bin/env bash
# Installs what is missing, builds the dev preset (ASan + UBSan) and runs every test, then runs each
# fuzz target for a minute (a crash fails).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
ctest --preset dev -j "$(nproc)"
bash tools/fuzz.sh 60
