#!/usr/bin/env bash
# Installs the Debian packages needed to build and test Zanth, if missing.
#   install-deps.sh            build + unit tests, for Qt ${ZANTH_QT_MAJOR:-5}
#   install-deps.sh --all      both Qt majors, sanitizers, fuzzers, benchmarks, format check,
#                              the export and ABI checks and the Debian packages
#   install-deps.sh --abi      the ABI tools only
#   install-deps.sh --deb      what building and checking the Debian packages needs
#   install-deps.sh --generators  what the table and fixture generators in tools/ need
set -euo pipefail

qt5=(qtbase5-dev qttools5-dev qttools5-dev-tools)
qt6=(qt6-base-dev qt6-5compat-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools)
abi=(abigail-tools clang python3)
deb=(debhelper dpkg-dev lintian)
packages=(g++ cmake ninja-build pkg-config)
if [[ "${1:-}" == "--all" ]]; then
    packages+=("${qt5[@]}" "${qt6[@]}" "${abi[@]}" "${deb[@]}")
    packages+=(clang libclang-rt-14-dev clang-format libbenchmark-dev libgmime-3.0-dev
               libmodpbase64-dev libicu-dev python3 doxygen)
    # npm fetches the source of a benchmark peer (benchmarks/peers/fetch-ced.sh).
    command -v npm >/dev/null || packages+=(npm)
elif [[ "${1:-}" == "--generators" ]]; then
    # Man-page corpus (groff), entity table (the HTML 4.01 entity sets),
    # header and codec fixtures (GMime, gcc, the built library), the
    # corpus fetcher (apt-get download, dpkg-deb).
    packages+=("${qt5[@]}" python3 gcc groff-base w3c-sgml-lib libgmime-3.0-dev dpkg-dev)
elif [[ "${1:-}" == "--abi" ]]; then
    packages+=("${abi[@]}")
elif [[ "${1:-}" == "--deb" ]]; then
    packages+=("${qt5[@]}" "${qt6[@]}" "${deb[@]}")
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
# Another apt run (a CI neighbour, unattended upgrades) may hold the lock:
# wait for it instead of failing.
lock=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${lock[@]}" update -qq
$sudo apt-get "${lock[@]}" install -y -qq --no-install-recommends "${missing[@]}"
