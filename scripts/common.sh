# Shared by the run and test scripts: paths and the two builds.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${TAVOLIN_BUILD_DIR:-$ROOT/build}"
JOBS="${JOBS:-$(nproc)}"

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS"
}

# build_windows_in DIR [cmake options...]: a Release build of Tavolin.exe.
build_windows_in() {
  local dir="$1"; shift
  configure_and_build "$dir" -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release "$@"
}

build_windows() {
  build_windows_in "$BUILD/win" "$@"
}
