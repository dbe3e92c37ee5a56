#!/usr/bin/env python3
# SPDX-License-Identifier: LGPL-2.0-or-later
"""Generates the interoperability fixtures of the codec tests.

    python3 tools/make_codec_fixtures.py --build build

Writes autotests/codecs/data/interop/: the sample inputs (*.bin), their
encodings by Python's base64/quopri/binascii modules and by GMime 3 (for our
decoders), and our own base64 and quoted-printable encodings (for our
encoders), each of which has been checked here to decode back to the input
with Python's and GMime's decoders. manifest.txt lists what the test checks.
Needs a built tree (--build, either Qt major) for our encoder, gcc and
libgmime-3.0-dev (scripts/install-deps.sh --generators).
"""

import argparse
import base64
import binascii
import os
import platform
import quopri
import random
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "autotests", "codecs", "data", "interop")
HELPERS = os.path.join(ROOT, "tools", "fixturehelpers")


def sample_inputs():
    rng = random.Random(2047)
    text_lines = [
        "Gr\u00fc\u00dfe aus K\u00f6ln \u2013 \u201equoted-printable\u201c and base64.",
        "From the start of a line, which mail transports like to mangle.",
        ".",
        "-- ",
        "Trailing blanks   ",
        "Trailing tab\t",
        "a = b, 100% sure; under_score and ?=question=? marks",
        "x" * 74,
        "y" * 75,
        "z" * 76,
        "w" * 77,
        "A very long line " * 12,
        "",
        "\u65e5\u672c\u8a9e\u306e\u30c6\u30ad\u30b9\u30c8\u3082\u5c11\u3057\u3002" * 4,
        "last line without a break",
    ]
    text = "\n".join(text_lines).encode("utf-8")
    return {
        "text": text,
        "text-crlf": text.replace(b"\n", b"\r\n") + b"\r\n",
        "binary": bytes(rng.randrange(256) for _ in range(3000)),
        "short": b"Man",
        "empty": b"",
    }


def gmime_version():
    return subprocess.check_output(["pkg-config", "--modversion", "gmime-3.0"], text=True).strip()


def qt_major(build_dir):
    """The Qt major version the build directory was configured for."""
    cache_file = os.path.join(build_dir, "CMakeCache.txt")
    if not os.path.exists(cache_file):
        sys.exit("%s is not a configured build directory" % build_dir)
    with open(cache_file) as cache:
        for line in cache:
            if line.startswith("ZANTH_QT_MAJOR:"):
                return line.strip().split("=", 1)[1]
    sys.exit("%s is not a configured build directory" % build_dir)


def build_helpers(build_dir, tmp):
    gmime = os.path.join(tmp, "gmimecodec")
    cflags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "gmime-3.0"], text=True).split()
    subprocess.check_call(["gcc", "-O1", os.path.join(HELPERS, "gmimecodec.c"), "-o", gmime] + cflags)

    # Only the installed headers: the helper uses the public interface.
    zanth = os.path.join(tmp, "zanthcodec")
    build_dir = os.path.abspath(build_dir)
    major = qt_major(build_dir)
    qt = subprocess.check_output(["pkg-config", "--cflags", "--libs", "Qt%sCore" % major], text=True).split()
    libdir = os.path.join(build_dir, "src")
    subprocess.check_call(
        ["g++", "-std=c++17", "-fPIC", "-O1", os.path.join(HELPERS, "zanthcodec.cpp"), "-o", zanth,
         "-I", os.path.join(ROOT, "src", "include"), "-I", os.path.join(build_dir, "src", "include"),
         "-L", libdir, "-lZanth%s" % major, "-Wl,-rpath," + libdir] + qt)
    return gmime, zanth


