#!/usr/bin/env python3
# SPDX-License-Identifier: LGPL-2.0-or-later
"""Generates the HTML character entity table of VelCharsets.

Reads the HTML 4.01 entity sets (HTMLlat1.ent, HTMLsymbol.ent,
HTMLspecial.ent), adds the library's further names, places every row of
the table at the perfect-hash slot of its name, checks that the slots are
collision-free, and writes src/charsets/velcharsets_entities_generated.h.

Usage:
    python3 tools/gen_entities.py [ENT_DIR] [OUTPUT]
ENT_DIR defaults to the directory installed by Debian's w3c-sgml-lib.
"""

import os
import platform
import re
import subprocess
import sys

from referencefixtures import replace_file

DEFAULT_ENT_DIR = "/usr/share/xml/w3c-sgml-lib/schema/dtd/REC-html401-19991224"
ENT_FILES = ["HTMLlat1.ent", "HTMLsymbol.ent", "HTMLspecial.ent"]
DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "charsets",
                              "velcharsets_entities_generated.h")

# Names accepted beyond HTML 4.01: Czech and Slovak letters, upper-case
# spellings, and misspellings seen in real mail.
EXTRA_ENTITIES = [
    ("Ccaron", 0x010C), ("ccaron", 0x010D), ("Dcaron", 0x010E), ("dcaron", 0x010F),
    ("Ecaron", 0x011A), ("ecaron", 0x011B), ("Ncaron", 0x0147), ("ncaron", 0x0148),
    ("Rcaron", 0x0158), ("rcaron", 0x0159), ("Tcaron", 0x0164), ("tcaron", 0x0165),
    ("Uring", 0x016E), ("uring", 0x016F), ("Zcaron", 0x017D), ("zcaron", 0x017E),
    ("QUOT", 0x0022), ("AMP", 0x0026), ("LT", 0x003C), ("GT", 0x003E),
    ("apos", 0x0027), ("dol", 0x0024), ("dollar", 0x0024), ("percnt", 0x0025),
    ("endash", 0x2013), ("emdash", 0x2014), ("supl", 0x00B9), ("eague", 0x00E9),
    ("Eague", 0x00C9),
]

# Row order of the table; each name's position is its row index.
TABLE_ORDER = """
and rho darr dcaron rarr rcaron Tcaron int ncaron eta ecaron Tau uarr tcaron Mu Phi Ncaron isin
thorn zcaron tau Theta Dcaron nu Psi acute Zcaron Scaron Rho nsub theta there4 Nu euro acirc chi
ocirc Rcaron QUOT icirc ccaron radic amp ecirc phi para ucirc equiv psi iota omicron not raquo part
rdquo rsquo rsaquo LT Chi bdquo Ccaron lt larr notin aacute AMP oacute quot rceil iacute GT uml
Ocirc curren or cap nabla eacute Acirc uacute atilde otilde kappa scaron Kappa ntilde Omicron Yacute
cup trade Ntilde dol sdot pound Lambda Ucirc ccedil Eta oline Ecaron mu sub Oacute ne harr crarr
Aacute loz apos laquo iquest sube ldquo brvbar prod lsquo lsaquo eth beta infin Otilde Xi macr ang
Atilde ensp Ccedil ni zeta lceil emsp Ecirc Uacute gt Zeta agrave Pi rang ograve sup sup1 omega
igrave sup3 image thinsp sup2 egrave bull empty ugrave supe yacute cent nbsp lambda xi ETH sbquo
prop eague dollar le shy ordm divide pi real Eacute auml rlm ouml iuml Icirc zwj delta euml Ograve
uuml Omega weierp zwnj Agrave ordf exist sum Iota oplus perp Gamma otimes piv circ Prime endash yen
Yuml Delta rfloor copy ndash emdash epsilon lang percnt upsilon cedil spades supl Ugrave cong tilde
Iacute Ouml lowast Auml clubs fnof aring frac14 dArr prime frac34 rArr asymp frac12 lrm THORN middot
sect uring uArr alpha ge deg reg Uuml upsih iexcl Egrave OElig AElig micro Eague yuml lfloor Upsilon
oslash Aring Euml szlig forall dagger Alpha mdash Igrave lArr Uring thetasym Epsilon sim diams Dagger
Oslash aelig oelig permil hearts gamma Iuml minus plusmn times hArr frasl Beta Sigma hellip sigma
alefsym sigmaf
""".split()

