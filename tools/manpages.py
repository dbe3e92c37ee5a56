"""Man pages rendered to plain text for the statistics generators.

The page source is decoded as UTF-8 here and every non-ASCII character is
handed to groff as a \\[uXXXX] escape, so groff never has to guess the input
encoding and needs no input preprocessor.
"""

import gzip
import re
import subprocess

CONTROLS = re.compile(r"[\x00-\x08\x0b-\x1f\x7f]")


def groff_escaped(source):
    text = source.decode("utf-8", errors="replace")
    return "".join(c if ord(c) < 0x80 else "\\[u%04X]" % ord(c) for c in text).encode("ascii")


def render_man(path):
    """The lines of the page at path (gzip-compressed), stripped, without
    empty lines."""
    with gzip.open(path, "rb") as f:
        source = f.read()
    out = subprocess.run(["groff", "-Tutf8", "-mandoc", "-rLL=200n", "-P-cbou"], input=groff_escaped(source),
                         capture_output=True).stdout.decode("utf-8", errors="replace")
    out = CONTROLS.sub("", out)
    return [ln.strip() for ln in out.splitlines() if ln.strip()]


def groff_version():
    out = subprocess.run(["groff", "--version"], capture_output=True, text=True).stdout
    return out.split("\n")[0].split()[-1]
