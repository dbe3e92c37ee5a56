#!/usr/bin/env python3
"""Write the held-out tenth of the corpora as plain UTF-8 text, for the
accuracy benchmark (benchmarks/probers/probeaccuracy).

The languages of the single-byte models are written by
gen_language_models.py itself; this covers the others. Each language is
cleaned and split exactly as its training generator does, so the test
documents are the very documents that generator left out:

  ja, ko, zh-cn, zh-tw   gen_cjk_tables.py (help pages cut to the display
                         area, mostly-English lines and repeated lines
                         dropped; man pages and message files included)

Usage:
    python3 tools/export_heldout.py --corpora <folder> [--out DIR]
Writes DIR/<lang>.txt (default CORPORA/_heldout), documents separated by
form feeds.
"""

import argparse
import os

import gen_cjk_tables

# Accuracy-tool language -> language of gen_cjk_tables.py.
CJK = {"ja": "ja", "ko": "ko", "zh-cn": "zh_CN", "zh-tw": "zh_TW"}


def cjk_held_out(corpora, lang):
    versions = {}
    docs = gen_cjk_tables.documents(corpora, CJK[lang], versions)
    return [text.rstrip("\n") for i, (_, text) in enumerate(docs) if i % 10 == 9]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--corpora", required=True)
    ap.add_argument("--out", default="")
    args = ap.parse_args()
    out_dir = args.out or os.path.join(args.corpora, "_heldout")
    os.makedirs(out_dir, exist_ok=True)
    for lang in CJK:
        held = cjk_held_out(args.corpora, lang)
        with open(os.path.join(out_dir, lang + ".txt"), "w", encoding="utf-8") as fh:
            fh.write("\n\f\n".join(held))
        print(lang, len(held), "documents,", sum(len(t) for t in held), "characters")


if __name__ == "__main__":
    main()
