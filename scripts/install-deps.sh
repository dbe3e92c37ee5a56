#!/usr/bin/env bash
# Installs the Debian packages needed to build and test Zanth, if missing.
#   install-deps.sh            build + unit tests, for Qt ${ZANTH_QT_MAJOR:-5}
#   install-deps.sh --all      both Qt majors, sanitizers, fuzzers, benchmarks, format check
set -euo pipefail

qt5=(qtbase5-dev qttools5-dev qttools5-dev-tools)
qt6=(qt6-base-dev qt6-5compat-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools)
packages=(g++ cmake ninja-build pkg-config)
if [[ "${1:-}" == "--all" ]]; then
    packages+=("${qt5[@]}" "${qt6[@]}")
    packages+=(clang libclang-rt-14-dev clang-format libbenchmark-dev libgmime-3.0-dev
               libmodpbase64-dev libicu-dev python3 doxygen)
    # npm fetches the source of a benchmark peer (benchmarks/peers/fetch-ced.sh).
    command -v npm >/dev/null || packages+=(npm)
elif [[ "${ZANTH_QT_MAJOR:-5}" == 6 ]]; then
    packages+=("${qt6[@]}")
else
    packages+=("${qt5[@]}")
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
