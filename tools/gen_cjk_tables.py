#!/usr/bin/env python3
# SPDX-License-Identifier: LGPL-2.0-or-later
"""Generates the CJK language statistics of the detection engine.

Writes, under src/probers/tables/:
  frequencyranks_generated.cpp     frequency ranks of Korean (KS X 1001 Hangul
                                   rows), simplified Chinese (GB2312 level one),
                                   traditional Chinese (Big5) and Japanese
                                   (JIS X 0208) characters
  hiraganapairs_generated.cpp      category of every pair of hiragana

The corpora are Debian packages at the versions pinned in debcorpus.py,
fetched into a work folder where missing (nothing is installed):

  Korean               libreoffice-help-ko
  Japanese             manpages-ja, libreoffice-help-ja
  simplified Chinese   manpages-zh (zh_CN pages only), libreoffice-help-zh-cn
  traditional Chinese  libreoffice-help-zh-tw, mediawiki (zh-hant messages)

Documents are enumerated in a fixed order, lines already seen earlier in the
language's corpus dropped; every tenth document (index % 10 == 9) goes to
the test split, which is written as UTF-8 text under
<workdir>/_cjk-testsplit/<language>/ for the accuracy check
(benchmarks/probers/cjkaccuracy) and never enters the statistics.

Usage:
  tools/gen_cjk_tables.py --workdir <folder> [--out src/probers/tables] [--testsplit <folder>]

Runs at development time only; needs apt-get, dpkg, groff and Python 3.
"""

import argparse
import concurrent.futures
import glob
import html
import json
import os
import platform
import re
import sys
import unicodedata

from debcorpus import PACKAGE_VERSIONS, fetch
from manpages import groff_version, render_man
from referencefixtures import replace_file

PACKAGES = {
    "ko": ["libreoffice-help-ko"],
    "ja": ["manpages-ja", "libreoffice-help-ja"],
    "zh_CN": ["manpages-zh", "libreoffice-help-zh-cn"],
    "zh_TW": ["libreoffice-help-zh-tw", "mediawiki"],
}

# Help folder name per LibreOffice help package.
LO_LANG = {
    "libreoffice-help-ko": "ko",
    "libreoffice-help-ja": "ja",
    "libreoffice-help-zh-cn": "zh-CN",
    "libreoffice-help-zh-tw": "zh-TW",
}

MAN_LANG = {"manpages-ja": "ja", "manpages-zh": "zh_CN"}

# Messages of one mediawiki i18n file per document.
MEDIAWIKI_MESSAGES_PER_DOCUMENT = 50

# (table size, first eight ranks that are kept as given).
RANK_TABLES = {
    "euckr": (2352, [13, 130, 120, 1396, 481, 1719, 1720, 328]),
    "gb2312": (3760, [1671, 749, 1443, 2364, 3924, 3807, 2330, 3921]),
    "big5": (5376, [1, 1801, 1506, 255, 1431, 198, 9, 82]),
    "jis": (4368, [40, 1, 6, 182, 152, 180, 295, 2127]),
}
FREQUENT = 512

HIRAGANA = 83
# Number of pairs per category, from category 5 down to 0.
CATEGORY_SIZES = {5: 358, 4: 1001, 3: 1649, 2: 622, 1: 769, 0: 2490}
FIRST_ROW = {3: 2, 39: 1, 67: 1, 71: 1, 82: 1}


# ---------------------------------------------------------------- corpora

def is_mostly_english(line):
    ascii_letters = sum(1 for c in line if c.isascii() and c.isalpha())
    others = sum(1 for c in line if not c.isascii() and c.isalpha())
    return ascii_letters > 2 * others


TAG = re.compile(r"<[^>]*>")
SCRIPT = re.compile(r"<(script|style)\b.*?</\1>", re.S | re.I)


