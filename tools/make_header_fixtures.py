#!/usr/bin/env python3
# SPDX-License-Identifier: LGPL-2.0-or-later
"""Builds autotests/encodedwords/data/real-headers.json.

Each header value below is decoded by two independent decoders: Python's
email.header module and GMime 3 (g_mime_utils_header_decode_text, through a
small C program compiled here with the system compiler and pkg-config).
Where both agree, their text is the expectation. Where our decoder behaves
differently on purpose, the case carries our result and the reason in
"ours"/"why", and the fixture keeps both references for comparison. The
tool stops if the references disagree on a case that does not say which
behaviour is ours.

Raw 8-bit values are given to Python as UTF-8 when they are valid UTF-8 and
as ISO-8859-1 otherwise; the test reads them with an ISO-8859-1 locale.

Usage: python3 tools/make_header_fixtures.py [output.json]
Needs: python3, a C compiler, pkg-config and libgmime-3.0-dev.
"""

import base64
import os
import sys
from email.header import decode_header, make_header

from referencefixtures import run_gmime_helper, settle, write_cases

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "autotests", "encodedwords", "data", "real-headers.json")


def b(charset, text, label=None, letter="B"):
    """An encoded word as mailers write it, B-encoded."""
    data = text.encode(charset)
    return "=?%s?%s?%s?=" % (label or charset, letter, base64.b64encode(data).decode("ascii"))


def b_bytes(charset, data):
    """A B-encoded word of raw bytes, for words cut inside a character."""
    return "=?%s?B?%s?=" % (charset, base64.b64encode(data).decode("ascii"))


def q(charset, text, label=None, letter="Q"):
    """An encoded word as mailers write it, Q-encoded."""
    out = []
    for byte in text.encode(charset):
        ch = chr(byte)
        if ch == " ":
            out.append("_")
        elif ch.isascii() and ch.isalnum():
            out.append(ch)
        else:
            out.append("=%02X" % byte)
    return "=?%s?%s?%s?=" % (label or charset, letter, "".join(out))


ADJACENT = "text next to a word is kept as it is; Python inserts a space between a word and adjacent text"

SPLIT = ("the bytes of adjacent words of one charset are joined before conversion, as Python does;"
         " GMime does not join these")

CUT_ESCAPE = "an escape cut off by the end of Q text is kept literally, like any malformed escape; GMime drops it"

