#!/usr/bin/env bash
# Checks a portable Windows folder: every DLL that an exe or DLL in it imports
# is either in the folder beside the exe or a Windows system DLL
# (packaging/windows/system-dlls.txt). Names each one missing and fails, so a
# folder with a missing DLL can never ship.
# Usage: scripts/check-windows-imports.sh FOLDER
set -euo pipefail
folder=${1:?usage: check-windows-imports.sh FOLDER}
here=$(dirname "$0")
objdump=x86_64-w64-mingw32-objdump

lower() { tr '[:upper:]' '[:lower:]'; }
system_dlls=$(grep -v '^#' "$here/../packaging/windows/system-dlls.txt" | lower)
# Windows looks for a DLL, a plugin's too, in the folder of the exe.
shipped=$(find "$folder" -maxdepth 1 -iname '*.dll' -printf '%f\n' | lower)

mapfile -t modules < <(find "$folder" -type f \( -iname '*.exe' -o -iname '*.dll' \) | sort)
if ! printf '%s\n' "${modules[@]}" | grep -qi '\.exe$'; then
  echo "check-windows-imports: no exe in $folder"
  exit 1
fi
missing=0
for module in "${modules[@]}"; do
  while read -r dll; do
    name=$(printf '%s' "$dll" | lower)
    if ! grep -qxF "$name" <<<"$system_dlls" && ! grep -qxF "$name" <<<"$shipped"; then
      echo "check-windows-imports: ${module#"$folder"/} needs $dll, which is neither in the folder nor a system DLL"
      missing=1
    fi
  done < <("$objdump" -p "$module" | sed -n 's/^[[:space:]]*DLL Name: //p')
done
[ "$missing" -eq 0 ] && echo "check-windows-imports: every DLL that ${#modules[@]} modules need is there"
exit "$missing"
