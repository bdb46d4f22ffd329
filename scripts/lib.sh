# Sourced by the scripts: the package lists, the configure lines, and what a
# stage does when it cannot run. Paths are the repository's own, found from
# this file, so a script may be started from any folder.

vorn_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What every build of the program on Linux needs, with the tests' screen and
# fonts. Mesa's GLX and DRI libraries are there on purpose: the tests prove
# that the window never loads them, so they must be present to be avoided.
linux_packages=(
  g++ cmake make pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools libx11-dev libxi-dev nlohmann-json3-dev
  googletest libgtest-dev libgmock-dev
  xvfb xauth xdotool xclip imagemagick python3
  fonts-noto-color-emoji fonts-dejavu-core
  libglx-mesa0 libgl1-mesa-dri
)
mingw_packages=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64)
wine_packages=(wine64)
# The Windows program's end-to-end tests read its screen by OCR and unpack its zip;
# a Turkish user's Wine needs the Turkish locale (windows-program-env.sh makes it).
wine_program_packages=(icoutils tesseract-ocr tesseract-ocr-tur fonts-symbola unzip locales)
package_packages=(zstd zip)
fuzz_packages=(clang-14 libclang-rt-14-dev llvm-14)
bench_packages=(libbenchmark-dev libxtst-dev)

# Installs the Linux packages and any others named; fails when it cannot.
install_packages() { "$vorn_root/scripts/setup-debian.sh" "$@"; }

# configure_linux BUILD TYPE [CMAKE-ARGUMENT...]: the native build, warnings as errors.
configure_linux() {
  local build=$1 type=$2
  shift 2
  cmake -S "$vorn_root" -B "$vorn_root/$build" -DCMAKE_BUILD_TYPE="$type" -DVORN_WERROR=ON "$@"
}

# configure_windows BUILD TYPE [CMAKE-ARGUMENT...]: cross-built with mingw-w64.
configure_windows() {
  local build=$1 type=$2
  shift 2
  cmake -S "$vorn_root" -B "$vorn_root/$build" -DCMAKE_TOOLCHAIN_FILE="$vorn_root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE="$type" -DVORN_WERROR=ON "$@"
}

# build BUILD [TARGET...]
build() {
  local build=$1
  shift
  local targets=()
  [ "$#" -eq 0 ] || targets=(--target "$@")
  cmake --build "$vorn_root/$build" --parallel "$(nproc)" "${targets[@]}"
}

# cannot_run STAGE WHAT-IS-MISSING HOW-TO-GET-IT
# In CI a stage that cannot run fails the run: a green run must mean that it
# ran. Elsewhere it is skipped, and says what is missing and how to get it.
# scripts/test.sh names a file in VORN_SKIP_NOTE to learn of the skip.
cannot_run() {
  local stage=$1 missing=$2 how=$3
  if [ "${CI:-}" = true ]; then
    echo "FAILED: $stage cannot run in CI: $missing is missing. $how" >&2
    exit 1
  fi
  echo "skipped: $stage: $missing is missing. $how"
  if [ -n "${VORN_SKIP_NOTE:-}" ]; then echo "$missing is missing" > "$VORN_SKIP_NOTE"; fi
  exit 0
}

# require_packages STAGE PACKAGE...: installs them, or the stage cannot run.
require_packages() {
  local stage=$1
  shift
  install_packages "$@" || cannot_run "$stage" "one of the Debian packages $*" \
    "Install them with: sudo apt-get install $*"
}
