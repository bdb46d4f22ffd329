# Sourced by the scripts that build the Windows program: where the archive of
# Qt for mingw is. VORN_QT_MINGW_ARCHIVE names it; without it, the shared
# toolchains folder beside the repository, then /work/shared/toolchains.
# The archive is never part of the repository.

qt_mingw_archive_name=qt5.15.8-mingw64-posix.tar.zst

# Prints the archive's path, or fails when it is nowhere.
qt_mingw_archive() {
  local candidates=("../shared/toolchains/$qt_mingw_archive_name" "/work/shared/toolchains/$qt_mingw_archive_name")
  if [ -n "${VORN_QT_MINGW_ARCHIVE:-}" ]; then candidates=("$VORN_QT_MINGW_ARCHIVE"); fi
  local candidate
  for candidate in "${candidates[@]}"; do
    if [ -f "$candidate" ]; then realpath "$candidate"; return 0; fi
  done
  return 1
}

qt_mingw_skip_note() {
  local looked=${VORN_QT_MINGW_ARCHIVE:-"../shared/toolchains/$qt_mingw_archive_name or /work/shared/toolchains/$qt_mingw_archive_name"}
  echo "skipped: $1: no Qt for mingw, $looked is missing (VORN_QT_MINGW_ARCHIVE names it)"
}
