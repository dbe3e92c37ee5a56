#!/usr/bin/env bash
# Installs both packages, Zanth5 (Qt 5) and Zanth6 (Qt 6), into one temporary
# prefix and checks that each is complete and usable beside the other: files
# in place and no file installed by both, a consumer project built with
# find_package(Zanth5), with find_package(Zanth6) and with each pkg-config
# file, the installed zanth and zanth6 tools end to end, with the installed
# catalogues.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
majors=(5 6)
for major in "${majors[@]}"; do
    ZANTH_QT_MAJOR=$major bash scripts/install-deps.sh
done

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

tool_name() { [[ "$1" == 5 ]] && echo zanth || echo "zanth$1"; }

for major in "${majors[@]}"; do
    echo "== build Zanth$major and install into $prefix"
    # The catalogue location is fixed at build time, so build for this prefix.
    quiet cmake -S . -B "$work/build$major" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DZANTH_QT_MAJOR="$major" -DZANTH_BUILD_EXAMPLES=OFF
    # Only what gets installed, and the tool's end-to-end test.
    quiet cmake --build "$work/build$major" -j "$jobs" --target Zanth zanth catalogues zanthtooltest
    quiet cmake --install "$work/build$major"
done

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
for major in "${majors[@]}"; do
    expect "lib*/libZanth$major.so.1*"
    expect "lib*/libZanth$major.so"
    for header in zanth_export.h zanth_version.h zanthcodecs.h zanthencodedwords.h zanthparameters.h velcharsets.h velemailaddress.h velencodingprober.h; do
        expect "include/Zanth$major/$header"
    done
    expect "lib*/cmake/Zanth$major/Zanth${major}Config.cmake"
    expect "lib*/cmake/Zanth$major/Zanth${major}ConfigVersion.cmake"
    expect "lib*/cmake/Zanth$major/Zanth${major}Targets.cmake"
    expect "lib*/pkgconfig/zanth$major.pc"
    expect "share/locale/de/LC_MESSAGES/zanth${major}_qt.qm"
    expect "share/locale/fr/LC_MESSAGES/zanth${major}_qt.qm"
    expect "bin/$(tool_name "$major")"
done
[[ $missing -eq 0 ]] || { echo "package incomplete" >&2; exit 1; }

# Side by side: neither package may install a file of the other's.
shared=$(comm -12 <(sort "$work/build5/install_manifest.txt") <(sort "$work/build6/install_manifest.txt"))
if [[ -n "$shared" ]]; then
    echo "installed by both packages:" >&2
    echo "$shared" >&2
    exit 1
fi

libdir=$(dirname "$(cd "$prefix" && compgen -G "lib*/libZanth5.so" | head -1)")
export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
for major in "${majors[@]}"; do
    echo "== consumer with find_package(Zanth$major)"
    quiet cmake -S tests/consumer -B "$work/consumer$major" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
        -DZANTH_PACKAGE="Zanth$major"
    quiet cmake --build "$work/consumer$major"
    LD_LIBRARY_PATH="$prefix/$libdir" LC_ALL=C.UTF-8 "$work/consumer$major/consumer"
    LD_LIBRARY_PATH="$prefix/$libdir" LC_ALL=de_DE.UTF-8 "$work/consumer$major/consumer" --german

    echo "== consumer with pkg-config zanth$major"
    # shellcheck disable=SC2046
    quiet c++ -std=c++17 -fPIC tests/consumer/main.cpp -o "$work/consumer-pc$major" \
        $(pkg-config --cflags --libs "zanth$major")
    LD_LIBRARY_PATH="$prefix/$libdir" LC_ALL=C.UTF-8 "$work/consumer-pc$major"

    tool="$prefix/bin/$(tool_name "$major")"
    echo "== installed $(basename "$tool") tool"
    "$tool" --version
    ZANTH_TOOL="$tool" ZANTH_TOOL_HAS_CATALOGUES=1 "$work/build$major/autotests/apps/zanthtooltest"
done

echo "package: ok"
