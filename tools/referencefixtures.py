# SPDX-License-Identifier: LGPL-2.0-or-later
"""Shared end of the fixture tools that compare with Python's email package
and GMime: settle each case, stop on cases the references do not settle,
write the cases."""

import json
import os
import subprocess
import sys
import tempfile


def stop_on(problems, what):
    """Prints each (name, value, python, gmime) of @p problems and exits if there is one."""
    if problems:
        for name, value, py, gm in problems:
            print("%s %s: %r\n  python: %r\n  gmime:  %r" % (what, name, value, py, gm))
        sys.exit(1)


def settle(entries, python, gmime, agreed):
    """Makes a record of each case: @p entries are the tool's (name, value)
    or (name, value, ours, why) rows, @p python and @p gmime the two
    references' results in the same order. The expectation is ours where
    one is given, otherwise what @p agreed(python, gmime) makes of two
    results that agree (None where they do not). Stops on the cases the
    references leave open."""
    records = []
    disagreements = []
    for entry, py, gm in zip(entries, python, gmime):
        name, value = entry[0], entry[1]
        ours, why = (entry[2], entry[3]) if len(entry) > 2 else (None, None)
        expected = ours if ours is not None else agreed(py, gm)
        if expected is None:
            disagreements.append((name, value, py, gm))
            continue
        record = {"name": name, "value": value, "expected": expected, "python": py, "gmime": gm}
        if why:
            record["why"] = why
        records.append(record)
    stop_on(disagreements, "references disagree on")
    return records


GMIME_FRAME = r"""
#include <gmime/gmime.h>
#include <stdio.h>
#include <string.h>

static int hexval(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

static void hex(const char *s)
{
    for (const unsigned char *p = (const unsigned char *)(s ? s : ""); *p; p++)
        printf("%02x", *p);
}

int main(int argc, char **argv)
{
    g_mime_init();
    for (int i = 1; i < argc; i++) {
        size_t n = strlen(argv[i]) / 2;
        char *raw = g_malloc(n + 1);
        for (size_t k = 0; k < n; k++)
            raw[k] = (char)(hexval(argv[i][2 * k]) * 16 + hexval(argv[i][2 * k + 1]));
        raw[n] = 0;
@BODY@
        printf("\n");
        g_free(raw);
    }
    return 0;
}
"""


def run_gmime_helper(body, name, args):
    """Builds a GMime reader that runs the C statements @p body on each
    argument (hex-decoded into `raw`, printing its answer with hex()) and
    returns its output, a line per argument."""
    source = GMIME_FRAME.replace("@BODY@", body)
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, name + ".c")
        exe = os.path.join(tmp, name)
        with open(src, "w") as f:
            f.write(source)
        flags = subprocess.check_output(["pkg-config", "--cflags", "--libs", "gmime-3.0"], text=True).split()
        subprocess.check_call(["cc", "-O1", "-o", exe, src] + flags)
        return subprocess.check_output([exe] + args, text=True)


def replace_file(path, text, encoding="utf-8"):
    """Writes @p text to a file beside @p path and only then renames it over
    @p path, so a run that fails halfway leaves the committed file whole."""
    folder = os.path.dirname(os.path.abspath(path))
    fd, fresh = tempfile.mkstemp(prefix="." + os.path.basename(path) + ".", dir=folder)
    try:
        with os.fdopen(fd, "w", encoding=encoding, newline="\n") as f:
            f.write(text)
        os.chmod(fresh, 0o644)
        os.replace(fresh, path)
    except BaseException:
        os.unlink(fresh)
        raise


def write_cases(path, about, records):
    replace_file(path, json.dumps({"about": about, "cases": records}, ensure_ascii=False, indent=1) + "\n")
    print("wrote %d cases to %s" % (len(records), path))