def lo_help_documents(root, package):
    base = os.path.join(root, "usr/share/libreoffice/help", LO_LANG[package])
    for path in sorted(glob.glob(os.path.join(base, "**/*.html"), recursive=True)):
        with open(path, encoding="utf-8", errors="replace") as f:
            page = f.read()
        start = page.find('<div id="DisplayArea"')
        end = page.find('<div id="SearchFrame"')
        if start < 0 or end < start:
            continue
        body = SCRIPT.sub(" ", page[start:end])
        body = re.sub(r"<br\s*/?>|</p>|</h\d>|</li>|</td>|</div>", "\n", body, flags=re.I)
        text = html.unescape(TAG.sub("", body))
        lines = [ln.strip() for ln in text.splitlines()]
        yield os.path.relpath(path, root), [ln for ln in lines if ln and not is_mostly_english(ln)]


def man_documents(root, package):
    base = os.path.join(root, "usr/share/man", MAN_LANG[package])
    paths = sorted(p for p in glob.glob(os.path.join(base, "man*/*")) if p.endswith(".gz") and os.path.isfile(p))
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        for path, lines in zip(paths, pool.map(render_man, paths)):
            yield os.path.relpath(path, root), lines


WIKI_MARKUP = re.compile(r"\{\{[^{}]*\}\}|\[\[|\]\]|\$\d+|'''|''")


