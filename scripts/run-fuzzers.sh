#!/usr/bin/env bash
# Runs every fuzz target in DIR over its seed corpus (fuzz/corpus/<name>/),
# then fuzzes it for SECONDS. Fails on the first crash or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$1"
seconds="${2:-10}"
[[ -d "$dir" ]] || { echo "no fuzzers in $dir"; exit 0; }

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
    args=("$work")
    [[ -n "${maxLength[$name]:-}" ]] && args=("-max_len=${maxLength[$name]}" "${args[@]}")
    [[ -d "$seeds" ]] && args+=("$seeds")
    echo "== fuzzing $name for ${seconds}s"
    if ! "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
            -artifact_prefix="$work/" "${args[@]}" >"$work/log" 2>&1; then
        tail -n 60 "$work/log"
        echo "FAILED: $name"
        status=1
    fi
    rm -rf "$work"
done
exit $status
