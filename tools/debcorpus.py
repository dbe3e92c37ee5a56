# SPDX-License-Identifier: LGPL-2.0-or-later
"""The Debian packages that the statistics generators learn from, pinned to
the versions their tables were made from, and how they are fetched: with
`apt-get download package=version` into <folder>/_debs and unpacked with
`dpkg -x` into <folder>/<package>; nothing is installed.

A pin that the archive no longer carries (a security update superseded by
the next one) falls back to the version the archive has now, with a loud
warning: the tables made from it may differ. The version actually used is
written to <folder>/<package>/.version and replaces the pin in
PACKAGE_VERSIONS, so that generated headers name it. A cached folder is used
only when it holds the version this run would fetch; a folder of another
version is refused (delete it to fetch again)."""

import glob
import os
import subprocess
import sys

LIBREOFFICE = "4:7.4.7-1+deb12u14"
MANPAGES_L10N = "4.18.1-1"

PACKAGE_VERSIONS = {
    "fortunes-ru": "1.52-3.1",
    "mediawiki": "1:1.39.17-1+deb12u2",
    "manpages-ja": "0.5.0.0.20221215+dfsg-1",
    "manpages-zh": "1.6.4.0-1",
    "manpages-uk": MANPAGES_L10N,
    "manpages-vi": MANPAGES_L10N,
}
for _lang in ["de", "el", "es", "fr", "it", "ja", "ko", "pt", "ru", "zh-cn", "zh-tw",
              "cs", "et", "hu", "pl", "sl", "tr", "vi"]:
    PACKAGE_VERSIONS["libreoffice-help-" + _lang] = LIBREOFFICE
for _lang in ["ar", "bg", "fa", "he", "hr", "lt", "lv", "ro", "sk", "th", "uk", "vi"]:
    PACKAGE_VERSIONS["libreoffice-l10n-" + _lang] = LIBREOFFICE

# The pins as written above; PACKAGE_VERSIONS holds the versions used.
PINNED_VERSIONS = dict(PACKAGE_VERSIONS)

VERSION_STAMP = ".version"


def warn(message):
    bar = "!" * 78
    sys.stderr.write("%s\nWARNING: %s\n%s\n" % (bar, message, bar))


def deb_name(package, version):
    return "%s_%s_all.deb" % (package, version.replace(":", "%3a"))


def archive_version(package):
    """The version the archive offers now (apt-cache's candidate), or None."""
    out = subprocess.run(["apt-cache", "policy", package], capture_output=True, text=True).stdout
    for line in out.splitlines():
        line = line.strip()
        if line.startswith("Candidate:"):
            candidate = line.split(":", 1)[1].strip()
            return None if candidate == "(none)" else candidate
    return None


def archive_has(package, version):
    out = subprocess.run(["apt-cache", "madison", package], capture_output=True, text=True).stdout
    return any(len(cols) > 1 and cols[1].strip() == version for cols in (ln.split("|") for ln in out.splitlines()))


def wanted_version(debs, package):
    """The pinned version, or, when the archive no longer has it and it is
    not already downloaded, the archive's current one (with a warning)."""
    pinned = PINNED_VERSIONS[package]
    if os.path.exists(os.path.join(debs, deb_name(package, pinned))) or archive_has(package, pinned):
        return pinned
    current = archive_version(package)
    if current is None:
        sys.exit("debcorpus: %s %s is not in the archive, and no other version is either" % (package, pinned))
    warn("%s %s, the pinned version, is no longer in the archive; using %s instead. Tables made from it "
         "may differ from the committed ones: pin the new version in tools/debcorpus.py once they are checked."
         % (package, pinned, current))
    return current


def read_stamp(target):
    try:
        with open(os.path.join(target, VERSION_STAMP)) as f:
            return f.read().strip()
    except FileNotFoundError:
        return None


def fetch_versioned(workdir, package):
    """The folder of the unpacked package and the version it holds, fetched
    when missing."""
    target = os.path.join(workdir, package)
    debs = os.path.join(workdir, "_debs")
    pinned = PINNED_VERSIONS[package]
    if os.path.isdir(target):
        held = read_stamp(target)
        if held is None:
            # Folders unpacked before the stamp existed: only where the
            # pinned package they came from lies beside them.
            if not os.path.exists(os.path.join(debs, deb_name(package, pinned))):
                sys.exit("debcorpus: %s has no version stamp and %s is not in %s; delete the folder to fetch "
                         "%s again" % (target, deb_name(package, pinned), debs, pinned))
            held = pinned
        elif held != pinned and held != wanted_version(debs, package):
            sys.exit("debcorpus: %s holds %s %s, not the pinned %s; delete the folder to fetch it again"
                     % (target, package, held, pinned))
        if held != pinned:
            warn("%s: using %s %s from the cache in place of the pinned %s" % (target, package, held, pinned))
        PACKAGE_VERSIONS[package] = held
        return target, held

    version = wanted_version(debs, package)
    os.makedirs(debs, exist_ok=True)
    deb = os.path.join(debs, deb_name(package, version))
    if not os.path.exists(deb):
        subprocess.run(["apt-get", "download", "%s=%s" % (package, version)], cwd=debs, check=True,
                       stdout=subprocess.DEVNULL)
        if not os.path.exists(deb):
            found = glob.glob(os.path.join(debs, "%s_%s_*.deb" % (package, version.replace(":", "%3a"))))
            if not found:
                sys.exit("debcorpus: apt-get download left no package file for %s %s" % (package, version))
            deb = found[0]
    unpacking = target + ".part"
    os.makedirs(unpacking, exist_ok=True)
    if package == "mediawiki":
        # Only the message catalogues are needed.
        tar = subprocess.Popen(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE)
        subprocess.run(["tar", "-x", "-C", unpacking, "--wildcards", "*/i18n/*"], stdin=tar.stdout, check=True)
        tar.wait()
    else:
        subprocess.run(["dpkg", "-x", deb, unpacking], check=True)
    with open(os.path.join(unpacking, VERSION_STAMP), "w") as f:
        f.write(version + "\n")
    os.rename(unpacking, target)
    PACKAGE_VERSIONS[package] = version
    return target, version


def fetch(workdir, package):
    """The folder of the unpacked package (see fetch_versioned())."""
    return fetch_versioned(workdir, package)[0]
