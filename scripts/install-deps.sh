#!/usr/bin/env bash
# Installs the Debian packages needed to build and test Zanth, if missing.
#   install-deps.sh            build + unit tests
#   install-deps.sh --all      also sanitizers, fuzzers, benchmarks, format check
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qtbase5-dev qttools5-dev qttools5-dev-tools)
if [[ "${1:-}" == "--all" ]]; then
    packages+=(clang libclang-rt-14-dev clang-format libbenchmark-dev libgmime-3.0-dev
               libmodpbase64-dev libicu-dev python3 doxygen)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
