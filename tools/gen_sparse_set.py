#!/usr/bin/env python3
"""Write the sparse test set of the accuracy benchmark: mostly-ASCII mail
text with a few characters of another language in it.

Real mail is rarely text in its language from the first byte: replies quote
English, signatures hold no-break spaces, URLs and code surround a
paragraph, a name or two is written in another script. This set has that
shape. Each document is one of the ASCII frames below (prose, a quoted
reply, code, URLs, headers quoted in a body) with k words of a language
inserted at word boundaries, k in 1, 2, 5, 20 and 100. The words come only
from the held-out tenth of the training sources (<heldout>/<lang>.txt as
written by gen_language_models.py and export_heldout.py), never from other
text. Two sets have no language of their own:

  nbsp      no-break spaces (U+00A0) put into the frames, k of them
  fwpunct   full-width CJK punctuation and ideographic spaces put into the
            English frames, k of them

Usage:
    python3 tools/gen_sparse_set.py --heldout <folder> --out <folder>
Writes OUT/<set>.k<k>.txt, UTF-8, documents separated by form feeds, and
OUT/MANIFEST with the SHA-256 of every held-out file read. The benchmark
encodes each document in the charsets of its language:
    build/benchmarks/probeaccuracy <heldout> --sparse OUT
"""

import argparse
import hashlib
import os
import random
import re

KS = [1, 2, 5, 20, 100]
DOCUMENTS = 60
SEED = 22

LANGUAGES = [
    "ar", "bg", "cs", "de", "el", "es", "et", "fa", "fr", "he", "hr", "hu", "it", "ja", "ko", "lt", "lv",
    "pl", "pt", "ro", "ru", "sk", "sl", "th", "tr", "uk", "zh-cn", "zh-tw",
]
# Written without spaces between words: a word is a run of 1 to 4 of the
# language's characters.
UNSPACED = {"ja", "zh-cn", "zh-tw", "th"}

FRAMES = [
    """Hi all,

thanks for the quick answers yesterday. I have tried the patch on the test
machine and the build goes through now, but the nightly job still fails at
the packaging step. The log says the archive is missing two files, which is
odd because they are listed in the manifest. Could someone who knows the
release scripts have a look before Friday? I will be away next week and
would like to get this settled first.

Best regards,
Martin
""",
    """On Tue, Mar 4, 2025 at 10:12 AM, Anna Berg <anna@example.org> wrote:
> We moved the meeting to Thursday at three, room 2.14 as usual.
> Please bring the printed budget sheet, the projector is broken again.
>
>> Is the budget final or are we still allowed to change the travel line?
>
> Still open. Send me your numbers by Wednesday noon.

OK, I will send them tonight. See you on Thursday.
""",
    """The function below reads the configuration file and returns a map of
keys to values. Lines starting with a hash are comments.

    def read_config(path):
        result = {}
        with open(path) as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                key, _, value = line.partition("=")
                result[key.strip()] = value.strip()
        return result

Call it with the path of the file, for example read_config("app.ini").
""",
    """Useful links for the new team members:

  Wiki start page: https://wiki.example.com/team/start
  Issue tracker:   https://tracker.example.com/projects/core/issues
  Build status:    https://ci.example.com/job/core-nightly/lastBuild/
  Mailing list:    mailto:core-dev@lists.example.com

Please read the onboarding page first, it explains how to get an account
and which channels we use for what.
""",
    """---------- Forwarded message ---------
From: Billing Department <billing@example.net>
Date: Mon, 3 Feb 2025 08:41:17 +0000
Subject: Your invoice 2025-0142
To: customer@example.com

Dear customer, your invoice for January is attached as a PDF file. The
amount will be charged to your account on the 15th of the month. If you
have any questions, reply to this message or call us on weekdays.
""",
    """Release notes, version 4.2

* The importer now keeps the original file dates.
* Fixed a crash when the disk is full while saving.
* The settings dialog remembers its size and position.
* Faster start on machines with many fonts installed.
* Translations updated for twelve languages.

Upgrade from 4.1 is automatic; older versions should export their data
first and import it after the installation.
""",
    """Hello,

I ordered the blue jacket in size medium three weeks ago and it has not
arrived yet. The tracking page has shown the same status for ten days now.
Could you check with the carrier what happened, or send a new one? My
order number is 88231-B and the delivery address has not changed.

Thank you,
Laura

--
Laura Meyer | Sales | +44 20 7946 0958
""",
    """> > The server restarts every night at two, is that on purpose?
> It is the backup job, it stops the service while copying the database.
> We could switch to snapshots, but nobody had time to test it.

I can test snapshots on the staging box this week if someone gives me the
credentials. It should cut the downtime to a few seconds.
""",
]

