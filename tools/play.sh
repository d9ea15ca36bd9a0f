#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)" --target pexo
exec build/release/pexo "$@"
