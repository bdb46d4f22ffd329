# shellcheck shell=bash
# Sourced by the scripts that build the Windows program: where the archive of
# Qt for mingw is. Looked for in this order:
#   1. VORN_QT_MINGW_ARCHIVE, when set (then only there);
#   2. ../shared/toolchains/ beside the repository;
#   3. the user's cache, ${XDG_CACHE_HOME:-$HOME/.cache}/vorn/.
# When it is nowhere, scripts/build-qt-mingw.sh builds it from Debian's source
# into the cache. The archive is never part of the repository.

qt_mingw_archive_name=qt5.15.8-mingw64-posix.tar.zst
# From this file's own place, so that callers may run from any directory.
qt_mingw_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Prints the cache folder. A relative XDG_CACHE_HOME is ignored, as the XDG
# base directory rules ask.
qt_mingw_cache_dir() {
  case ${XDG_CACHE_HOME:-} in
    /*) echo "$XDG_CACHE_HOME/vorn" ;;
    *) echo "${HOME:?neither XDG_CACHE_HOME nor HOME is set}/.cache/vorn" ;;
  esac
}

# Prints where the build puts the archive (it may not exist yet).
qt_mingw_cached_archive() {
  echo "$(qt_mingw_cache_dir)/$qt_mingw_archive_name"
}

# Only looks: prints the archive's path, or fails when it is nowhere.
qt_mingw_archive() {
  if [ -n "${VORN_QT_MINGW_ARCHIVE:-}" ]; then
    # A name given on purpose is not silently swapped for another archive.
    if [ -f "$VORN_QT_MINGW_ARCHIVE" ]; then realpath "$VORN_QT_MINGW_ARCHIVE"; return 0; fi
    echo "qt-mingw: VORN_QT_MINGW_ARCHIVE names $VORN_QT_MINGW_ARCHIVE, which is not a file" >&2
    return 1
  fi
  local candidate
  for candidate in "$qt_mingw_repo/../shared/toolchains/$qt_mingw_archive_name" "$(qt_mingw_cached_archive)"; do
    if [ -f "$candidate" ]; then realpath "$candidate"; return 0; fi
  done
  return 1
}

# Prints the archive's path; when it is nowhere, builds it into the cache
# first (about 6 minutes on 16 cores, progress on standard error).
qt_mingw_archive_or_build() {
  qt_mingw_archive && return 0
  # A missing VORN_QT_MINGW_ARCHIVE is a mistake to fix, not worth a build.
  [ -z "${VORN_QT_MINGW_ARCHIVE:-}" ] || return 1
  "$qt_mingw_repo/scripts/build-qt-mingw.sh" >/dev/null || return 1
  qt_mingw_archive
}

# What a stage that cannot get the archive tells the user.
qt_mingw_how_to_get="Name its archive in VORN_QT_MINGW_ARCHIVE, or see above why scripts/build-qt-mingw.sh could not build it."
