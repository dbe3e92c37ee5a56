#!/usr/bin/env python3
# SPDX-License-Identifier: LGPL-2.0-or-later
"""Generate the single-byte language models of the detection engine.

Inputs are Debian packages at the versions pinned in debcorpus.py, fetched
into CORPORA where missing. From each language's prose the script ranks the letters by frequency, maps
the ranks through every charset of the language with Qt's QTextCodec (via
tools/qt_charset_map.cpp, compiled on the fly), counts consecutive-letter
pairs over the 63 most frequent letters and writes one C++ table file per
language model, and languagemodels.h, which declares every model of
FAMILIES.

The documents of a language are taken package by package in sorted order;
a line that already occurred anywhere earlier in the language's corpus is
dropped, and documents left empty go. Of the rest, every tenth document is
held out: it is not counted here and is written to HELDOUT/<lang>.txt
(default CORPORA/_heldout) for the accuracy benchmark.

Usage:
    python3 tools/gen_language_models.py --corpora <folder> \
        --out src/probers/tables [--heldout <folder>] [--only <model>]
"""

import argparse
import concurrent.futures
import gettext
import glob
import html
import json
import os
import platform
import re
import subprocess
import sys
import tempfile
import unicodedata

from debcorpus import PACKAGE_VERSIONS, fetch
from manpages import groff_version, render_man
from referencefixtures import replace_file

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))

RU = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
BG = "абвгдежзийклмнопрстуфхцчшщъьюя"
EL = "αβγδεζηθικλμνξοπρσςτυφχψωάέήίόύώϊϋΐΰ"
EL_UP = "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩΆΈΉΊΌΎΏΪΫ"
HE = "אבגדהוזחטיךכלםמןנסעףפץצקרשת"
UK = "абвгґдеєжзиіїйклмнопрстуфхцчшщьюя"
LATIN = "abcdefghijklmnopqrstuvwxyz"
ARABIC = "".join(chr(c) for c in list(range(0x0621, 0x063B)) + list(range(0x0641, 0x064B)))
PERSIAN = ARABIC + "پچژگکی"
THAI = "".join(chr(c) for c in range(0x0E01, 0x0E4F) if unicodedata.category(chr(c))[0] in "LM")


def latin(extra, upper_extra=None):
    lower = LATIN + extra
    return lower + (upper_extra if upper_extra is not None else lower.upper())


CENTRAL_EUROPEAN = [("ISO-8859-2", "Latin2"), ("windows-1250", "Win1250")]
# Vietnamese as windows-1258 has it: the letters with circumflex, breve and
# horn, the few precomposed letters with a tone, and the five tone marks
# that follow the other letters as combining characters.
VI_TONE_MARKS = "\u0300\u0301\u0303\u0309\u0323"
VIETNAMESE = "àáâăèéêíóôơùúưđ" + VI_TONE_MARKS
WESTERN = [("windows-1252", "Win1252")]
BALTIC = [("windows-1257", "Win1257"), ("ISO-8859-13", "Latin13"), ("ISO-8859-4", "Latin4")]


def latin_family(title, lang, packages, extra, charsets, upper_extra=None, fold=None, composing=False):
    """A language written in Latin letters: the ASCII letters are letters of
    the language, ranked with the others. A composing family's training
    text is written as in a composing code page (see windows_form)."""
    name = title.split()[0]
    return dict(title=title, lang=lang, packages=packages, native=latin(extra, upper_extra), ascii_frequent="",
                ascii_native=True, charsets=[(c, prefix + name) for c, prefix in charsets],
                matrix=name + "PairMatrix", ratio=None, reserved={}, fold=fold or {}, composing=composing)


def script_family(title, lang, packages, native, charsets, fold=None):
    """A language written in a script of its own: ASCII letters rank after
    its letters."""
    return dict(title=title, lang=lang, packages=packages, native=native, ascii_frequent="", charsets=charsets,
                matrix=title + "PairMatrix", ratio=None, reserved={}, fold=fold or {})


# model -> description. ratio None: the top-512 share of the training text.

