#!/usr/bin/env bash
# Builds the Windows program in Release with Qt for mingw and lays out the
# portable folder: the program and its console twin for scripts, the Qt DLLs and plugins it loads, the stripped
# mingw runtime, vorn.ico and README.txt. Checks that no DLL is missing, then
# zips the folder as out/vorn-device-finder-win64.zip.
# Qt for mingw comes from the archive that scripts/qt-mingw.sh finds; when it
# is nowhere, it is built into the cache first (about 6 minutes on 16 cores).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
source "$vorn_root/scripts/qt-mingw.sh"
cd "$vorn_root"

stage=package-windows
require_packages "$stage" "${mingw_packages[@]}" "${package_packages[@]}"
if ! archive=$(qt_mingw_archive_or_build); then cannot_run "$stage" "Qt for mingw" "$qt_mingw_how_to_get"; fi

build=build/windows-release
name=vorn-device-finder-win64
folder=$build/$name
zip_file=out/$name.zip
triple=x86_64-w64-mingw32

mkdir -p "$build" out
# Unpacked again when the archive changes: another file, or the cached one rebuilt.
from=$(stat -c '%n %s %Y' "$archive")
if [ ! -f "$build/qt5-mingw/.from" ] || [ "$(cat "$build/qt5-mingw/.from")" != "$from" ]; then
  rm -rf "$build/qt5-mingw"
  tar --zstd -xf "$archive" -C "$build"
  echo "$from" > "$build/qt5-mingw/.from"
fi
qt=$PWD/$build/qt5-mingw

configure_windows "$build" Release -DVORN_TESTS=OFF -DVORN_QT_MINGW="$qt"
build "$build"

rm -rf "$folder"
mkdir -p "$folder/platforms" "$folder/styles" "$folder/imageformats"
for program in vorn-device-finder vorn-device-finder-cli; do
  "$triple-strip" --strip-unneeded -o "$folder/$program.exe" "$build/app/$program.exe"
done
cp "$qt"/bin/Qt5Core.dll "$qt"/bin/Qt5Gui.dll "$qt"/bin/Qt5Widgets.dll "$folder/"
cp "$qt/plugins/platforms/qwindows.dll" "$folder/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$folder/styles/"
# The window's icon is read from vorn.ico, and ICO is a plugin format.
cp "$qt/plugins/imageformats/qico.dll" "$folder/imageformats/"
for runtime in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
  "$triple-strip" --strip-unneeded -o "$folder/$runtime" "$("$triple-g++-posix" -print-file-name="$runtime")"
done
cp app/resources/vorn.ico "$folder/"
# Notepad reads UTF-8 for sure with a byte-order mark, and lines end in CR LF.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/windows/README.txt; } > "$folder/README.txt"

scripts/check-windows-imports.sh "$folder"

rm -f "$zip_file"
(cd "$build" && zip -q -r -X "$OLDPWD/$zip_file" "$name")
echo "package-windows: $zip_file ($(du -k "$zip_file" | cut -f1) KiB)"
unzip -l "$zip_file"
