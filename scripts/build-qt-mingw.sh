#!/usr/bin/env bash
# Builds Qt 5.15 qtbase for Windows x86-64 from Debian's own source package
# qtbase-opensource-src (Debian's patches applied by dpkg-source -x), with
# Debian's -posix mingw-w64 compilers, and writes the relocatable archive
# qt5.15.8-mingw64-posix.tar.zst (top folder qt5-mingw/) into the cache that
# scripts/qt-mingw.sh looks in. About 6 minutes on 16 cores
# (measured), an estimated half hour on 2.
# An archive already in the cache is reused unless --force is given.
# Progress goes to standard error, the archive's path to standard output.
# Usage: scripts/build-qt-mingw.sh [--force]
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/scripts/qt-mingw.sh"

force=0
case "${1:-}" in
  "") ;;
  --force) force=1 ;;
  *) echo "usage: $0 [--force]" >&2; exit 2 ;;
esac

cache=$(qt_mingw_cache_dir)
archive=$(qt_mingw_cached_archive)
work=$cache/qt-mingw-build
log=$work/build.log
prefix=$work/qt5-mingw
triple=x86_64-w64-mingw32
mkdir -p "$cache"

say() { echo "build-qt-mingw: $*" >&2; }
start=$SECONDS
elapsed() { local s=$((SECONDS - start)); printf '%dm%02ds' $((s / 60)) $((s % 60)); }
phase() { say "$1 ($(elapsed))"; echo "===== $1" >>"$log"; }

# One build per cache at a time; a second caller waits, then takes its archive.
exec 9>"$cache/.qt-mingw-build.lock"
if ! flock -n 9; then
  say "another build into $cache is running; waiting for it"
  flock 9
fi
if [ "$force" = 0 ] && [ -f "$archive" ]; then
  say "reusing $archive"
  echo "$archive"
  exit 0
fi

cores=$(nproc)
# Measured on 16 cores: 5.5 min, of which about 2 go to steps that run on one
# core (configure, install, pack) and the compile's 56 core-minutes share out.
say "building Qt 5.15.8 qtbase for mingw-w64 from Debian's source: about 6 min on 16 cores," \
  "so about $((2 + (56 + cores - 1) / cores)) min on this machine's $cores; the archive goes to $archive"

ticker_pid=
tmp=
finish() {
  local status=$?
  if [ -n "$ticker_pid" ]; then kill "$ticker_pid" 2>/dev/null || true; fi
  if [ -n "$tmp" ]; then rm -f "$tmp"; fi
  if [ "$status" -ne 0 ] && [ -f "$log" ]; then
    say "failed after $(elapsed); full log: $log; its last 40 lines:"
    tail -n 40 "$log" >&2
  fi
}
trap finish EXIT
# So that an interrupt, too, goes through finish.
trap 'exit 130' INT
trap 'exit 143' TERM

# Always from scratch: a half-done earlier build is not trusted either.
rm -rf "$work"
rm -f "$cache/.$qt_mingw_archive_name".*
mkdir -p "$work/apt/lists/partial" "$work/apt/sources.list.d" "$work/apt/cache/archives/partial" \
  "$work/bin" "$work/src" "$work/build"
: >"$log"
say "full log: $log"

phase "installing Debian's packages for the build"
"$repo/scripts/setup-debian.sh" g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  mingw-w64-x86-64-dev dpkg-dev xz-utils zstd make perl >>"$log" 2>&1