FAMILIES = {
    "cyrillicb": dict(
        title="Cyrillic B (Russian)",
        lang="ru",
        packages=["libreoffice-help-ru", "fortunes-ru"],
        native=RU + RU.upper(),
        ascii_frequent="",
        charsets=[("windows-1251", "Win1251CyrillicB"), ("KOI8-R", "Koi8rCyrillicB"),
                  ("ISO-8859-5", "Latin5CyrillicB"), ("x-mac-cyrillic", "MacCyrillicB"),
                  ("IBM866", "Ibm866CyrillicB"), ("IBM855", "Ibm855CyrillicB")],
        matrix="CyrillicBPairMatrix",
        ratio="0.976601f",
        # Fixed orders that the KOI8-R map must show (Russian letter ranks).
        reserved={"о": 1, "е": 2, "а": 3, "ъ": 54, "ё": 68, "Ъ": 70},
    ),
    "cyrillica": dict(
        title="Cyrillic A (Bulgarian)",
        lang="bg",
        packages=["mediawiki", "libreoffice-l10n-bg"],
        native=BG + BG.upper(),
        ascii_frequent="e",
        charsets=[("ISO-8859-5", "Latin5CyrillicA"), ("windows-1251", "Win1251CyrillicA")],
        matrix="CyrillicAPairMatrix",
        ratio="0.969392f",
        reserved={},
    ),
    "greek": dict(
        title="Greek",
        lang="el",
        packages=["libreoffice-help-el"],
        native=EL + EL_UP,
        ascii_frequent="eot",
        charsets=[("ISO-8859-7", "Latin7Greek"), ("windows-1253", "Win1253Greek")],
        matrix="GreekPairMatrix",
        ratio="0.982851f",
        reserved={},
    ),
    "hebrew": dict(
        title="Hebrew",
        lang="he",
        packages=["mediawiki", "libreoffice-l10n-he"],
        native=HE,
        ascii_frequent="acdeilnorstu",
        charsets=[("windows-1255", "Win1255Hebrew")],
        matrix="HebrewPairMatrix",
        ratio="0.984004f",
        reserved={},
    ),
    "czech": latin_family("Czech", "cs", ["libreoffice-help-cs"], "áčďéěíňóřšťúůýž", CENTRAL_EUROPEAN),
    "slovak": latin_family("Slovak", "sk", ["libreoffice-l10n-sk", "mediawiki"], "áäčďéíĺľňóôŕšťúýž", CENTRAL_EUROPEAN),
    "polish": latin_family("Polish", "pl", ["libreoffice-help-pl"], "ąćęłńóśźż", CENTRAL_EUROPEAN),
    "hungarian": latin_family("Hungarian", "hu", ["libreoffice-help-hu"], "áéíóöőúüű", CENTRAL_EUROPEAN),
    "slovenian": latin_family("Slovenian", "sl", ["libreoffice-help-sl"], "čšž", CENTRAL_EUROPEAN),
    "croatian": latin_family("Croatian", "hr", ["libreoffice-l10n-hr", "mediawiki"], "čćđšž", CENTRAL_EUROPEAN),
    # ISO-8859-2 and windows-1250 have only the cedilla forms of s and t,
    # which Romanian text in them uses; both forms count as one letter.
    # ISO-8859-16 puts the comma forms at the same bytes, so its letters
    # read as ISO-8859-2; its quotes and euro sign tell it apart.
    "romanian": latin_family("Romanian", "ro", ["libreoffice-l10n-ro", "mediawiki"], "ăâîşţ",
                             CENTRAL_EUROPEAN + [("ISO-8859-16", "Latin16")],
                             fold={"ș": "ş", "ț": "ţ", "Ș": "Ş", "Ț": "Ţ"}),
    "lithuanian": latin_family("Lithuanian", "lt", ["libreoffice-l10n-lt", "mediawiki"], "ąčęėįšųūž", BALTIC),
    "latvian": latin_family("Latvian", "lv", ["libreoffice-l10n-lv", "mediawiki"], "āčēģīķļņšūž", BALTIC),
    "estonian": latin_family("Estonian", "et", ["libreoffice-help-et"], "äõöüšž", BALTIC),
    "turkish": latin_family("Turkish", "tr", ["libreoffice-help-tr"], "çğıöşü",
                            [("windows-1254", "Win1254"), ("ISO-8859-9", "Latin9")],
                            upper_extra=LATIN.upper() + "ÇĞIÖŞÜİ"),
    # Western European languages in windows-1252: without them, text of
    # these languages fits the Central European and Baltic models better
    # than anything else in the group.
    "french": latin_family("French", "fr", ["libreoffice-help-fr"], "àâæçéèêëîïôœùûüÿ", WESTERN),
    "german": latin_family("German", "de", ["libreoffice-help-de"], "äöüß", WESTERN, upper_extra=LATIN.upper() + "ÄÖÜ"),
    "spanish": latin_family("Spanish", "es", ["libreoffice-help-es"], "áéíñóúü", WESTERN),
    "portuguese": latin_family("Portuguese", "pt", ["libreoffice-help-pt"], "àáâãçéêíóôõú", WESTERN),
    "italian": latin_family("Italian", "it", ["libreoffice-help-it"], "àèéìíîòóùú", WESTERN),
    "vietnamese": latin_family("Vietnamese", "vi",
                               ["libreoffice-help-vi", "libreoffice-l10n-vi", "manpages-vi", "mediawiki"],
                               VIETNAMESE, [("windows-1258", "Win1258")], composing=True),
    "arabic": script_family("Arabic", "ar", ["libreoffice-l10n-ar", "mediawiki"], ARABIC,
                            [("windows-1256", "Win1256Arabic"), ("ISO-8859-6", "Latin6Arabic")]),
    # windows-1256 has no Farsi yeh; Persian text in it writes the Arabic yeh.
    "persian": script_family("Persian", "fa", ["libreoffice-l10n-fa", "mediawiki"], PERSIAN,
                             [("windows-1256", "Win1256Persian")], fold={"\u06cc": "\u064a"}),
    "thai": script_family("Thai", "th", ["libreoffice-l10n-th", "mediawiki"], THAI, [("TIS-620", "Tis620Thai")]),
    "ukrainian": script_family("Ukrainian", "uk", ["libreoffice-l10n-uk", "mediawiki", "manpages-uk"], UK + UK.upper(),
                               [("KOI8-U", "Koi8uUkrainian"), ("windows-1251", "Win1251Ukrainian")]),
}

