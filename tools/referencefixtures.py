# SPDX-License-Identifier: LGPL-2.0-or-later
"""Shared end of the fixture tools that compare with Python's email package
and GMime: stop on cases the references do not settle, write the cases."""

import json
import sys


def stop_on(problems, what):
    """Prints each (name, value, python, gmime) of @p problems and exits if there is one."""
    if problems:
        for name, value, py, gm in problems:
            print("%s %s: %r\n  python: %r\n  gmime:  %r" % (what, name, value, py, gm))
        sys.exit(1)


def write_cases(path, about, records):
    with open(path, "w", encoding="utf-8") as f:
        json.dump({"about": about, "cases": records}, f, ensure_ascii=False, indent=1)
        f.write("\n")
    print("wrote %d cases to %s" % (len(records), path))
