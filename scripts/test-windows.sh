#!/usr/bin/env bash
# The Windows stage of the tests: cross-builds the programs, their tests and packages for
# Windows (scripts/build-windows.sh) and runs, under Wine in a prefix of the build folder's own,
# every test of that build (ctest) and the checks of the two packages.
#
#   scripts/test-windows.sh QT_DIR        (QT_DIR: a Qt 6 for MinGW-w64, folder or .tar.xz)
#
# The build folder is build-windows, or $WINDOWS_BUILD_DIR.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -ne 1 ]]; then
  sed -n '2,8s/^# \{0,1\}//p' "$0" >&2
  exit 2
fi
build_dir=${WINDOWS_BUILD_DIR:-"$root/build-windows"}
started=$(date +%s)

"$root/scripts/build-windows.sh" "$1" "$build_dir"
# The Linux tumanika-calc, whose handbook the Windows one's must equal: the Linux build's
# (build/, or $BUILD_DIR), or else one built for this alone.
linux_calc=${BUILD_DIR:-"$root/build"}/cli/tumanika-calc
if [[ ! -x $linux_calc ]]; then
  linux_dir="$build_dir/linux-tool"
  cmake -S "$root" -B "$linux_dir" -G Ninja -DBUILD_TESTING=OFF > "$linux_dir.log" 2>&1 &&
    cmake --build "$linux_dir" --parallel "$(nproc)" --target tumanika-calc >> "$linux_dir.log" 2>&1 ||
    { cat "$linux_dir.log" >&2; exit 1; }
  linux_calc="$linux_dir/cli/tumanika-calc"
fi
export TUMANIKA_LINUX_CALC=$linux_calc
built=$(date +%s)

# One Wine server serves every test and ends with the stage; it is started first, since one
# that a program started already would refuse to be made persistent. The Wine prefix is set up
# once, before any test: its first start takes seconds and prints notes that no test expects.
export WINEPREFIX="$build_dir/wine-prefix"
export WINEDEBUG=-all
wineserver=/usr/lib/wine/wineserver64
[[ -x $wineserver ]] || wineserver=$(command -v wineserver)
"$wineserver" --kill 2>/dev/null || true
mkdir -p "$WINEPREFIX"
"$wineserver" --persistent
trap '"$wineserver" --kill 2>/dev/null || true' EXIT
"$build_dir/wine-run" wineboot --init > /dev/null 2>&1 || true

ctest --test-dir "$build_dir" --output-on-failure --timeout 300 --parallel "$(nproc)"
bash "$root/tests/windows/packages_test.sh" "$build_dir"

finished=$(date +%s)
echo "Windows stage: build $((built - started)) s, tests $((finished - built)) s"
