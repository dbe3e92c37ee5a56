#!/usr/bin/env python3
# SPDX-License-Identifier: LGPL-2.0-or-later
"""Builds autotests/encodedwords/data/folded-headers.json.

Each text below is written as a folded header value by this library's
folding encoder (through 'zanth encode-header --fold', LF line breaks), and
the result is read back by two independent decoders, Python's email.header
module and GMime 3, with the helpers of make_header_fixtures.py. Both must
give back the text exactly; the tool stops otherwise. The test checks that
the encoder still writes what the references read.

Usage: python3 tools/make_folding_fixtures.py build/apps/zanth/zanth [output.json]
Needs: python3, a C compiler, pkg-config and libgmime-3.0-dev.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_header_fixtures import gmime_decode_all, python_decode  # noqa: E402
from referencefixtures import stop_on, write_cases  # noqa: E402

DEFAULT_OUT = os.path.join(HERE, "..", "autotests", "encodedwords", "data", "folded-headers.json")

RUSSIAN = ("Очень длинная тема письма на русском языке, которая точно не поместится "
           "в одно закодированное слово, и даже в две строки")
GERMAN = "Re: [liste] Über die Änderung der Tagesordnung für die nächste Sitzung am Montag, bitte zurückmelden"

# name, text, charset, offset
CASES = [
    ("cyrillic-utf8", RUSSIAN, "UTF-8", 9),
    ("cyrillic-windows-1251", RUSSIAN, "windows-1251", 9),
    ("cjk-utf8", "日本語の件名はとても長くなることがあります。中文邮件主题也可能很长，需要折行。", "UTF-8", 9),
    ("cjk-iso-2022-jp", "日本語の件名はとても長くなることがあります。漢字とかなの混じった長い文です。", "ISO-2022-JP", 9),
    ("emoji", "🎉 Party time 🎂 with friends 🎈🎁🎊 and more emoji 🎉🎂🎈🎁🎊🎉🎂🎈🎁🎊🎉🎂🎈🎁🎊", "UTF-8", 9),
    ("mixed-latin1", GERMAN, "ISO-8859-1", 9),
    ("mixed-utf8", GERMAN, "UTF-8", 9),
    ("long-word-latin1", "é" * 120, "ISO-8859-1", 9),
    ("long-word-utf8", "Donaudampfschifffahrtsgesellschaftskapitänsmützenabzeichenherstellungsfabrikgebäude",
     "UTF-8", 9),
    ("large-offset", "Grüße aus Köln und München", "UTF-8", 60),
    ("blanks-between-encoded", "ä  ö\tü b", "ISO-8859-1", 9),
    ("plain-only", "A plain subject that is long enough to be folded somewhere along the way, surely", "UTF-8", 9),
]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    zanth = sys.argv[1]
    out_path = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUT
    encoded = []
    for _, text, charset, offset in CASES:
        out = subprocess.run([zanth, "encode-header", "--fold", "--offset", str(offset), "--charset", charset, text],
                             capture_output=True, check=True).stdout
        encoded.append(out[:-1].decode("ascii"))
    unfolded = [e.replace("\n", "").encode("ascii") for e in encoded]
    gmime = gmime_decode_all(unfolded)
    records = []
    wrong = []
    for (name, text, charset, offset), enc, raw, gm in zip(CASES, encoded, unfolded, gmime):
        py = python_decode(raw)
        if py != text or gm != text:
            wrong.append((name, enc, py, gm))
        records.append({"name": name, "text": text, "charset": charset, "offset": offset, "encoded": enc,
                        "python": py, "gmime": gm})
    stop_on(wrong, "not read back on")
    write_cases(
        out_path,
        "Texts, their folded header values as the folding encoder writes them (LF line breaks), "
        "and what Python's email.header and GMime's g_mime_utils_header_decode_text read from the "
        "unfolded values. Made by tools/make_folding_fixtures.py "
        "(python3 tools/make_folding_fixtures.py build/apps/zanth/zanth); do not edit by hand.",
        records)


if __name__ == "__main__":
    main()
