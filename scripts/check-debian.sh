#!/usr/bin/env bash
# Builds the Debian packages from a copy of the tree (dpkg-buildpackage
# writes beside the source), checks them with lintian (no error, and no
# warning that debian/ does not name with a reason), installs them on this
# machine, builds the consumer project against the installed -dev packages
# with CMake and with pkg-config, runs it and the installed tool, and
# removes the packages again.
# The unit tests are not run inside the package build (DEB_BUILD_OPTIONS
# nocheck): run-tests.sh has run them on the same sources.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
bash scripts/install-deps.sh --deb

work=$(mktemp -d)
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
apt_get() { $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"; }
installed=()
cleanup() {
    if [[ ${#installed[@]} -gt 0 ]]; then
        apt_get purge "${installed[@]}" >/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

quiet() {
    if ! "$@" >"$work/step.log" 2>&1; then
        cat "$work/step.log" >&2
        echo "failed: $*" >&2
        exit 1
    fi
}

echo "== dpkg-buildpackage"
mkdir -p "$work/src"
# The tree as git sees it, uncommitted changes included; build folders stay out.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$work/src"
else
    tar --exclude='./build*' --exclude='./obj-*' -cf - . | tar -xf - -C "$work/src"
fi
(cd "$work/src" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" quiet dpkg-buildpackage -us -uc -b)
changes=$(compgen -G "$work/*.changes")
ls "$work"/*.deb | sed "s|^$work/|  |"

echo "== lintian"
# Overridden tags do not count (debian/*.lintian-overrides give the reasons).
lintian_root=()
[[ $(id -u) -eq 0 ]] && lintian_root=(--allow-root)
lintian "${lintian_root[@]}" --fail-on error,warning "$changes"

echo "== install"
mapfile -t debs < <(ls "$work"/*.deb | grep -v -- '-dbgsym_')
for deb in "${debs[@]}"; do
    installed+=("$(dpkg-deb -f "$deb" Package)")
done
apt_get install --no-install-recommends "${debs[@]}" >/dev/null

for major in 5 6; do
    echo "== consumer with find_package(Zanth$major) from libzanth$major-dev"
    quiet cmake -S tests/consumer -B "$work/consumer$major" -G Ninja -DZANTH_PACKAGE="Zanth$major"
    quiet cmake --build "$work/consumer$major"
    LC_ALL=C.UTF-8 "$work/consumer$major/consumer"
    LC_ALL=de_DE.UTF-8 "$work/consumer$major/consumer" --german

    echo "== consumer with pkg-config zanth$major"
    # shellcheck disable=SC2046
    quiet c++ -std=c++17 -fPIC tests/consumer/main.cpp -o "$work/consumer-pc$major" \
        $(pkg-config --cflags --libs "zanth$major")
    LC_ALL=C.UTF-8 "$work/consumer-pc$major"
done

echo "== installed zanth"
/usr/bin/zanth --version
[[ "$(printf 'aGVsbG8=\n' | /usr/bin/zanth decode --codec base64)" == hello ]]
echo "debian: ok"