# Non-ASCII punctuation rarer than this share of all characters counts
# against a charset instead of separating words.
MIN_PUNCT_SHARE = 1e-4
# Typographic quotes, dashes and the ellipsis separate words in text of
# any language, however seldom the training text of one uses them.
COMMON_PUNCT = set("\u2013\u2014\u2018\u2019\u201a\u201c\u201d\u201e\u2026\u00ab\u00bb\u2039\u203a")
# Share of all counted pairs below which a pair of a Latin-script language
# stays out of the top category.
MIN_TOP_PAIR_SHARE = 2e-4

TAG_RE = re.compile(r"<[^>]*>")
SCRIPT_RE = re.compile(r"<(script|style)\b.*?</\1>", re.S | re.I)
WS_RE = re.compile(r"[ \t\r\f\v]+")
WIKI_RE = re.compile(r"\{\{[^}]*\}\}|\$\d+|\[\[|\]\]|'''?|%[sd]|~[0-9]")


def clean(text):
    text = SCRIPT_RE.sub(" ", text)
    text = TAG_RE.sub(" ", text)
    text = html.unescape(text)
    text = WIKI_RE.sub(" ", text)
    lines = [WS_RE.sub(" ", l).strip() for l in text.split("\n")]
    return "\n".join(l for l in lines if l)


def docs_help(root, lang):
    base = os.path.join(root, "usr/share/libreoffice/help", lang, "text")
    for dirpath, _, files in os.walk(base):
        for f in files:
            if f.endswith(".html"):
                p = os.path.join(dirpath, f)
                with open(p, encoding="utf-8", errors="replace") as fh:
                    yield p, clean(fh.read())


def docs_fortunes(root):
    base = os.path.join(root, "usr/share/games/fortunes/ru")
    for f in sorted(os.listdir(base)):
        p = os.path.join(base, f)
        if f.endswith(".dat") or os.path.islink(p) or not os.path.isfile(p):
            continue
        with open(p, encoding="utf-8", errors="replace") as fh:
            entries = fh.read().split("\n%\n")
        # Group fortunes into documents of about 2 KB.
        chunk, n = [], 0
        for e in entries:
            chunk.append(e)
            n += len(e)
            if n > 2000:
                yield "%s#%d" % (p, len(chunk)), "\n".join(chunk)
                chunk, n = [], 0
        if chunk:
            yield "%s#end" % p, "\n".join(chunk)