def replace_folder(target, files):
    """Writes @p files (name to bytes) into a new folder beside @p target and
    only then swaps it in, so a failed run leaves the old fixtures whole."""
    parent = os.path.dirname(target)
    os.makedirs(parent, exist_ok=True)
    fresh = tempfile.mkdtemp(prefix=".interop-", dir=parent)
    for name, data in files.items():
        with open(os.path.join(fresh, name), "wb") as f:
            f.write(data)
    if os.path.isdir(target):
        old = tempfile.mkdtemp(prefix=".interop-old-", dir=parent)
        os.rename(target, os.path.join(old, "interop"))
        os.rename(fresh, target)
        shutil.rmtree(old)
    else:
        os.rename(fresh, target)


def run(tool, args, data):
    return subprocess.run([tool] + args, input=data, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          check=True).stdout


def uuencode(data, backtick):
    out = b"begin 644 sample.bin\n"
    for i in range(0, len(data), 45):
        out += binascii.b2a_uu(data[i:i + 45], backtick=backtick)
    out += binascii.b2a_uu(b"", backtick=backtick)
    return out + b"end\n"


def lf(data):
    return data.replace(b"\r\n", b"\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True, help="build directory with libZanth5")
    args = parser.parse_args()

    manifest = []
    files = {}

    def emit(name, data):
        files[name] = data
        return name

    with tempfile.TemporaryDirectory() as tmp:
        gmime, zanth = build_helpers(args.build, tmp)
        for name, data in sample_inputs().items():
            src = emit(name + ".bin", data)
            plain = emit(name + ".lf.bin", lf(data)) if lf(data) != data else src

            # Foreign encoders, our decoders.
            manifest.append(("decode", "base64", emit(name + ".python.b64", base64.encodebytes(data)), src))
            manifest.append(("decode", "base64", emit(name + ".gmime.b64", run(gmime, ["encode", "base64"], data)), src))
            for label, backtick in (("blank", False), ("grave", True)):
                manifest.append(("decode", "x-uuencode", emit("%s.python-%s.uu" % (name, label), uuencode(data, backtick)), src))
            for label, encoded in (("python", quopri.encodestring(data)), ("gmime", run(gmime, ["encode", "qp"], data))):
                # Only where the foreign decoder itself gets the data back,
                # and where the encoding has no bare CR (which is not
                # quoted-printable; our decoder drops it).
                foreign = quopri.decodestring(encoded) if label == "python" else run(gmime, ["decode", "qp"], encoded)
                if lf(foreign) == lf(data) and b"\r" not in lf(encoded):
                    manifest.append(("decode", "quoted-printable", emit("%s.%s.qp" % (name, label), encoded), plain))
                else:
                    print("note: skipped %s.%s.qp (no round trip through its own decoder, or a bare CR)" % (name, label))

            # Our encoders, foreign decoders.
            ours = run(zanth, ["encode", "base64"], data)
            assert base64.decodebytes(ours) == data, name
            assert run(gmime, ["decode", "base64"], ours) == data, name
            manifest.append(("encode", "base64", src, emit(name + ".zanth.b64", ours)))
            for newline in ("lf", "crlf"):
                ours = run(zanth, ["encode", "quoted-printable", newline], data)
                assert lf(quopri.decodestring(ours)) == lf(data), (name, newline)
                assert lf(run(gmime, ["decode", "qp"], ours)) == lf(data), (name, newline)
                manifest.append(("encode-" + newline, "quoted-printable", src, emit("%s.zanth-%s.qp" % (name, newline), ours)))

    lines = ["# SPDX-License-Identifier: LGPL-2.0-or-later\n",
             "# Generated by: python3 tools/make_codec_fixtures.py --build build\n",
             "# Made with Python %s and GMime %s\n" % (platform.python_version(), gmime_version()),
             "# direction codec input expected\n"]
    lines += [" ".join(row) + "\n" for row in manifest]
    files["manifest.txt"] = "".join(lines).encode("ascii")
    replace_folder(OUT, files)
    print("wrote %d files to %s" % (len(files), OUT))


if __name__ == "__main__":
    sys.exit(main())
