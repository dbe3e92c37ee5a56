#!/usr/bin/env bash
# Builds Zanth and runs the zanth tool on the bundled sample files in
# examples/samples/ (texts in several languages and encodings, header values
# and addresses). ZANTH_QT_MAJOR=6 runs the Qt 6 build (build-qt6/, zanth6).
set -euo pipefail
cd "$(dirname "$0")/.."
export ZANTH_QT_MAJOR="${ZANTH_QT_MAJOR:-5}"
bash scripts/install-deps.sh
if [[ "$ZANTH_QT_MAJOR" == 5 ]]; then
    dir=build zanth=./build/apps/zanth/zanth
else
    dir="build-qt$ZANTH_QT_MAJOR" zanth="./build-qt$ZANTH_QT_MAJOR/apps/zanth/zanth$ZANTH_QT_MAJOR"
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTH_QT_MAJOR="$ZANTH_QT_MAJOR" >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}" --target zanth >/dev/null

samples=examples/samples

# show [<file] ARGS...: prints the command line, then runs it.
show() {
    local input=/dev/null
    if [[ "$1" == "<"* ]]; then
        input="${1#<}"
        shift
        echo "\$ zanth $* < $input"
    else
        local shown="" a
        for a in "$@"; do
            [[ "$a" =~ [^A-Za-z0-9_./=@:-] ]] && a="'$a'"
            shown+=" $a"
        done
        echo "\$ zanth${shown}"
    fi
    "$zanth" "$@" <"$input" || echo "(exit status $?)"
    echo
}

echo "\$ zanth detect $samples/*-*.txt"
"$zanth" detect "$samples"/*-*.txt || echo "(exit status $?)"
echo
# convert: the charset detected (reported on standard error) or named.
show convert "$samples/russian-koi8-r.txt"
show convert "$samples/japanese-shift_jis.txt"
for sample in czech-iso-8859-2 thai-tis-620; do
    show convert "$samples/$sample.txt"
    show convert --from "${sample#*-}" "$samples/$sample.txt"
done
show convert --min-confidence 0.9 "$samples/german-iso-8859-1.txt"
show "<$samples/headers.txt" decode-header
show "<$samples/addresses.txt" address normalize
show "<$samples/addresses.txt" address validate
show entities 'Caf&eacute; cr&egrave;me &amp; cr&#234;pes &euro;5'
show encode-header --charset ISO-8859-1 'Grüße aus Köln'