phase "fetching Debian's source package qtbase-opensource-src"
# A private apt setup with deb-src entries made from the machine's own
# sources, so nothing under /etc or /var changes. Files, not pipes: apt
# refuses to read a pipe.
: >"$work/apt/empty.list"
shopt -s nullglob
for sources in /etc/apt/sources.list.d/*.sources; do
  { awk '/^Types:/ { print "Types: deb-src"; next } { print }' "$sources"; echo; } >>"$work/apt/sources.list.d/src.sources"
done
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  if [ -f "$list" ]; then sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >>"$work/apt/sources.list.d/src.list"; fi
done
shopt -u nullglob
if [ -z "$(cat "$work"/apt/sources.list.d/* 2>/dev/null)" ]; then
  echo "no apt sources under /etc/apt to take deb-src entries from" >>"$log"
  exit 1
fi
# Root downloads into a folder the _apt user may not enter (a cache under
# /root); without the sandbox user apt says so on every file.
apt_options=(
  -o "Dir::Etc::sourcelist=$work/apt/empty.list" -o "Dir::Etc::sourceparts=$work/apt/sources.list.d"
  -o "Dir::State::lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache" -o "APT::Sandbox::User=root"
  -o DPkg::Lock::Timeout=600
)
apt-get "${apt_options[@]}" update >>"$log" 2>&1
(cd "$work/src" && apt-get "${apt_options[@]}" source --download-only qtbase-opensource-src) >>"$log" 2>&1
dsc=("$work"/src/qtbase-opensource-src_*.dsc)
version=$(sed -n 's/^Version: //p' "${dsc[0]}")
upstream=${version#*:}
# The archive's name, and every script that reads it, says 5.15.8.
case "$upstream" in
  5.15.8+* | 5.15.8-*) ;;
  *) echo "Debian's qtbase-opensource-src is $version here, not 5.15.8" >>"$log"; exit 1 ;;
esac
say "Debian's qtbase-opensource-src $version"

phase "unpacking the source with Debian's patches"
dpkg-source -x "${dsc[0]}" "$work/src/qtbase" >>"$log" 2>&1

# Qt's win32-g++ spec calls x86_64-w64-mingw32-gcc and -g++; Debian's plain
# names are the win32 thread model, which lacks std::thread and std::mutex.
for tool in gcc g++ cpp gcc-ar gcc-nm gcc-ranlib; do
  ln -s "/usr/bin/$triple-$tool-posix" "$work/bin/$triple-$tool"
done
export PATH="$work/bin:$PATH"

phase "configuring"
# -no-feature-tabletevent and -no-sql-sqlite: the +dfsg source drops
# src/3rdparty/wintab and sqlite.
(cd "$work/build" && "$work/src/qtbase/configure" \
  -xplatform win32-g++ -device-option CROSS_COMPILE=$triple- -prefix "$prefix" \
  -opensource -confirm-license -release -shared -nomake examples -nomake tests \
  -no-opengl -no-dbus -no-icu -no-fontconfig -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-freetype -qt-harfbuzz \
  -no-sql-sqlite -no-sql-odbc -no-sql-mysql -no-sql-psql -no-feature-tabletevent) >>"$log" 2>&1

phase "compiling on $cores cores"
# One line every 30 s instead of the compiler's thousands. Its stdout is not
# ours, which a caller may be reading to its end. 1530 objects were counted on
# 5.15.8+dfsg-11+deb12u3.
(
  trap 'kill "$sleeper" 2>/dev/null; exit 0' TERM
  while :; do
    sleep 30 &
    sleeper=$!
    wait "$sleeper"
    say "compiling: $(find "$work/build" -name '*.o' | wc -l) of about 1530 objects built ($(elapsed))"
  done
) >/dev/null &
ticker_pid=$!
make -C "$work/build" -j"$cores" >>"$log" 2>&1
kill "$ticker_pid" 2>/dev/null || true
ticker_pid=
say "compiled $(find "$work/build" -name '*.o' | wc -l) objects"

phase "installing into the work folder"
make -C "$work/build" install >>"$log" 2>&1
for needed in bin/Qt5Core.dll bin/Qt5Gui.dll bin/Qt5Widgets.dll bin/moc plugins/platforms/qwindows.dll \
  plugins/styles/qwindowsvistastyle.dll plugins/imageformats/qico.dll lib/cmake/Qt5Widgets/Qt5WidgetsConfig.cmake; do
  [ -e "$prefix/$needed" ] || { echo "the install lacks $needed" >>"$log"; exit 1; }
done

phase "packing"
# Written under a temporary name beside the archive, then renamed: an
# interrupted run never leaves a half archive under the name that is trusted.
tmp=$(mktemp "$cache/.$qt_mingw_archive_name.XXXXXX")
(cd "$work" && tar --sort=name --owner=0 --group=0 --numeric-owner -cf - \
  qt5-mingw/include qt5-mingw/lib qt5-mingw/bin qt5-mingw/mkspecs qt5-mingw/plugins) | zstd -19 -T0 -q >"$tmp"
zstd -q -t "$tmp"
chmod 644 "$tmp"
sync "$tmp"
mv -f "$tmp" "$archive"
tmp=

# The trees take gigabytes; the log stays for a look back.
rm -rf "${work:?}/src" "${work:?}/build" "${prefix:?}" "${work:?}/apt" "${work:?}/bin"
say "wrote $archive ($(du -m "$archive" | cut -f1) MB) in $(elapsed); the log stays in $log"
echo "$archive"
