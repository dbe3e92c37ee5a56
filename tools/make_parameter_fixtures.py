#!/usr/bin/env python3
# SPDX-License-Identifier: LGPL-2.0-or-later
"""Builds autotests/encodedwords/data/parameters.json.

Each Content-Disposition value below is parsed by two independent readers
of MIME parameters: Python's email.message (get_params, which joins RFC 2231
pieces with email.utils.decode_params, and collapse_rfc2231_value) and
GMime 3 (g_mime_content_disposition_parse, through a small C program
compiled here with the system compiler and pkg-config). Where both give the
same parameter names and values, that is the expectation. Where our
decoder behaves differently on purpose, the case carries our result and the
reason in "ours"/"why". The tool stops if the references disagree on a case
that does not say which behaviour is ours.

Usage: python3 tools/make_parameter_fixtures.py [output.json]
Needs: python3, a C compiler, pkg-config and libgmime-3.0-dev.
"""

import email.message
import email.utils
import os
import sys

from referencefixtures import run_gmime_helper, settle, write_cases

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "autotests", "encodedwords", "data", "parameters.json")

# name, header value, optional ours ([[name, value], ...]) and why
CASES = [
    ("plain", "attachment; filename=report.pdf"),
    ("quoted", 'attachment; filename="annual report; 2024.pdf"; size=1234'),
    ("quoted-escapes", 'attachment; filename="say \\"hi\\".txt"'),
    ("single-extended", "attachment; filename*=UTF-8''%D0%9F%D1%80%D0%B8%D0%B2%D0%B5%D1%82.txt"),
    ("single-extended-latin1", "attachment; filename*=iso-8859-1'de'Gr%FC%DFe.txt"),
    ("continuations-extended",
     "attachment; filename*0*=utf-8''%D0%9F%D1%80%D0%B8; filename*1*=%D0%B2%D0%B5%D1%82.txt"),
    ("continuations-plain", 'attachment; filename*0="a very long file name "; filename*1="in two pieces.txt"'),
    ("continuations-mixed",
     "attachment; filename*0*=utf-8''caf%C3%A9%20; filename*1=menu; filename*2*=%2Etxt"),
    ("continuations-out-of-order",
     "attachment; filename*1*=%D0%B2%D0%B5%D1%82.txt; filename*0*=utf-8''%D0%9F%D1%80%D0%B8",
     [["filename", "\u041f\u0440\u0438\u0432\u0435\u0442.txt"]],
     "pieces are joined by their numbers, as Python does; GMime takes the first piece's charset part as text"),
    ("split-character",
     "attachment; filename*0*=utf-8''caf%C3; filename*1*=%A9.txt"),
    ("language", "attachment; filename*=utf-8'en-us'hello%20world.txt"),
    ("fallback-beside", "attachment; filename=\"fallback.txt\"; filename*=UTF-8''caf%C3%A9.txt",
     [["filename", "caf\u00e9.txt"]],
     "the RFC 2231 value replaces the plain one given beside it; Python keeps both"),
    ("two-parameters", "attachment; filename*=UTF-8''a%C3%A4.txt; creation-date=\"Wed, 12 Feb 1997 16:29:51 -0500\""),
    ("upper-case-names", "attachment; FILENAME*0*=UTF-8''a; FILENAME*1=b.txt"),
    ("windows-1251", "attachment; filename*=windows-1251''%C4%EE%EA%F3%EC%E5%ED%F2.doc"),
    ("koi8-r", "attachment; filename*=koi8-r''%F0%D2%C9%D7%C5%D4"),
    ("empty-charset", "attachment; filename*=''plain%20text.txt"),
    ("missing-first-piece", "attachment; filename*1=b.txt; filename*2=c"),
    ("gap", "attachment; filename*0=a; filename*2=c.txt"),
    ("bad-escape", "attachment; filename*=utf-8''50%25%20off%ZZ.txt"),
    ("unknown-charset", "attachment; filename*=x-unknown''caf%C3%A9.txt",
     [["filename", "caf\u00e9.txt"]],
     "an unknown charset is read as UTF-8 where the bytes are UTF-8, as GMime does; Python reads ISO-8859-1"),
    ("quoted-extended", "attachment; filename*=\"utf-8''a%20b.txt\""),
    ("comment-after-value", "attachment; filename=report.pdf (the report)",
     [["filename", "report.pdf"]],
     "a comment after a value is not part of it (RFC 2045, RFC 5322 CFWS); both references keep it"),
    ("comment-before-name", "attachment; (interjection) filename=\"a.txt\"",
     [["filename", "a.txt"]],
     "a comment before a name is not part of it, as GMime reads it; Python keeps it in the name"),
    ("encoded-words-in-quotes", "attachment; filename=\"=?UTF-8?Q?nyan_cat_=F0=9F=98=BA?=.txt\"",
     [["filename", "nyan cat \U0001f63a.txt"]],
     "encoded words in a quoted value are decoded, as GMime does; Python's get_params leaves them"),
    ("cut-utf8-plain", "attachment; filename=\"\u00d0\u009f\u00d1\u0080\u00d0\u00b8\u00d0\u00b2\u00d0\u00b5\u00d1.txt\"",
     [["filename", "\u041f\u0440\u0438\u0432\u0435\ufffd.txt"]],
     "raw UTF-8 with one cut character is read as UTF-8 with U+FFFD there, as GMime does; Python reads ISO-8859-1"),
    ("six-digit-piece-number", "attachment; filename*0=a; filename*100000=b.txt"),
    ("leading-zero-piece-number", "attachment; filename*0=a; filename*1=b; filename*01=x.txt",
     [["filename", "ab"], ["filename*01", "x.txt"]],
     "RFC 2231 numbers have no leading zeros: 'filename*01' is no piece and is kept under its own name; "
     "both references take it as a second piece 1"),
    ("junk-segment", "attachment; junk; filename=a.txt",
     [["junk", ""], ["filename", "a.txt"]],
     "a segment without '=' is kept as a parameter with an empty value, as Python does; GMime drops the list"),
]

