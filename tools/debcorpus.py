"""The Debian packages that the statistics generators learn from, pinned to
the versions their tables were made from, and how they are fetched: with
`apt-get download package=version` into <folder>/_debs and unpacked with
`dpkg -x` into <folder>/<package> (a folder that already exists is used as
it is; nothing is installed)."""

import os
import subprocess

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


def fetch(workdir, package):
    """The folder of the unpacked package, fetched at its pinned version
    when missing."""
    target = os.path.join(workdir, package)
    if os.path.isdir(target):
        return target
    version = PACKAGE_VERSIONS[package]
    debs = os.path.join(workdir, "_debs")
    os.makedirs(debs, exist_ok=True)
    deb = os.path.join(debs, "%s_%s_all.deb" % (package, version.replace(":", "%3a")))
    if not os.path.exists(deb):
        subprocess.run(["apt-get", "download", "%s=%s" % (package, version)], cwd=debs, check=True,
                       stdout=subprocess.DEVNULL)
    unpacking = target + ".part"
    os.makedirs(unpacking, exist_ok=True)
    if package == "mediawiki":
        # Only the message catalogues are needed.
        tar = subprocess.Popen(["dpkg-deb", "--fsys-tarfile", deb], stdout=subprocess.PIPE)
        subprocess.run(["tar", "-x", "-C", unpacking, "--wildcards", "*/i18n/*"], stdin=tar.stdout, check=True)
        tar.wait()
    else:
        subprocess.run(["dpkg", "-x", deb, unpacking], check=True)
    os.rename(unpacking, target)
    return target
