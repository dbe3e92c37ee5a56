#!/usr/bin/env bash
# Rebuilds the library for both Qt majors as run-tests.sh does and replaces
# the committed ABI baselines (abi/Zanth5.abi, abi/Zanth6.abi) with them.
# Run at a release, after the last change to the public API; commit the
# result with the version bump.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
for major in 5 6; do
    dir=build
    [[ "$major" == 5 ]] || dir="build-qt$major"
    ZANTH_QT_MAJOR=$major bash scripts/install-deps.sh
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZANTH_QT_MAJOR="$major" >/dev/null
    cmake --build "$dir" -j "$jobs" --target Zanth
    bash scripts/check-abi.sh --write "$dir"
done