def docs_mediawiki(root, lang):
    for dirpath, _, files in os.walk(os.path.join(root, "usr/share/mediawiki")):
        if lang + ".json" in files and "/i18n" in dirpath:
            p = os.path.join(dirpath, lang + ".json")
            try:
                with open(p, encoding="utf-8") as fh:
                    data = json.load(fh)
            except (ValueError, OSError):
                continue
            vals = [v for k, v in data.items() if k != "@metadata" and isinstance(v, str)]
            yield p, clean("\n".join(vals))


def docs_mo(root):
    for dirpath, _, files in os.walk(root):
        for f in files:
            if f.endswith(".mo"):
                p = os.path.join(dirpath, f)
                with open(p, "rb") as fh:
                    cat = gettext.GNUTranslations(fh)._catalog
                vals = [v for k, v in cat.items() if k and isinstance(v, str)]
                yield p, clean("\n".join(vals))


def docs_man(root, lang):
    paths = sorted(p for p in glob.glob(os.path.join(root, "usr/share/man", lang, "man*/*.gz")) if os.path.isfile(p))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for path, lines in zip(paths, pool.map(render_man, paths)):
            yield path, "\n".join(lines)


def documents(corpora, pkg, lang):
    root = fetch(corpora, pkg)
    if pkg.startswith("manpages-"):
        return docs_man(root, lang)
    if pkg.startswith("libreoffice-help-"):
        return docs_help(root, lang)
    if pkg == "fortunes-ru":
        return docs_fortunes(root)
    if pkg == "mediawiki":
        return docs_mediawiki(root, lang)
    return docs_mo(root)


def language_documents(corpora, packages, lang, fold=None):
    """The documents of a language in a fixed order, each a text of lines
    that did not occur earlier in any of them."""
    seen = set()
    result = []
    for pkg in packages:
        for _, text in sorted(documents(corpora, pkg, lang)):
            if fold:
                text = text.translate(str.maketrans(fold))
            kept = []
            for line in text.split("\n"):
                if line not in seen:
                    seen.add(line)
                    kept.append(line)
            if kept:
                result.append("\n".join(kept))
    return result


def split_docs(corpora, fam):
    train, held = [], []
    docs = language_documents(corpora, fam["packages"], fam["lang"], fam.get("fold"))
    for i, text in enumerate(docs):
        (held if i % 10 == 9 else train).append(text)
    return train, held


def is_letter(c):
    """Letters, and the marks that Hebrew and Thai write as letters of their own."""
    cp = ord(c)
    return c.isalpha() or 0x591 <= cp < 0x5C8 or (0xE00 <= cp < 0xE80 and unicodedata.category(c)[0] == "M")


def is_ascii_letter(c):
    return ("a" <= c <= "z") or ("A" <= c <= "Z")


def high_segments(text):
    """Words as the single-byte group sees them: runs of letters and
    non-ASCII characters that contain at least one non-ASCII character."""
    seg = []
    for c in text:
        if ord(c) >= 0x80 or is_ascii_letter(c):
            seg.append(c)
        else:
            if seg and any(ord(x) >= 0x80 for x in seg):
                yield "".join(seg)
            seg = []
    if seg and any(ord(x) >= 0x80 for x in seg):
        yield "".join(seg)


def windows_form(text, encodable):
    """Text as Windows writes it in a code page that has some precomposed
    letters and the combining marks (windows-1258): a character the code
    page has stays; any other becomes its base letter composed with as many
    of its marks as the code page has a letter for, then the other marks."""
    out = []
    for c in text:
        if ord(c) < 0x80 or c in encodable:
            out.append(c)
            continue
        decomposed = unicodedata.normalize("NFD", c)
        base, marks = decomposed[0], decomposed[1:]
        best = (base, marks) if base in encodable or ord(base) < 0x80 else (c, "")
        for keep in range(1, 1 << len(marks)):
            kept = "".join(m for i, m in enumerate(marks) if keep >> i & 1)
            composed = unicodedata.normalize("NFC", base + kept)
            if len(composed) == 1 and composed in encodable and len(kept) > len(marks) - len(best[1]):
                best = (composed, "".join(m for i, m in enumerate(marks) if not keep >> i & 1))
        out.append(best[0] + best[1])
    return "".join(out)


