#!/usr/bin/env bash
# Installs the Debian packages the content pipeline needs (the game itself does not need them).
set -euo pipefail
PKGS=(librsvg2-bin vorbis-tools ffmpeg python3 python3-numpy fonts-symbola fonts-dejavu-core)
# npm often comes with a nodejs from elsewhere, which conflicts with Debian's npm package.
command -v npm >/dev/null 2>&1 || PKGS+=(npm)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