# Hash weight of each byte; bytes not listed never occur at a hashed
# position and get UNUSED_WEIGHT, which pushes the hash past the slot table.
CHAR_WEIGHTS = {
    "1": 0, "2": 10, "3": 5, "4": 0, "A": 95, "B": 465, "C": 125, "D": 40, "E": 210, "F": 20,
    "G": 30, "H": 0, "I": 295, "K": 5, "L": 5, "M": 0, "N": 30, "O": 85, "P": 35, "Q": 0,
    "R": 65, "S": 50, "T": 10, "U": 140, "V": 0, "X": 0, "Y": 55, "Z": 45, "a": 0, "b": 15,
    "c": 70, "d": 0, "e": 20, "f": 230, "g": 275, "h": 225, "i": 10, "j": 275, "k": 0, "l": 130,
    "m": 185, "n": 15, "o": 5, "p": 90, "q": 80, "r": 5, "s": 170, "t": 25, "u": 25, "v": 55,
    "w": 40, "x": 75, "y": 180, "z": 35, "{": 0,
}
UNUSED_WEIGHT = 1142
SLOT_COUNT = 1142
MIN_LENGTH = 2
MAX_LENGTH = 8
EXPECTED_HTML_ENTITIES = 252

ENTITY_RE = re.compile(r'<!ENTITY\s+([A-Za-z][A-Za-z0-9]*)\s+CDATA\s+"&#(\d+);"')


def fail(message):
    sys.stderr.write("gen_entities.py: %s\n" % message)
    sys.exit(1)


def read_html_entities(ent_dir):
    entities = {}
    for file_name in ENT_FILES:
        path = os.path.join(ent_dir, file_name)
        with open(path, encoding="latin-1") as ent:
            for name, code in ENTITY_RE.findall(ent.read()):
                if name in entities:
                    fail("%s defined twice" % name)
                entities[name] = int(code)
    if len(entities) != EXPECTED_HTML_ENTITIES:
        fail("expected %d HTML 4.01 entities, found %d" % (EXPECTED_HTML_ENTITIES, len(entities)))
    return entities


def weights():
    table = [UNUSED_WEIGHT] * 256
    for char, weight in CHAR_WEIGHTS.items():
        table[ord(char)] = weight
    return table


def entity_hash(name, table):
    data = name.encode("ascii")
    value = len(data) + table[data[0]] + table[(data[1] + 1) % 256]
    for byte in data[2:]:
        value += table[byte]
    return value


def build(ent_dir):
    codes = read_html_entities(ent_dir)
    for name, code in EXTRA_ENTITIES:
        if name in codes:
            fail("%s is already an HTML 4.01 entity" % name)
        codes[name] = code
    if len(TABLE_ORDER) != len(set(TABLE_ORDER)):
        fail("row order names a row twice")
    if set(TABLE_ORDER) != set(codes):
        missing = sorted(set(codes) - set(TABLE_ORDER))
        unknown = sorted(set(TABLE_ORDER) - set(codes))
        fail("row order does not match the entity sets (missing %s, unknown %s)" % (missing, unknown))

    table = weights()
    slots = [-1] * SLOT_COUNT
    for index, name in enumerate(TABLE_ORDER):
        if not MIN_LENGTH <= len(name) <= MAX_LENGTH:
            fail("%s has a length outside %d..%d" % (name, MIN_LENGTH, MAX_LENGTH))
        if codes[name] > 0xFFFF:
            fail("%s is outside the Basic Multilingual Plane" % name)
        slot = entity_hash(name, table)
        if slot >= SLOT_COUNT:
            fail("%s hashes to %d, past the slot table" % (name, slot))
        if slots[slot] != -1:
            fail("%s collides with %s in slot %d" % (name, TABLE_ORDER[slots[slot]], slot))
        slots[slot] = index
    used = sum(1 for s in slots if s != -1)
    if used != len(TABLE_ORDER):
        fail("expected %d used slots, found %d" % (len(TABLE_ORDER), used))
    return [(name, codes[name]) for name in TABLE_ORDER], table, slots


