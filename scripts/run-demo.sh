#!/usr/bin/env bash
# Builds Zanth and runs it on the bundled sample data in examples/data/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "${JOBS:-$(nproc)}" --target codecdemo >/dev/null
./build/examples/codecdemo examples/data/*
