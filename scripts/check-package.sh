#!/usr/bin/env bash
# Installs Zanth into a temporary prefix and checks that the package is
# complete and usable: files in place, a consumer project built with
# find_package(Zanth5) and with pkg-config, the installed zanth tool end to
# end, with the installed catalogues.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/prefix"

# Runs a step quietly, but shows its whole output if it fails: the build
# tool prints compiler errors on standard output.
quiet() {
    if ! "$@" >"$work/step.log" 2>&1; then
        cat "$work/step.log" >&2
        echo "failed: $*" >&2
        exit 1
    fi
}

echo "== build and install into $prefix"
# The catalogue location is fixed at build time, so build for this prefix.
quiet cmake -S . -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DZANTH_BUILD_EXAMPLES=OFF
# Only what gets installed, and the tool's end-to-end test.
quiet cmake --build "$work/build" -j "$jobs" --target Zanth zanth catalogues zanthtooltest
quiet cmake --install "$work/build"

echo "== package contents"
missing=0
expect() {
    local found
    found=$(cd "$prefix" && compgen -G "$1" || true)
    if [[ -z "$found" ]]; then
        echo "missing: $1"
        missing=1
    else
        echo "$found" | sed 's/^/  /'
    fi
}
expect "lib*/libZanth5.so.5*"
expect "lib*/libZanth5.so"
expect "include/Zanth5/zanth_export.h"
expect "include/Zanth5/zanthcodecs.h"
expect "include/Zanth5/zanthencodedwords.h"
expect "include/Zanth5/velcharsets.h"
expect "include/Zanth5/velemailaddress.h"
expect "include/Zanth5/velencodingprober.h"
expect "lib*/cmake/Zanth5/Zanth5Config.cmake"
expect "lib*/cmake/Zanth5/Zanth5ConfigVersion.cmake"
expect "lib*/cmake/Zanth5/Zanth5Targets.cmake"
expect "lib*/pkgconfig/zanth5.pc"
expect "share/locale/de/LC_MESSAGES/zanth5_qt.qm"
expect "share/locale/fr/LC_MESSAGES/zanth5_qt.qm"
expect "bin/zanth"
[[ $missing -eq 0 ]] || { echo "package incomplete" >&2; exit 1; }

libdir=$(dirname "$(cd "$prefix" && compgen -G "lib*/libZanth5.so" | head -1)")

echo "== consumer with find_package(Zanth5)"
quiet cmake -S tests/consumer -B "$work/consumer" -G Ninja -DCMAKE_PREFIX_PATH="$prefix"
quiet cmake --build "$work/consumer"
LD_LIBRARY_PATH="$prefix/$libdir" LC_ALL=C.UTF-8 "$work/consumer/consumer"
LD_LIBRARY_PATH="$prefix/$libdir" LC_ALL=de_DE.UTF-8 "$work/consumer/consumer" --german

echo "== consumer with pkg-config"
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
# shellcheck disable=SC2046
c++ -std=c++17 -fPIC tests/consumer/main.cpp -o "$work/consumer-pc" $(pkg-config --cflags --libs zanth5)
LD_LIBRARY_PATH="$prefix/$libdir" LC_ALL=C.UTF-8 "$work/consumer-pc"

echo "== installed zanth tool"
"$prefix/bin/zanth" --version
ZANTH_TOOL="$prefix/bin/zanth" ZANTH_TOOL_HAS_CATALOGUES=1 "$work/build/autotests/apps/zanthtooltest"

echo "package: ok"
