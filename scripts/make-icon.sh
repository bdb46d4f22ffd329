#!/usr/bin/env bash
# Draws the program's icon, a green target on the window's dark ground with a
# blue centre, and writes app/resources/vorn.ico with the sizes Windows asks for.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-debian.sh imagemagick

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
convert -size 256x256 xc:none \
  -fill '#121212' -stroke '#2b2b2b' -strokewidth 6 -draw 'roundrectangle 6,6 249,249 52,52' \
  -fill none -stroke '#00e676' -strokewidth 18 -draw 'circle 128,128 128,52' \
  -stroke '#00e676' -strokewidth 14 \
  -draw 'line 128,26 128,70' -draw 'line 128,186 128,230' -draw 'line 26,128 70,128' -draw 'line 186,128 230,128' \
  -fill '#2979ff' -stroke none -draw 'circle 128,128 128,100' \
  -depth 8 "$work/vorn-256.png"
sizes=()
for size in 16 24 32 48 64 128 256; do
  convert "$work/vorn-256.png" -resize "${size}x${size}" "$work/vorn-$size.png"
  sizes+=("$work/vorn-$size.png")
done
convert "${sizes[@]}" app/resources/vorn.ico
echo "wrote app/resources/vorn.ico"