def wrap(values, per_line):
    lines = []
    for start in range(0, len(values), per_line):
        lines.append("    " + ", ".join(values[start:start + per_line]) + ",")
    return "\n".join(lines)


def package_version(package):
    """The installed version of a Debian package, or "not installed"."""
    result = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 and result.stdout.strip() else "not installed"


def render(rows, table, slots, ent_dir):
    out = []
    out.append("// SPDX-License-Identifier: LGPL-2.0-or-later")
    out.append("// Generated by tools/gen_entities.py; do not edit.")
    out.append("// Inputs: HTMLlat1.ent, HTMLsymbol.ent and HTMLspecial.ent of HTML 4.01")
    if os.path.abspath(ent_dir) == os.path.abspath(DEFAULT_ENT_DIR):
        out.append("// (Debian package w3c-sgml-lib %s, %s)," % (package_version("w3c-sgml-lib"), DEFAULT_ENT_DIR))
    else:
        out.append("// (read from %s)," % ent_dir)
    out.append("// plus the further names, row order and byte weights listed in the generator.")
    out.append("// Made with Python %s." % platform.python_version())
    out.append("// Reproduce with: python3 tools/gen_entities.py")
    out.append("// %d rows, %d slots, %d used." % (len(rows), SLOT_COUNT, sum(1 for s in slots if s != -1)))
    out.append("// clang-format off")
    out.append("#ifndef VELCHARSETS_ENTITIES_GENERATED_H")
    out.append("#define VELCHARSETS_ENTITIES_GENERATED_H")
    out.append("")
    out.append("#include <QtGlobal>")
    out.append("")
    out.append("namespace VelEntityTables")
    out.append("{")
    out.append("")
    out.append("struct EntityRow {")
    out.append("    char name[%d];" % (MAX_LENGTH + 1))
    out.append("    quint16 code;")
    out.append("};")
    out.append("")
    out.append("constexpr int entityCount = %d;" % len(rows))
    out.append("constexpr int entitySlotCount = %d;" % SLOT_COUNT)
    out.append("constexpr int entityMinLength = %d;" % MIN_LENGTH)
    out.append("constexpr int entityMaxLength = %d;" % MAX_LENGTH)
    out.append("")
    out.append("static const EntityRow entityTable[entityCount] = {")
    for index, (name, code) in enumerate(rows):
        out.append('    {"%s", 0x%04x}, // %d' % (name, code, index))
    out.append("};")
    out.append("")
    out.append("static const quint16 entityCharValues[256] = {")
    out.append(wrap([str(v) for v in table], 16))
    out.append("};")
    out.append("")
    out.append("static const qint16 entitySlotTable[entitySlotCount] = {")
    out.append(wrap([str(s) for s in slots], 16))
    out.append("};")
    out.append("")
    out.append("} // namespace VelEntityTables")
    out.append("")
    out.append("#endif")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def main():
    ent_dir = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_ENT_DIR
    output = sys.argv[2] if len(sys.argv) > 2 else DEFAULT_OUTPUT
    rows, table, slots = build(ent_dir)
    replace_file(output, render(rows, table, slots, ent_dir), encoding="ascii")


if __name__ == "__main__":
    main()
