#!/usr/bin/env bash
# Builds Zanth and runs the whole test suite.
#   run-tests.sh              plain build (build/)
#   run-tests.sh --sanitize   clang with AddressSanitizer + UndefinedBehaviorSanitizer,
#                             plus every fuzz target on its seeds and a short run (build-asan/)
#   run-tests.sh --tsan       ThreadSanitizer build, tests labelled "stress" (build-tsan/)
# Environment: ZANTH_WERROR=ON, ZANTH_BENCHMARKS=ON, FUZZ_SECONDS (default 10), JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-plain}"
jobs="${JOBS:-$(nproc)}"
werror="${ZANTH_WERROR:-OFF}"

case "$mode" in
plain)
    bash scripts/install-deps.sh $([[ "${ZANTH_BENCHMARKS:-OFF}" == ON ]] && echo --all)
    dir=build
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTH_WERROR="$werror" \
        -DZANTH_BUILD_BENCHMARKS="${ZANTH_BENCHMARKS:-OFF}"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    ;;
--sanitize)
    bash scripts/install-deps.sh --all
    dir=build-asan
    flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -fsanitize=fuzzer-no-link"
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANTH_WERROR="$werror" \
        -DZANTH_BUILD_FUZZERS=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
    cmake --build "$dir" -j "$jobs"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    bash scripts/run-fuzzers.sh "$dir/fuzzers" "${FUZZ_SECONDS:-10}"
    ;;
--tsan)
    bash scripts/install-deps.sh --all
    dir=build-tsan
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANTH_WERROR="$werror" \
        -DZANTH_BUILD_APPS=OFF -DZANTH_BUILD_EXAMPLES=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
    cmake --build "$dir" -j "$jobs"
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" -L stress --no-tests=ignore
    ;;
*)
    echo "usage: $0 [--sanitize|--tsan]" >&2
    exit 2
    ;;
esac