def charset_maps(names):
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "qt_charset_map")
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "Qt5Core"], text=True).split()
        subprocess.check_call(["g++", "-fPIC", "-O1", "-o", exe,
                               os.path.join(TOOLS_DIR, "qt_charset_map.cpp")] + flags)
        out = subprocess.check_output([exe] + names, text=True)
    maps = {}
    lines = out.splitlines()
    qt_version = lines[0].split()[1]
    for line in lines[1:]:
        parts = line.split()
        if parts[1] == "MISSING":
            sys.exit("Qt has no codec for " + parts[0])
        maps[parts[0]] = [int(x) for x in parts[1:]]
    return maps, qt_version


def rank_letters(fam, freq, maps):
    native = list(dict.fromkeys(fam["native"]))
    named = list(fam["ascii_frequent"])
    others = set()
    for name, _ in fam["charsets"]:
        for b in range(0x80, 0x100):
            cp = maps[name][b]
            if cp > 0:
                c = chr(cp)
                if is_letter(c) and fam.get("fold", {}).get(c, c) not in native:
                    others.add(c)
    key = lambda c: (-freq.get(c, 0), c)
    native.sort(key=key)
    # The frequent range 1..63 holds the native letters and the named ASCII
    # letters; named ASCII letters always make it into the range.
    room = 63 - len(named)
    frequent = sorted(native[:room] + named, key=key)
    rest_native = native[room:]
    rest = rest_native + sorted(others, key=key)
    ascii_rest = sorted((c for c in LATIN + LATIN.upper() if c not in named and c not in native), key=key)

    order = {}
    reserved = fam["reserved"]
    used = set(reserved.values())
    for c, o in reserved.items():
        order[c] = o
    nxt = 1

    def place(c, minimum=1):
        nonlocal nxt
        nxt = max(nxt, minimum)
        while nxt in used:
            nxt += 1
        order[c] = min(nxt, 249)
        used.add(nxt)

    for c in frequent + rest:
        if c not in order:
            place(c)
    for c in ascii_rest:
        place(c, 64)
    return order


def build_map(fam, name, order, cpmap, punct_freq):
    fold = fam.get("fold", {})
    m = []
    symbol_order = 191
    for b in range(256):
        cp = cpmap[b]
        if b < 0x80:
            c = chr(b)
            if b in (0x0A, 0x0D):
                v = 254
            elif b < 0x20:
                v = 255
            elif "0" <= c <= "9":
                v = 252
            elif is_ascii_letter(c):
                v = order[c]
            else:
                v = 253
        elif cp >= 0 and fold.get(chr(cp), chr(cp)) in order:
            v = order[fold.get(chr(cp), chr(cp))]
        elif cp >= 0 and (unicodedata.category(chr(cp))[0] in "PZ" or unicodedata.category(chr(cp)) == "Cf") \
                and (punct_freq.get(chr(cp), 0) >= MIN_PUNCT_SHARE or chr(cp) in COMMON_PUNCT):
            v = 253  # punctuation of the language ends a word like ASCII punctuation
        else:
            # Symbols, box drawing, controls, undefined bytes and punctuation
            # that the language hardly uses: rare in text of this charset, so
            # they count as characters that form no pair and lower the
            # confidence when they turn up inside words.
            v = min(symbol_order, 249)
            symbol_order += 1
        m.append(v)
    if name == "KOI8-R":
        # Box drawing and symbols of the upper half follow in byte order.
        o = 191
        for b in range(0x80, 0xC0):
            if b != 0xA3:
                m[b] = o
                o += 1
    return m