def mediawiki_documents(root):
    paths = sorted(glob.glob(os.path.join(root, "**/i18n/**/zh-hant.json"), recursive=True))
    for path in sorted(set(paths)):
        with open(path, encoding="utf-8") as f:
            messages = [v for k, v in json.load(f).items() if k != "@metadata" and isinstance(v, str)]
        for i in range(0, len(messages), MEDIAWIKI_MESSAGES_PER_DOCUMENT):
            lines = []
            for message in messages[i:i + MEDIAWIKI_MESSAGES_PER_DOCUMENT]:
                text = html.unescape(TAG.sub("", WIKI_MARKUP.sub("", message)))
                lines += [ln.strip() for ln in text.splitlines() if ln.strip()]
            yield "%s#%d" % (os.path.relpath(path, root), i // MEDIAWIKI_MESSAGES_PER_DOCUMENT), lines


def documents(workdir, language, versions):
    """All documents of a language, in a fixed order, as lists of lines.

    A line that already occurred anywhere earlier in the language's corpus
    is dropped, so boilerplate repeated on every page (translators' licence
    notes, "how to get" headings) does not weigh in the statistics, nor
    stands in both the training and the test split."""
    seen = set()
    for package in PACKAGES[language]:
        root = fetch(workdir, package)
        versions[package] = PACKAGE_VERSIONS[package]
        if package in LO_LANG:
            docs = lo_help_documents(root, package)
        elif package in MAN_LANG:
            docs = man_documents(root, package)
        else:
            docs = mediawiki_documents(root)
        for name, lines in docs:
            kept = []
            for ln in lines:
                if ln not in seen:
                    seen.add(ln)
                    kept.append(ln)
            if kept:
                yield name, "\n".join(kept) + "\n"


# ---------------------------------------------------------------- statistics

def order_map(table):
    """Character -> order, for every character that the order function of the
    analysis covers."""
    size = RANK_TABLES[table][0]
    result = {}

    def add(raw, order, codec):
        if 0 <= order < size:
            try:
                ch = raw.decode(codec)
            except UnicodeDecodeError:
                return
            if len(ch) == 1:
                result.setdefault(ch, order)

    if table == "euckr":
        for first in range(0xB0, 0xFF):
            for second in range(0xA1, 0xFF):
                add(bytes([first, second]), 94 * (first - 0xB0) + (second - 0xA1), "euc_kr")
    elif table == "gb2312":
        for first in range(0xB0, 0xFF):
            for second in range(0xA1, 0xFF):
                add(bytes([first, second]), 94 * (first - 0xB0) + (second - 0xA1), "gb2312")
    elif table == "big5":
        for first in range(0xA4, 0xFF):
            for second in list(range(0x40, 0x7F)) + list(range(0xA1, 0xFF)):
                offset = second - 0xA1 + 63 if second >= 0xA1 else second - 0x40
                add(bytes([first, second]), 157 * (first - 0xA4) + offset, "big5")
    elif table == "jis":
        for first in range(0xA1, 0xFF):
            for second in range(0xA1, 0xFF):
                add(bytes([first, second]), 94 * (first - 0xA1) + (second - 0xA1), "euc_jp")
    return result


def frequency_ranks(table, texts):
    size, fixed = RANK_TABLES[table]
    orders = order_map(table)
    counts = [0] * size
    for text in texts:
        for ch in text:
            order = orders.get(ch)
            if order is not None:
                counts[order] += 1
    # Descending frequency, ties (and all unseen characters) by code.
    by_frequency = sorted(range(size), key=lambda o: (-counts[o], o))
    rank = [0] * size
    for r, o in enumerate(by_frequency):
        rank[o] = r
    # Keep the first eight ranks as given: exchange with the character that
    # holds the wanted rank. A wanted rank beyond the table is held by no one;
    # then the least frequent character not fixed takes over the natural rank
    # of the fixed one, so that ranks stay distinct and exactly FREQUENT ranks
    # stay below FREQUENT.
    for order, wanted in enumerate(fixed):
        holder = {r: o for o, r in enumerate(rank)}
        if wanted in holder:
            other = holder[wanted]
        else:
            other = max(range(len(fixed), size), key=lambda o: rank[o])
            if rank[order] < FREQUENT:
                print("warning: %s order %d gives up a frequent rank" % (table, order), file=sys.stderr)
        rank[order], rank[other] = wanted, rank[order]
    assert len(set(rank)) == size
    assert sum(1 for r in rank if r < FREQUENT) == FREQUENT
    assert rank[:len(fixed)] == fixed
    seen = sum(1 for c in counts if c)
    return rank, seen, sum(counts)


def hiragana_categories(texts):
    counts = [[0] * HIRAGANA for _ in range(HIRAGANA)]
    singles = [0] * HIRAGANA
    pairs = 0
    for text in texts:
        previous = -1
        for ch in text:
            order = ord(ch) - 0x3041
            if 0 <= order < HIRAGANA:
                singles[order] += 1
                if previous >= 0:
                    counts[previous][order] += 1
                    pairs += 1
                previous = order
            else:
                previous = -1
    table = [[0] * HIRAGANA for _ in range(HIRAGANA)]
    remaining = dict(CATEGORY_SIZES)
    for col in range(HIRAGANA):
        category = FIRST_ROW.get(col, 0)
        table[0][col] = category
        remaining[category] -= 1
    cells = [(r, c) for r in range(1, HIRAGANA) for c in range(HIRAGANA)]
    # Most frequent first; unseen pairs come last and so fill category 0 first.
    # There are more unseen pairs than zeros: among them, the pairs of the
    # rarer hiragana (lower product of the single counts) become 0 first.
    cells.sort(key=lambda rc: (-counts[rc[0]][rc[1]], -singles[rc[0]] * singles[rc[1]], rc))
    position = 0
    for category in (5, 4, 3, 2, 1, 0):
        for r, c in cells[position:position + remaining[category]]:
            table[r][c] = category
        position += remaining[category]
    assert position == len(cells)
    histogram = {k: sum(row.count(k) for row in table) for k in CATEGORY_SIZES}
    assert histogram == CATEGORY_SIZES, histogram
    unseen = sum(1 for r, c in cells if counts[r][c] == 0)
    return table, pairs, unseen


# ---------------------------------------------------------------- output

def header(sources, versions, extra):
    lines = [
        "// SPDX-License-Identifier: LGPL-2.0-or-later",
        "// Generated by tools/gen_cjk_tables.py; do not edit.",
        "// Reproduce (byte for byte, with the package versions below, Python %s and groff %s):"
        % (platform.python_version(), groff_version()),
        "//   python3 tools/gen_cjk_tables.py --workdir <folder> --out src/probers/tables",
        "// Corpora (Debian packages, every tenth document held out for testing):",
    ]
    for language, packages in sources:
        lines.append("//   %-6s %s" % (language, ", ".join("%s %s" % (p, versions[p]) for p in packages)))
    lines += ["// " + e for e in extra]
    return "\n".join(lines) + "\n"


def format_array(values, per_line, width):
    rows = []
    for i in range(0, len(values), per_line):
        rows.append("    " + " ".join("%*d," % (width, v) for v in values[i:i + per_line]))
    return "\n".join(rows)


def write_if_changed(path, content):
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != content:
        replace_file(path, content)
        print("wrote", path)
    else:
        print("unchanged", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--workdir", required=True)
    parser.add_argument("--testsplit", default="", help="default: <workdir>/_cjk-testsplit")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "src/probers/tables"))
    args = parser.parse_args()

    versions = {}
    training = {}
    split_root = args.testsplit or os.path.join(args.workdir, "_cjk-testsplit")
    for language in PACKAGES:
        training[language] = []
        test_dir = os.path.join(split_root, language)
        os.makedirs(test_dir, exist_ok=True)
        for old in glob.glob(os.path.join(test_dir, "*.txt")):
            os.remove(old)
        held_out = 0
        for index, (name, text) in enumerate(documents(args.workdir, language, versions)):
            if index % 10 == 9:
                with open(os.path.join(test_dir, "%05d.txt" % index), "w", encoding="utf-8") as f:
                    f.write(text)
                held_out += 1
            else:
                training[language].append(text)
        print("%s: %d training documents, %d held out" % (language, len(training[language]), held_out),
              file=sys.stderr)

    tables = [
        ("euckr", "ko", "euckrFrequencyRanks", "Korean, KS X 1001 rows 0xB0-0xC8"),
        ("gb2312", "zh_CN", "gb2312FrequencyRanks", "simplified Chinese, GB2312 rows 0xB0-0xD7"),
        ("big5", "zh_TW", "big5FrequencyRanks", "traditional Chinese, Big5 from 0xA440"),
        ("jis", "ja", "jisFrequencyRanks", "Japanese, JIS X 0208 rows 1-47 (EUC-JP and Shift_JIS)"),
    ]
    body = []
    notes = []
    for table, language, name, what in tables:
        rank, seen, total = frequency_ranks(table, training[language])
        notes.append("%s: %d characters counted, %d of %d table entries seen" % (name, total, seen, len(rank)))
        body.append("// %s\nconst std::int16_t %s[%d] = {\n%s\n};\n" % (what, name, len(rank),
                                                                   format_array(rank, 16, 4), ))
    sources = [(lang, PACKAGES[lang]) for lang in ("ko", "zh_CN", "zh_TW", "ja")]
    content = (header(sources, versions, notes) + "\n#include \"frequencyranks.h\"\n\n"
               "namespace velencodingprober\n{\n\n" + "\n".join(body) + "\n} // namespace velencodingprober\n")
    write_if_changed(os.path.join(args.out, "frequencyranks_generated.cpp"), content)

    table, pairs, unseen = hiragana_categories(training["ja"])
    rows = []
    for r in range(HIRAGANA):
        rows.append("    {" + ",".join(str(v) for v in table[r]) + "}, // %s" % chr(0x3041 + r))
    notes = ["%d hiragana pairs counted, %d of %d pairs never seen" % (pairs, unseen, HIRAGANA * HIRAGANA),
             "Category by frequency rank of the pair: top 358 are 5, then 1001 are 4, 1649 are 3,",
             "622 are 2, 769 are 1 and 2490 are 0; unseen pairs ranked by the product of the",
             "counts of their two hiragana; row 0 (small a) is fixed."]
    content = (header([("ja", PACKAGES["ja"])], versions, notes) + "\n#include \"hiraganapairs.h\"\n\n"
               "namespace velencodingprober\n{\n\n"
               "// [previous hiragana][current hiragana], both from U+3041.\n"
               "const std::uint8_t hiraganaPairCategory[%d][%d] = {\n%s\n};\n\n"
               "} // namespace velencodingprober\n" % (HIRAGANA, HIRAGANA, "\n".join(rows)))
    write_if_changed(os.path.join(args.out, "hiraganapairs_generated.cpp"), content)


if __name__ == "__main__":
    main()
