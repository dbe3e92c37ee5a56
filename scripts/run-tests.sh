#!/usr/bin/env bash
# Builds Zanth and runs the whole test suite.
#   run-tests.sh              plain build (build/)
#   run-tests.sh --sanitize   clang with AddressSanitizer + UndefinedBehaviorSanitizer,
#                             plus every fuzz target on its seeds and a short run (build-asan/)
#   run-tests.sh --fuzz       only the fuzz targets of that build, on their seeds and a short run
#   run-tests.sh --tsan       ThreadSanitizer build, tests labelled "stress" (build-tsan/)
# Environment: ZANTH_QT_MAJOR=5|6 (default 5; Qt 6 builds in build-qt6/, build-qt6-asan/, ...),
# ZANTH_WERROR=ON, ZANTH_BENCHMARKS=ON, FUZZ_SECONDS (default 10; 0 runs the seeds only), JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."

mode="${1:-plain}"
jobs="${JOBS:-$(nproc)}"
werror="${ZANTH_WERROR:-OFF}"
export ZANTH_QT_MAJOR="${ZANTH_QT_MAJOR:-5}"
suffix=""
[[ "$ZANTH_QT_MAJOR" == 5 ]] || suffix="-qt$ZANTH_QT_MAJOR"

# The ASan+UBSan build, shared by --sanitize and --fuzz.
configure_asan() {
    bash scripts/install-deps.sh --all
    dir="build$suffix-asan"
    flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -fsanitize=fuzzer-no-link"
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANTH_WERROR="$werror" \
        -DZANTH_QT_MAJOR="$ZANTH_QT_MAJOR" \
        -DZANTH_BUILD_FUZZERS=ON -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
    export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
}

case "$mode" in
plain)
    bash scripts/install-deps.sh $([[ "${ZANTH_BENCHMARKS:-OFF}" == ON ]] && echo --all)
    dir="build$suffix"
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTH_WERROR="$werror" \
        -DZANTH_QT_MAJOR="$ZANTH_QT_MAJOR" -DZANTH_BUILD_BENCHMARKS="${ZANTH_BENCHMARKS:-OFF}"
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    ;;
--sanitize)
    configure_asan
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs"
    bash scripts/run-fuzzers.sh "$dir/fuzzers" "${FUZZ_SECONDS:-10}"
    ;;
--fuzz)
    configure_asan
    cmake --build "$dir" -j "$jobs" --target fuzzers
    bash scripts/run-fuzzers.sh "$dir/fuzzers" "${FUZZ_SECONDS:-10}"
    ;;
--tsan)
    bash scripts/install-deps.sh --all
    dir="build$suffix-tsan"
    CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZANTH_WERROR="$werror" \
        -DZANTH_QT_MAJOR="$ZANTH_QT_MAJOR" -DZANTH_BUILD_APPS=OFF -DZANTH_BUILD_EXAMPLES=OFF \
        -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
    cmake --build "$dir" -j "$jobs"
    export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" -L stress --no-tests=ignore
    ;;
*)
    echo "usage: $0 [--sanitize|--fuzz|--tsan]" >&2
    exit 2
    ;;
esac