def pair_matrix(order, train, ascii_orders, latin_script):
    counts = {}
    for text in train:
        for seg in high_segments(text):
            prev = None
            for c in seg:
                o = order.get(c)
                if o is not None and o <= 63:
                    # Pairs of ASCII letters are not counted by the prober.
                    if prev is not None and (ord(c) >= 0x80 or ord(prev_char) >= 0x80):
                        counts[(prev, o)] = counts.get((prev, o), 0) + 1
                    prev = o
                    prev_char = c
                else:
                    prev = None
    ranked = sorted(counts.items(), key=lambda kv: (-kv[1], kv[0]))
    total = sum(counts.values())
    # In a Latin-script language few pairs hold a non-ASCII letter, and a
    # pair seen a few times in a corpus of millions is no mark of the
    # language: only common pairs make the top category.
    floor = MIN_TOP_PAIR_SHARE * total if latin_script else 0
    top = [ab for ab, n in ranked[:512] if n >= floor]
    in_top = set(top)
    rest = [ab for ab, _ in ranked if ab not in in_top]
    mat = [0] * 4096
    for a, b in rest:
        mat[a * 64 + b] = 1
    for a, b in rest[:512]:
        mat[a * 64 + b] = 2
    for a, b in top:
        mat[a * 64 + b] = 3
    # Every matrix holds 512 pairs of category 3 and 512 of category 2. A
    # language with fewer pairs goes on with pairs the prober never counts
    # (two ASCII letters), then with unseen pairs of its most frequent letters.
    singles = {}
    for (a, b), n in counts.items():
        singles[a] = singles.get(a, 0) + n
        singles[b] = singles.get(b, 0) + n
    ascii_orders = set(ascii_orders)
    filler = sorted(((a, b) for a in range(1, 64) for b in range(1, 64) if (a, b) not in counts),
                    key=lambda ab: (not (ab[0] in ascii_orders and ab[1] in ascii_orders),
                                    -singles.get(ab[0], 0) * singles.get(ab[1], 0), ab))
    for category in (3, 2):
        missing = 512 - sum(1 for v in mat if v == category)
        for a, b in filler[:max(missing, 0)]:
            mat[a * 64 + b] = category
        filler = filler[max(missing, 0):]
    positive = sum(n for ab, n in ranked if mat[ab[0] * 64 + ab[1]] == 3)
    return mat, (positive / total if total else 0.0), len(ranked), total



def fmt_array(values, per_line=16):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join("%3d" % v for v in values[i:i + per_line]) + ",")
    return "\n".join(lines)


def uses_man_pages(fam):
    return any(p.startswith("manpages-") for p in fam["packages"])


def tool_versions(fam, qt_version):
    """The tools whose versions the bytes of the family's file depend on."""
    tools = ["Python " + platform.python_version(), "Qt " + qt_version]
    if uses_man_pages(fam):
        tools.append("groff " + groff_version())
    return ", ".join(tools[:-1]) + " and " + tools[-1]


def write_family(out_dir, key, fam, info):
    path = os.path.join(out_dir, key + "model_generated.cpp")
    pkgs = ", ".join("%s %s" % (p, PACKAGE_VERSIONS[p]) for p in fam["packages"])
    ratio = fam["ratio"] or "%.6ff" % info["share"]
    out = []
    out.append("// SPDX-License-Identifier: LGPL-2.0-or-later\n")
    out.append("// Generated by tools/gen_language_models.py; do not edit.\n")
    out.append("// Language model: %s.\n" % fam["title"])
    out.append("// Corpora (Debian packages): %s.\n" % pkgs)
    out.append("// Training documents: %d (every tenth document held out, repeated lines\n" % info["ndocs"])
    out.append("// dropped), %d characters, %d letter pairs counted.\n" % (info["chars"], info["pairs"]))
    out.append("// Distinct frequent-letter pairs seen: %d; share of the 512 most\n" % info["seen"])
    out.append("// frequent pairs among all pairs in the training text: %.6f.\n" % info["share"])
    for note in info["notes"]:
        out.append("// %s\n" % note)
    out.append("// Byte maps: QTextCodec of Qt %s.\n" % info["qt"])
    out.append("// Reproduce (byte for byte, with the package versions above, %s;\n"
               % tool_versions(fam, info["qt"]))
    out.append("// fetches the packages into <folder> where missing):\n")
    out.append("//   python3 tools/gen_language_models.py --corpora <folder> --out src/probers/tables\n\n")
    out.append('#include "languagemodels.h"\n\nnamespace velencodingprober\n{\nnamespace\n{\n')
    for (name, ident), m in zip(fam["charsets"], info["maps"]):
        out.append("// %s: byte -> letter frequency order\n" % name)
        out.append("const unsigned char %sCharToOrderMap[256] = {\n%s\n};\n\n" % (ident, fmt_array(m)))
    out.append("// Pair categories, first order * 64 + second order\n")
    out.append("const unsigned char %s[4096] = {\n%s\n};\n} // namespace\n\n"
               % (fam["matrix"], fmt_array(info["matrix"], 32)))
    for name, ident in fam["charsets"]:
        out.append("const LanguageModel %sModel = {%sCharToOrderMap, %s, %s, \"%s\"};\n"
                   % (ident, ident, fam["matrix"], ratio, name))
    out.append("} // namespace velencodingprober\n")
    replace_file(path, "".join(out))
    return path


