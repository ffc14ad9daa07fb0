#!/usr/bin/env bash
# Cross-builds Tumanika for 64-bit Windows on Debian with MinGW-w64: both programs, the tests
# that run under Wine, and the two packages, which land at the top of the build folder:
#
#   scripts/build-windows.sh QT_DIR [BUILD_DIR]
#
#   QT_DIR     a Qt 6 (6.4 or later) built for x86-64 Windows with MinGW-w64: the folder that
#              holds bin/Qt6Core.dll and lib/cmake/Qt6; a .tar.xz of such a folder is unpacked
#              into the build folder first
#   BUILD_DIR  the build folder (build-windows/ by default)
#
# Writes tumanika-<version>-win64.zip (the portable copy) and tumanika-<version>-win64.exe (the
# installer). Installs the cross compiler, Wine, NSIS and the host's Qt tools when missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

if [[ $# -lt 1 || $# -gt 2 || $1 == -h || $1 == --help ]]; then
  sed -n '2,14s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
qt_given=$1
build_dir=${2:-"$root/build-windows"}
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)

"$root/scripts/install-packages.sh" \
  cmake ninja-build qt6-base-dev qt6-base-dev-tools libgtest-dev \
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 nsis zip xz-utils \
  mingw-w64-common python3-markdown icoutils poppler-utils

# An archive of the Qt is unpacked once into the build folder.
if [[ -f $qt_given ]]; then
  unpacked="$build_dir/qt-mingw"
  stamp="$unpacked/.unpacked-from"
  if [[ ! -f $stamp || $(cat "$stamp") != "$(stat -c '%n %s %Y' "$qt_given")" ]]; then
    echo "Unpacking $qt_given into $unpacked"
    rm -rf "$unpacked"
    mkdir -p "$unpacked"
    tar -xf "$qt_given" -C "$unpacked"
    stat -c '%n %s %Y' "$qt_given" > "$stamp"
  fi
  qt_config=$(find "$unpacked" -maxdepth 5 -path '*/lib/cmake/Qt6/Qt6Config.cmake' | head -n 1)
  [[ -n $qt_config ]] || { echo "no Qt 6 in $qt_given" >&2; exit 1; }
  qt_dir=$(cd "$(dirname "$qt_config")/../../.." && pwd)
else
  qt_dir=$(cd "$qt_given" && pwd)
fi
if [[ ! -f $qt_dir/lib/cmake/Qt6/Qt6Config.cmake || ! -f $qt_dir/bin/Qt6Core.dll ]]; then
  echo "$qt_given holds no Qt 6 for Windows (lib/cmake/Qt6, bin/Qt6Core.dll)" >&2
  exit 1
fi

cmake -S "$root" -B "$build_dir" -G Ninja \
  --toolchain "$root/cmake/mingw-w64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$qt_dir" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DTUMANIKA_BUILD_BENCHMARKS=OFF
cmake --build "$build_dir" --parallel "$(nproc)"

# The packages, from the install rules (cmake/WindowsPackage.cmake).
(cd "$build_dir" && cpack -G "ZIP;NSIS" -B "$build_dir/packages" > "$build_dir/cpack.log") || {
  cat "$build_dir/cpack.log" >&2
  exit 1
}
for package in "$build_dir"/packages/tumanika-*-win64.{zip,exe}; do
  cp "$package" "$build_dir/"
  echo "package: $build_dir/$(basename "$package") ($(stat -c %s "$package") bytes)"
done