# Full-width punctuation and the ideographic space, as GB2312/GBK mail
# writes them after English words.
FULL_WIDTH = ["\uff0c", "\u3002", "\uff1a", "\uff1b", "\uff01", "\uff1f", "\u3001", "\u3000", "\uff08", "\uff09"]


def read_documents(path):
    with open(path, encoding="utf-8") as f:
        return f.read().split("\f")


def words_of(lang, documents):
    """The distinct non-ASCII words of the held-out text, in text order."""
    seen = set()
    words = []
    for doc in documents:
        if lang in UNSPACED:
            runs = re.findall(r"[^\x00-\x7f\s\u3000-\u303f\uff00-\uffef]+", doc)
            candidates = []
            for run in runs:
                for i in range(0, len(run), 4):
                    candidates.append(run[i:i + 4])
        else:
            candidates = [w.strip(".,;:!?()[]\"'\u00ab\u00bb") for w in doc.split()]
        for word in candidates:
            if not word or len(word) > 20 or word in seen or all(ord(c) < 0x80 for c in word):
                continue
            if any(ord(c) < 0x20 or 0x7f <= ord(c) < 0xa0 for c in word):
                continue
            seen.add(word)
            words.append(word)
    return words


def frame_text(index, min_gaps):
    """Frames from index on, joined until they have min_gaps spaces."""
    text = ""
    i = index
    while text.count(" ") < min_gaps:
        text += FRAMES[i % len(FRAMES)] + "\n"
        i += 1
    return text


def insert_at_gaps(text, pieces, rng, before=True):
    """Puts each piece at a distinct space of the text (a piece of its own
    between spaces, or glued to the word before it when before is False)."""
    gaps = [m.start() for m in re.finditer(" ", text)]
    chosen = sorted(rng.sample(gaps, len(pieces)))
    out = []
    last = 0
    for gap, piece in zip(chosen, pieces):
        out.append(text[last:gap])
        out.append(" " + piece if before else piece)
        last = gap
    out.append(text[last:])
    return "".join(out)


def language_set(words, k, rng):
    docs = []
    for n in range(DOCUMENTS):
        text = frame_text(n, 2 * k)
        docs.append(insert_at_gaps(text, rng.sample(words, min(k, len(words))), rng))
    return docs


def nbsp_set(k, rng):
    docs = []
    for n in range(DOCUMENTS):
        text = frame_text(n, 2 * k)
        gaps = sorted(rng.sample([m.start() for m in re.finditer(" ", text)], k))
        chars = list(text)
        for gap in gaps:
            chars[gap] = "\u00a0"
        docs.append("".join(chars))
    return docs


def full_width_set(k, rng):
    docs = []
    for n in range(DOCUMENTS):
        text = frame_text(n, 2 * k)
        docs.append(insert_at_gaps(text, [rng.choice(FULL_WIDTH) for _ in range(k)], rng, before=False))
    return docs


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--heldout", required=True)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    manifest = []
    sets = {}
    for lang in LANGUAGES:
        path = os.path.join(args.heldout, lang + ".txt")
        if not os.path.exists(path):
            print("missing", path)
            continue
        with open(path, "rb") as f:
            manifest.append("%s  %s.txt" % (hashlib.sha256(f.read()).hexdigest(), lang))
        words = words_of(lang, read_documents(path))
        for k in KS:
            sets[(lang, k)] = language_set(words, k, random.Random("%s-%d-%d" % (lang, k, SEED)))
    for k in KS:
        sets[("nbsp", k)] = nbsp_set(k, random.Random("nbsp-%d-%d" % (k, SEED)))
        sets[("fwpunct", k)] = full_width_set(k, random.Random("fwpunct-%d-%d" % (k, SEED)))
    for (name, k), docs in sorted(sets.items()):
        with open(os.path.join(args.out, "%s.k%d.txt" % (name, k)), "w", encoding="utf-8") as f:
            f.write("\f".join(docs))
    with open(os.path.join(args.out, "MANIFEST"), "w", encoding="utf-8") as f:
        f.write("# python3 tools/gen_sparse_set.py --heldout <folder> --out <folder>\n")
        f.write("\n".join(manifest) + "\n")
    print("wrote %d files to %s" % (len(sets), args.out))


if __name__ == "__main__":
    main()
