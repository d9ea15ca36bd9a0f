#!/usr/bin/env bash
# Rebuilds every asset under assets/ from the sources in tools/content/ and rewrites manifest.json.
# Usage: bash tools/content/build.sh [generator ...]   (no argument: all of them)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/deps.sh"
exec /usr/bin/python3 "$here/build.py" "$@"
