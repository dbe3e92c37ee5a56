#!/usr/bin/env bash
# Writes the symbols files of the Debian library packages
# (debian/libzanth5-1.symbols, debian/libzanth6-1.symbols) from libraries
# built by run-tests.sh, in the demangled C++ form, which stays the same
# when the compiler mangles a name differently. Symbols already listed keep
# the version that added them; new ones get the version in debian/changelog.
#   update-debian-symbols.sh [QT5_BUILD_DIR [QT6_BUILD_DIR]]   (default build/, build-qt6/)
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(dpkg-parsechangelog -S Version)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dirs=("${1:-build}" "${2:-build-qt6}")
for i in 0 1; do
    major=$((i + 5))
    package=$(sed -n "s/^Package: \(libzanth$major-[0-9]*\)$/\1/p" debian/control)
    # The file of this version: an older build may have left others beside it.
    library="${dirs[$i]}/src/libZanth$major.so.${version%%-*}"
    [[ -f "$library" ]] || { echo "no $library: build it first" >&2; exit 1; }
    symbols="debian/$package.symbols"
    input=()
    [[ -f "$symbols" ]] && input=(-I"$symbols")
    dpkg-gensymbols -q -p"$package" -P"$work/none" -v"$version" -e"$library" "${input[@]}" -O"$work/raw" || true
    {
        head -1 "$work/raw"
        echo "* Build-Depends-Package: libzanth$major-dev"
        {
            grep '^ (c++)' "$work/raw" || true
            # New symbols come mangled; demangled they match however the
            # compiler mangles them.
            grep '^ _Z' "$work/raw" | while read -r name ver; do
                echo " (c++)\"$(echo "${name%@Base}" | c++filt)@Base\" $ver"
            done
        } | LC_ALL=C sort -u
    } >"$symbols"
    echo "symbols: $symbols, $(grep -c '^ ' "$symbols") symbols"
done
