#!/usr/bin/env bash
# Compares the shared library in a build tree with the committed ABI baseline
# of its Qt major (abi/Zanth5.abi, abi/Zanth6.abi) and fails on any change
# but added functions and variables: a removed or changed symbol, a changed
# class layout or virtual table breaks programs built against the baseline.
#   check-abi.sh [BUILD_DIR]            (default build/)
#   check-abi.sh --write BUILD_DIR      replace the baseline (see
#                                       scripts/update-abi-baseline.sh)
# Only the types of the installed headers count; the build needs debug
# information (the RelWithDebInfo build of run-tests.sh has it).
set -euo pipefail
cd "$(dirname "$0")/.."
write=0
if [[ "${1:-}" == "--write" ]]; then
    write=1
    shift
fi
build="${1:-build}"
bash scripts/install-deps.sh --abi

source scripts/installed-library.sh
baseline="abi/Zanth$major.abi"

if [[ $write -eq 1 ]]; then
    # No paths of this machine in the file, so that it compares anywhere.
    abidw --headers-dir "$headers" --drop-private-types --no-corpus-path --no-comp-dir-path --no-show-locs \
        --out-file "$work/baseline" "$library"
    # Source files relative to the tree, wherever it was checked out.
    sed "s|path='$PWD/|path='|" "$work/baseline" >"$baseline"
    echo "abi: wrote $baseline from $(basename "$library")"
    exit 0
fi

# abidiff counts a virtual function appended to a class as harmless, but it
# breaks every subclass a program defines: harmless changes are listed too,
# and any removed or changed entity fails. Added ones are not listed.
status=0
abidiff --no-added-syms --harmless --headers-dir2 "$headers" --drop-private-types "$baseline" "$library" \
    >"$work/report" || status=$?
changed=$(grep -E "changes summary: " "$work/report" | grep -cvE "summary: 0 Removed(, 0 Changed)?[,( ]" || true)
if [[ $status -ne 0 || $changed -ne 0 ]]; then
    cat "$work/report" >&2
    echo "abi: $(basename "$library") is not compatible with $baseline (abidiff status $status);" \
        "see the release recipe in docs/HACKING.md" >&2
    exit 1
fi
echo "abi: $(basename "$library") compatible with $baseline"
