#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing need.
# Does nothing when all of them are there already.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qtbase5-dev libx11-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev
  xvfb xauth xdotool imagemagick python3
  fonts-noto-color-emoji fonts-dejavu-core
)
if [ "$#" -gt 0 ]; then packages+=("$@"); fi

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo_if_needed=()
[ "$(id -u)" -eq 0 ] || sudo_if_needed=(sudo)
echo "Installing: ${missing[*]}"
"${sudo_if_needed[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_if_needed[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