GMIME_HELPER = r"""
        GMimeContentDisposition *d = g_mime_content_disposition_parse(NULL, raw);
        GMimeParamList *list = g_mime_content_disposition_get_parameters(d);
        int count = g_mime_param_list_length(list);
        for (int k = 0; k < count; k++) {
            GMimeParam *param = g_mime_param_list_get_parameter_at(list, k);
            if (k)
                printf(" ");
            hex(g_mime_param_get_name(param));
            printf(":");
            hex(g_mime_param_get_value(param));
        }
        g_object_unref(d);"""


def gmime_parse_all(values):
    out = run_gmime_helper(GMIME_HELPER, "gmimeparams", [v.encode("latin-1").hex() for v in values])
    results = []
    for line in out.split("\n")[: len(values)]:
        params = []
        for item in line.split(" ") if line else []:
            name, _, value = item.partition(":")
            params.append([bytes.fromhex(name).decode("utf-8"), bytes.fromhex(value).decode("utf-8", "replace")])
        results.append(params)
    return results


def python_parse(value):
    msg = email.message.Message()
    msg["Content-Disposition"] = value
    params = msg.get_params(header="content-disposition") or []
    out = []
    for name, v in params[1:]:
        out.append([name, email.utils.collapse_rfc2231_value(v)])
    return out


def same(a, b):
    """Python puts the parameters it joined last; the order is not compared."""
    return sorted([n.lower(), v] for n, v in a) == sorted([n.lower(), v] for n, v in b)


def main():
    out_path = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUT
    values = [entry[1] for entry in CASES]
    records = settle(CASES, [python_parse(v) for v in values], gmime_parse_all(values),
                     lambda py, gm: [[n.lower(), v] for n, v in gm] if same(py, gm) else None)
    write_cases(
        out_path,
        "Content-Disposition values with the parameters they hold (names in lower case). Made by "
        "tools/make_parameter_fixtures.py (python3 tools/make_parameter_fixtures.py); do not edit by hand. "
        "'python' is email.message get_params with collapse_rfc2231_value, 'gmime' "
        "g_mime_content_disposition_parse. 'why' explains each case where the expectation is ours rather "
        "than the references' common result.",
        records)


if __name__ == "__main__":
    main()