# name, value (str: each character up to U+00FF is one byte), optional ours/why
CASES = [
    # Common single words, various charsets and letter cases.
    ("utf8-b-cyrillic", b("UTF-8", "Привет, мир!")),
    ("utf8-q-lower-letter", "=?utf-8?q?Caf=C3=A9_cr=C3=A8me_br=C3=BBl=C3=A9e?="),
    ("utf8-b-lower-letter", "=?utf-8?b?w6nDqMOgw7k=?="),
    ("latin1-address", "=?ISO-8859-1?Q?Andr=E9?= Pirard <PIRARD@vm1.ulg.ac.be>"),
    ("latin1-name", "=?ISO-8859-1?Q?Olle_J=E4rnefors?= <ojarnef@admin.kth.se>"),
    ("latin1-lower-charset", "=?iso-8859-1?q?Keld_J=F8rn_Simonsen?= <keld@dkuug.dk>"),
    ("latin9-euro", "=?iso-8859-15?q?=A4uro_Preis?="),
    ("latin2", q("ISO-8859-2", "Łódź - Kraków")),
    ("greek", q("ISO-8859-7", "Καλημέρα κόσμε")),
    ("windows-1252-quotes", q("windows-1252", "“Quoted” – text…")),
    ("windows-1251", b("windows-1251", "Добрый день")),
    ("koi8-r", b("KOI8-R", "Привет от КОИ")),
    ("koi8-u", b("KOI8-U", "Ґудзик і їжак")),
    ("iso-2022-jp", b("ISO-2022-JP", "日本語の件名")),
    ("shift-jis", b("Shift_JIS", "こんにちは世界")),
    ("euc-jp", b("EUC-JP", "東京都")),
    ("gb2312", b("GB2312", "你好，世界")),
    ("gbk", b("GBK", "中文邮件主题")),
    ("gb18030", b("GB18030", "简体中文")),
    ("big5", b("Big5", "繁體中文")),
    ("euc-kr", b("EUC-KR", "안녕하세요")),
    ("utf8-emoji", b("UTF-8", "🎉 Party time 🎂")),
    ("utf8-q-lower-hex", "=?utf-8?q?caf=c3=a9?="),
    # Several words, whitespace between them.
    ("two-words-space", "=?ISO-8859-1?Q?a?= =?ISO-8859-1?Q?b?="),
    ("two-words-spaces", "(=?ISO-8859-1?Q?a?=   =?ISO-8859-1?Q?b?=)"),
    ("two-words-folded", "(=?ISO-8859-1?Q?a?=\r\n    =?ISO-8859-1?Q?b?=)"),
    ("two-words-tab", "=?utf-8?q?Gr=C3=BC=C3=9Fe?=\t=?utf-8?q?_aus_K=C3=B6ln?="),
    ("word-then-text", "(=?ISO-8859-1?Q?a?= b)"),
    ("word-in-parens", "(=?ISO-8859-1?Q?a?=)"),
    ("underscore-space", "(=?ISO-8859-1?Q?a_b?=)"),
    ("two-charsets-space", "(=?ISO-8859-1?Q?a?= =?ISO-8859-2?Q?_b?=)"),
    ("split-utf8-words", b("UTF-8", "日本語の") + " " + b("UTF-8", "メール")),
    ("mixed-charsets", q("iso-8859-1", "Café") + " und " + b("KOI8-R", "чай")),
    (
        "long-folded-subject",
        "=?UTF-8?Q?This_is_a_rather_long_subject_line_that_?=\r\n =?UTF-8?Q?has_been_folded_=E2=80=93_with_an_en_dash?=",
    ),
    ("plain-folded", "Re: [users] A very long subject line\r\n\tthat was folded by the sender"),
    ("reply-prefix", "Re: Fwd: " + q("UTF-8", "Änderung der Tagesordnung")),
    # Adjacent punctuation and plain text.
    ("quoted-display-name", '"' + q("utf-8", "Müller") + ', Hans" <hans@example.com>',
     '"Müller, Hans" <hans@example.com>', ADJACENT),
    ("list-tag", "[" + q("utf-8", "Liste") + "] Thema", "[Liste] Thema", ADJACENT),
    ("exclamation", "Re: " + b("utf-8", "Ärger") + "!", "Re: Ärger!", ADJACENT),
    ("q-underscore-escape", "=?utf-8?q?snake=5Fcase_name_=3D_value=3F?="),
    ("question-in-text", "=?utf-8?q?why?_not?="),
    ("empty-text", "before =?utf-8?q??= after"),
    # Language suffixes.
    ("language-suffix", "=?US-ASCII*EN?Q?Keith_Moore?= <moore@cs.utk.edu>",
     "Keith Moore <moore@cs.utk.edu>",
     "the RFC 2231 language suffix is split off the charset; Python takes '*EN' as part of the charset name"),
    ("language-suffix-utf8", "=?utf-8*de?q?Gr=C3=BC=C3=9Fe?=",
     "Grüße",
     "the RFC 2231 language suffix is split off the charset; Python takes '*de' as part of the charset name"),
    # Words inside words (no whitespace around them).
    ("word-inside-word", "foo=?utf-8?q?bar?=baz",
     "foobarbaz",
     "words are found anywhere and text around them is kept as it is; Python inserts a space on both sides"),
    ("words-glued", "=?utf-8?q?a?==?utf-8?q?b?=", None, None),
    # Unknown charsets and broken words.
    ("unknown-charset", "=?x-unknown-cs?q?caf=C3=A9?=",
     "café",
     "a word in an unrecognised charset is decoded in the default charset (UTF-8 here); Python gives up"),
    ("empty-charset", "=??q?caf=C3=A9?=",
     "café",
     "a word naming no charset is decoded in the default charset (UTF-8 here)"),
    ("unknown-encoding", "=?utf-8?x?abc?= rest", None, None),
    ("unterminated", "=?utf-8?q?unterminated word", None, None),
    ("not-a-word", "=?utf-8?q?= x",
     "=?utf-8?q?= x",
     "the closing '?' cannot be the third '?' itself, so this is no word"),
    ("bad-hex", "=?utf-8?Q?a=ZZb?=",
     "a=ZZb",
     "the Q decoder keeps an '=' that starts no valid escape together with what follows"),
    ("bad-base64", "=?utf-8?B?!!!Zm9v?=",
     "foo",
     "the B decoder skips characters outside the base64 alphabet"),
    ("q-trailing-equals", "=?utf-8?q?Rabatt_50=25_=3D_gro=C3=9F=?=", "Rabatt 50% = groß=", CUT_ESCAPE),
    ("q-trailing-half-escape", "=?utf-8?q?a=4?= end", "a=4 end", CUT_ESCAPE),
    ("space-in-q-text", "=?utf-8?q?a b?=", None, None),
    ("double-equals", "==?utf-8?q?a?=",
     "=a",
     "the first '=' starts no word and is kept; the second one starts a valid word"),
    ("broken-then-valid", "=?=?utf-8?q?x?=",
     "=?x",
     "the first '=' starts no word ('?=' is no charset field followed by '?'), scanning resumes and finds the word"),
    ("plain-equals", "a=b and 1+1=2", None, None),
    # Raw 8-bit headers.
    ("raw-utf8", "Grüße aus Köln".encode("utf-8").decode("latin-1")),
    ("raw-latin1", "Grüße aus Köln".encode("latin-1").decode("latin-1")),
    ("raw-latin1-and-word", "Gr\xfc\xdfe " + q("utf-8", "café"),
     "Grüße café",
     "the raw bytes are read in the locale charset (ISO-8859-1 in the test) and the decoded word is kept"),
    ("raw-utf8-and-word", "Grüße".encode("utf-8").decode("latin-1") + " " + b("KOI8-R", "чай"),
     "Grüße чай",
     "raw bytes that are valid UTF-8 are read as UTF-8; Python does not decode words in a value with 8-bit text"),
    # Words split inside a character (not allowed, seen in the wild). The
    # bytes of adjacent words of one charset are joined before conversion.
    ("split-inside-character", b_bytes("UTF-8", "日本語の".encode("utf-8")[:11]) + " " + b_bytes("UTF-8", b"\xae"),
     "日本語の", SPLIT),
    ("split-q-two-bytes", "=?UTF-8?Q?caf=C3?= =?UTF-8?Q?=A9?=", None, None),
    ("split-q-three-bytes", "=?utf-8?Q?=E2=98?= =?utf-8?Q?=BA?=", None, None),
    ("split-b-then-q", b_bytes("UTF-8", "€".encode("utf-8")[:1]) + "\r\n =?UTF-8?Q?=82=AC_Preis?=", "€ Preis", SPLIT),
    ("split-charset-spellings", "=?UTF-8?Q?=C3?= =?utf-8?Q?=A4?=", None, None),
    ("split-shift-jis", b_bytes("Shift_JIS", "日本".encode("shift_jis")[:3]) + " " + b_bytes("Shift_JIS", "日本".encode("shift_jis")[3:]),
     None, None),
    ("iso-2022-jp-two-words", b("ISO-2022-JP", "日本語の") + " " + b("ISO-2022-JP", "件名"), "日本語の件名",
     "words of an escape-sequence charset are converted on their own, as Python gives; GMime joins their bytes "
     "and loses the second word"),
    ("split-text-between", "=?UTF-8?Q?caf=C3?= x =?UTF-8?Q?=A9?=", "caf\ufffd x \ufffd",
     "words with text between them are converted on their own; Python gives up on the cut character"),
    ("split-other-charset", "=?UTF-8?Q?caf=C3?= =?ISO-8859-1?Q?=A9?=", "caf\ufffd\u00a9",
     "only words of one charset are joined; Python gives up on the cut character"),
]


