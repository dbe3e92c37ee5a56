#!/usr/bin/env python3
"""Write the held-out tenth of the LibreOffice help corpora as plain UTF-8
text, for the accuracy benchmark (benchmarks/probers/probeaccuracy).

The languages of the single-byte models are written by
gen_language_models.py itself; this covers the others.

Usage:
    python3 tools/export_heldout.py --corpora /work/corpora
Writes CORPORA/_heldout/<lang>.txt, documents separated by form feeds.
"""

import argparse
import os

from gen_language_models import docs_help

LANGS = ["fr", "de", "es", "pt", "it", "ja", "ko", "zh-cn", "zh-tw"]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--corpora", required=True)
    args = ap.parse_args()
    out_dir = os.path.join(args.corpora, "_heldout")
    os.makedirs(out_dir, exist_ok=True)
    for lang in LANGS:
        root = os.path.join(args.corpora, "libreoffice-help-" + lang)
        if not os.path.isdir(root):
            print("missing", root)
            continue
        # The help folders name the region in upper case (zh-CN).
        folder = lang if "-" not in lang else lang.split("-")[0] + "-" + lang.split("-")[1].upper()
        docs = sorted(docs_help(root, folder))
        held = [text for i, (_, text) in enumerate(docs) if i % 10 == 9]
        with open(os.path.join(out_dir, lang + ".txt"), "w", encoding="utf-8") as fh:
            fh.write("\n\f\n".join(held))
        print(lang, len(held), "documents")


if __name__ == "__main__":
    main()