def write_declarations(out_dir):
    """languagemodels.h: every model of FAMILIES, whatever --only says."""
    path = os.path.join(out_dir, "languagemodels.h")
    out = ["// SPDX-License-Identifier: LGPL-2.0-or-later\n",
           "// Generated by tools/gen_language_models.py; do not edit.\n",
           "// The language models of <family>model_generated.cpp, one per charset.\n",
           "// Reproduce (every run writes it, whatever --only names):\n",
           "//   python3 tools/gen_language_models.py --corpora <folder> --out src/probers/tables\n\n",
           "#ifndef VELENCODINGPROBER_LANGUAGEMODELS_H\n",
           "#define VELENCODINGPROBER_LANGUAGEMODELS_H\n\n",
           '#include "languagemodel.h"\n\n',
           "namespace velencodingprober\n{\n\n"]
    for key, fam in FAMILIES.items():
        out.append("// %smodel_generated.cpp\n" % key)
        for _, ident in fam["charsets"]:
            out.append("extern const LanguageModel %sModel;\n" % ident)
    out.append("\n} // namespace velencodingprober\n\n#endif\n")
    replace_file(path, "".join(out))
    return path


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--corpora", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--heldout", default="")
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    held_dir = args.heldout or os.path.join(args.corpora, "_heldout")
    os.makedirs(held_dir, exist_ok=True)
    print("declarations -> " + write_declarations(args.out))
    for key, fam in FAMILIES.items():
        if args.only and key not in args.only.split(","):
            continue
        train, held = split_docs(args.corpora, fam)
        with open(os.path.join(held_dir, fam["lang"] + ".txt"), "w", encoding="utf-8") as fh:
            fh.write("\n\f\n".join(held))
        names = [n for n, _ in fam["charsets"]]
        cpmaps, qt_version = charset_maps(names)
        if fam.get("composing"):
            encodable = set(chr(cp) for cp in cpmaps[names[0]][0x80:] if cp > 0)
            train = [windows_form(unicodedata.normalize("NFC", text), encodable) for text in train]
        native = set(fam["native"])
        freq = {}
        punct = {}
        total = 0
        for text in train:
            total += len(text)
            for c in text:
                if is_letter(c) or c in native:
                    freq[c] = freq.get(c, 0) + 1
                elif ord(c) >= 0x80:
                    punct[c] = punct.get(c, 0) + 1
        punct_share = {c: n / total for c, n in punct.items()}
        order = rank_letters(fam, freq, cpmaps)
        # Statistical ranks of the reserved letters, for comparison.
        natural = sorted(fam["native"], key=lambda c: (-freq.get(c, 0), c))
        fixed_notes = []
        if fam["reserved"]:
            fixed_notes.append("Fixed orders (frequency rank in this corpus): " + ", ".join(
                "U+%04X %d (%d)" % (ord(c), o, natural.index(c) + 1) for c, o in fam["reserved"].items()) + ".")
        for note in fixed_notes:
            print(key + ": " + note)
        maps = [build_map(fam, n, order, cpmaps[n], punct_share) for n in names]
        ascii_orders = [o for c, o in order.items() if c in LATIN + LATIN.upper()]
        matrix, share, seen, pairs = pair_matrix(order, train, ascii_orders, fam.get("ascii_native", False))
        info = dict(maps=maps, matrix=matrix, share=share, seen=seen, pairs=pairs, ndocs=len(train), chars=total,
                    notes=fixed_notes, qt=qt_version)
        p = write_family(args.out, key, fam, info)
        below = [sum(1 for v in m if v <= 63) for m in maps]
        print("%s: %d training docs, %d held out, %d characters, top-512 share %.4f, pairs seen %d, "
              "bytes below 64 %s -> %s" % (key, len(train), len(held), total, share, seen, below, p))


if __name__ == "__main__":
    main()