GMIME_HELPER = r"""
        char *text = g_mime_utils_header_decode_text(NULL, raw);
        hex(text);
        g_free(text);"""


def gmime_decode_all(values):
    out = run_gmime_helper(GMIME_HELPER, "gmimedecode", [v.hex() for v in values])
    return [bytes.fromhex(line).decode("utf-8") for line in out.splitlines()]


def python_decode(value):
    try:
        text = value.decode("utf-8")
    except UnicodeDecodeError:
        text = value.decode("latin-1")
    try:
        return str(make_header(decode_header(text)))
    except (LookupError, UnicodeError, ValueError) as e:
        return None


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    values = [entry[1].encode("latin-1") for entry in CASES]
    records = settle(CASES, [python_decode(v) for v in values], gmime_decode_all(values),
                     lambda py, gm: gm if py == gm else None)
    write_cases(
        out_path,
        "Real-world header values with the Unicode text they decode to. Made by "
        "tools/make_header_fixtures.py (python3 tools/make_header_fixtures.py); do not edit by hand. "
        "'value' holds one byte per character (U+0000 to U+00FF). Decoded with default charset UTF-8, "
        "PreferWordCharset and an ISO-8859-1 locale. 'why' explains each case where the expectation "
        "is ours rather than the references' common result.",
        records)


if __name__ == "__main__":
    main()
