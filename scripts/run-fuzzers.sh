#!/usr/bin/env bash
# Runs every fuzz target in DIR over its seed corpus (fuzz/corpus/<name>/),
# then fuzzes it for SECONDS; with 0 SECONDS only the seeds are run. Fails on
# the first crash or sanitizer report, and when DIR or a target's seeds are
# missing: a target that runs on nothing proves nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"
seconds="${2:-10}"
[[ -d "$dir" ]] || { echo "no fuzzers in $dir" >&2; exit 1; }

# Inputs longer than libFuzzer's default of 4 KiB, for targets whose real
# input (header values, address lists) reaches well past it. One row per target.
declare -A maxLength=(
    [encodedwords_fuzzer]=65536
    [parameters_fuzzer]=65536
    [fuzz_address_extract]=65536
    [fuzz_address_lexer_equivalence]=65536
    [fuzz_address_normalize]=65536
    [fuzz_address_split]=65536
    [fuzz_address_validate]=65536
)

status=0
for bin in "$dir"/*; do
    [[ -x "$bin" && -f "$bin" ]] || continue
    name=$(basename "$bin")
    work=$(mktemp -d)
    seeds="fuzz/corpus/$name"
    if [[ ! -d "$seeds" ]]; then
        echo "FAILED: $name has no seeds in $seeds"
        status=1
        continue
    fi
    args=("$work" "$seeds")
    [[ -n "${maxLength[$name]:-}" ]] && args=("-max_len=${maxLength[$name]}" "${args[@]}")
    if [[ "$seconds" == 0 ]]; then
        echo "== $name on its seeds"
        limit=(-runs=0)
    else
        echo "== fuzzing $name for ${seconds}s"
        limit=(-max_total_time="$seconds")
    fi
    if ! "$bin" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
            -artifact_prefix="$work/" "${args[@]}" >"$work/log" 2>&1; then
        tail -n 60 "$work/log"
        echo "FAILED: $name"
        status=1
    fi
    rm -rf "$work"
done
exit $status
