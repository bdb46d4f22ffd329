#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages that building, running and testing on
# Linux need (scripts/lib.sh), and any others named. Does nothing when all of
# them are there already; fails, naming them, when it cannot install them.
set -euo pipefail
source "$(dirname "$0")/lib.sh"

packages=("${linux_packages[@]}" "$@")
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

sudo_if_needed=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null; then
    echo "setup-debian: missing ${missing[*]}, and neither root nor sudo to install them" >&2
    exit 1
  fi
  sudo_if_needed=(sudo)
fi
echo "Installing: ${missing[*]}"
# A fresh machine may still be installing its updates: wait for the lock.
apt_lock=(-o DPkg::Lock::Timeout=600)
"${sudo_if_needed[@]}" apt-get "${apt_lock[@]}" update
DEBIAN_FRONTEND=noninteractive "${sudo_if_needed[@]}" apt-get "${apt_lock[@]}" install -y --no-install-recommends "${missing[@]}"
