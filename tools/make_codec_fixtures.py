#!/usr/bin/env python3
# SPDX-License-Identifier: LGPL-2.0-or-later
"""Generates the interoperability fixtures of the codec tests.

    python3 tools/make_codec_fixtures.py --build build

Writes autotests/codecs/data/interop/: the sample inputs (*.bin), their
encodings by Python's base64/quopri/binascii modules and by GMime 3 (for our
decoders), and our own base64 and quoted-printable encodings (for our
encoders), each of which has been checked here to decode back to the input
with Python's and GMime's decoders. manifest.txt lists what the test checks.
Needs a built tree (--build) for our encoder, gcc and libgmime-3.0-dev.
"""

import argparse
import base64
import binascii
import os
import quopri
import random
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


def build_helpers(build_dir, tmp):
    gmime = os.path.join(tmp, "gmimecodec")
    cflags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "gmime-3.0"], text=True).split()
    subprocess.check_call(["gcc", "-O1", os.path.join(HELPERS, "gmimecodec.c"), "-o", gmime] + cflags)

    zanth = os.path.join(tmp, "zanthcodec")
    qt = subprocess.check_output(["pkg-config", "--cflags", "--libs", "Qt5Core"], text=True).split()
    libdir = os.path.join(os.path.abspath(build_dir), "src")
    subprocess.check_call(
        ["g++", "-std=c++17", "-fPIC", "-O1", os.path.join(HELPERS, "zanthcodec.cpp"), "-o", zanth,
         "-I", os.path.join(ROOT, "src", "codecs"), "-I", os.path.join(ROOT, "src", "encodedwords"),
         "-I", os.path.join(ROOT, "src", "logging"), "-I", os.path.join(os.path.abspath(build_dir), "src"),
         "-L", libdir, "-lZanth5", "-Wl,-rpath," + libdir] + qt)
    return gmime, zanth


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

    os.makedirs(OUT, exist_ok=True)
    for name in os.listdir(OUT):
        os.remove(os.path.join(OUT, name))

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

    for name, data in files.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
    with open(os.path.join(OUT, "manifest.txt"), "w") as f:
        f.write("# Generated by: python3 tools/make_codec_fixtures.py --build build\n")
        f.write("# direction codec input expected\n")
        for row in manifest:
            f.write(" ".join(row) + "\n")
    print("wrote %d files to %s" % (len(files) + 1, OUT))


if __name__ == "__main__":
    sys.exit(main())
