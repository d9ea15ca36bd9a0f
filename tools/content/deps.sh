#!/usr/bin/env bash
# Installs the Debian packages the content pipeline needs (the game itself does not need them).
set -euo pipefail
PKGS=(librsvg2-bin vorbis-tools ffmpeg python3 python3-numpy fonts-symbola fonts-dejavu-core)
# npm often comes with a nodejs from elsewhere, which conflicts with Debian's npm package.
command -v npm >/dev/null 2>&1 || PKGS+=(npm)
source "$(dirname "$0")/../apt_missing.sh"
install_missing "${PKGS[@]}"
