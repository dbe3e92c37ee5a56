#!/usr/bin/env python3
"""Writes autotests/emailaddress/data/realaddresses.json.

Inputs: the address headers listed in HEADERS below (taken from real mail:
mailing lists, newsletters, ticket systems, the examples of RFC 5322 and
RFC 2047), the results of this library's address functions for them as
printed by the addressfixturedump helper, and for comparison the splitting
of Python's email.utils.getaddresses and of GMime 3's
internet_address_list_parse (also printed by the helper).

Reproduce with:
    cmake --build build --target addressfixturedump
    python3 tools/make_address_fixtures.py build/autotests/emailaddress/addressfixturedump

Every header where the addresses found differ from Python's or GMime's must
carry a note that says why; the script stops if one is missing.
"""

import email.utils
import inspect
import json
import platform
import subprocess
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from referencefixtures import replace_file  # noqa: E402

def python_getaddresses(header):
    """email.utils.getaddresses as the fixture was made with: security
    updates of Python (3.11.4, and Debian's 3.11.2) parse strictly by
    default, where older versions and the fixture do not."""
    if "strict" in inspect.signature(email.utils.getaddresses).parameters:
        return email.utils.getaddresses([header], strict=False)
    return email.utils.getaddresses([header])


# (header, note). The note explains where and why our splitting differs from
# Python's email.utils.getaddresses and GMime's internet_address_list_parse.
HEADERS = [
    ("Joe Doe <joe.doe@example.org>", ""),
    ('"Doe, Joe" <joe.doe@example.org>, "Smith, Jane" <jane@example.com>', ""),
    ('"Joe \\"JD\\" Doe" <jd@example.org>', ""),
    ("joe@example.org (Joe Doe), jane@example.com (Jane, the boss)", ""),
    ('john.q.public@example.com (John Q. Public) , "Mrs. \\"Jones\\"" <jones@example.com>', ""),
    ('<boss@nil.test>, "Giant; \\"Big\\" Box" <sysservices@example.net>', ""),
    ("Mary Smith <mary@x.test>, jdoe@example.org, Who? <one@y.test>", ""),
    ("Pete(A nice \\) chap) <pete(his account)@silly.test(his host)>", ""),
    ("Undisclosed recipients:;", ""),
    ("A Group:Ed Jones <c@a.test>,joe@where.test,John <jdoe@one.test>;", ""),
    ("Friends: alice@example.org, bob@example.net;, carol@example.com", ""),
    ("undisclosed-recipients:;", ""),
    ("Team: a@example.org, b@example.org;", ""),
    ("Team: a@example.org, b@example.org; c@example.org", ""),
    ('"Project: X": Ann <ann@example.org>;', ""),
    ("<a@example.org> <b@example.org>", ""),
    ("Ann <a@example.org> Bob <b@example.org>", ""),
    ("<fejj(recursive (comment) block)@helixcode.com>", ""),
    ("joe@example.org (Joe (the boss) Doe)", ""),
    ("<@route:user@domain.com>", ""),
    ("Joe <@hop1.test,@hop2.test:joe@example.org>, jane@example.org",
     "The comma between the hops of a source route does not split (GMime agrees); Python splits there "
     "and takes '@hop2.test' as an address."),
    ('"foo bar"@example.org', ""),
    ('Foo <"foo bar"@example.org>', ""),
    ("=?UTF-8?Q?J=C3=B6rg_M=C3=BCller?= <joerg@xn--mller-kva.de>", ""),
    ("=?ISO-8859-1?Q?Andr=E9?= Pirard <PIRARD@vm1.ulg.ac.be>", ""),
    ("=?utf-8?q?Doe=2C_Joe?= <joe@example.org>", ""),
    ('"=?utf-8?q?J=C3=B6rg?=" <j@example.org>', ""),
    ("=?utf-8?B?5byg5LiJ?= <zhang@\u4f8b\u5b50.\u6d4b\u8bd5>", ""),
    ("J\u00f6rg M\u00fcller <j\u00f6rg@m\u00fcller.example>", ""),
    ("user@b\u00fccher.de, user2@xn--bcher-kva.de", ""),
    ("info@xn--80ak6aa92e.com", ""),
    ("<bare@example.org>", ""),
    ("bare@example.org", ""),
    ('"Smith, John (Sales)" <john@example.com>; "O\'Brien" <ob@example.ie>',
     "A semicolon separates entries like a comma (address fields typed by users mix both); GMime "
     "takes it only as the end of a group and stops there."),
    ("Joe Doe <joe@example.org> (work), Jane <jane@example.org> (home)", ""),
    ('"Joe" <joe@example.org>, "Jane Roe"<jane@example.org>', ""),
    ("<joe@example.org> Joe",
     "Text after a closed angle address belongs to the display name; Python and GMime take 'Joe' as "
     "a second address."),
    ("joe@[192.168.0.1]", ""),
    ('"joe@home"@example.org', ""),
    ("a@b.example, , ,d@e.example", ""),
    (",,;;", ""),
    ("Joe\\, Doe <joe@example.org>",
     "A backslash-escaped comma does not split (GMime agrees); Python splits there and takes 'Joe\\' "
     "as an address."),
    ("this is not an address",
     "Splitting checks no address syntax, so text without an at-sign passes as a bare address "
     "(isValidAddress rejects it); Python takes only the first word, GMime finds no address."),
    ("postmaster", ""),
    ("(comment only)", ""),
    ("Joe <joe@example.org",
     "An unclosed angle address is rejected; Python and GMime repair it and give joe@example.org."),
    ('"unterminated <x@y.example>',
     "A quote never closed is read as text, so the angle address after it is found, as GMime finds it "
     "(the validator reports the quote); Python takes the rest as an address."),
    ('\\"Joe <joe@example.org>',
     "An escaped quote outside a quoted string is ordinary display-name text; Python opens a quoted "
     "string there and GMime finds no address."),
    ("joe@example.org>",
     "A stray '>' stays part of the bare address; Python and GMime drop it."),
    ("Joe Doe <joe@example.org>, Jane Roe <jane@example.org>) x@y.example",
     "An unbalanced ')' is read as display-name text (the validator reports it), so jane@example.org "
     "is found, as GMime finds it; Python reads on to the end and takes x@y.example too."),
    ("Monty Python: (hidden);", ""),
    ("unlisted-recipients:; (no To-header on input)", ""),
    ('"Joe <joe@example.com>',
     "A quote never closed is read as text, so joe@example.com is found, as GMime finds it (the "
     "validator reports the quote); Python takes the rest as an address."),
    ("Testing) <sam@example.com>",
     "An unbalanced ')' is read as display-name text (the validator reports it), so sam@example.com "
     "is found; Python also takes 'Testing' as an address, GMime finds none."),
    ("user@example.com <user@example.com>",
     "An at-sign in the display name does not make it an address (GMime agrees); Python takes two "
     "addresses."),
    ("\"Doe, Joe\" <joe@example.org>, =?utf-8?q?Ren=C3=A9e_Mar=C3=ADa?= <renee@xn--caf-dma.example>, "
     "support@example.com (Support Team); \"O'Hara, Scarlett\" <scarlett@tara.example>", ""),
]

def comparable(address):
    """GMime hands out IDN domains in Unicode; compare domains in ACE form."""
    local, at, domain = address.rpartition("@")
    if not at:
        return address
    try:
        domain = domain.encode("idna").decode("ascii")
    except UnicodeError:
        pass
    return local + "@" + domain.lower()


def our_addresses(case):
    """The addresses our splitter yields: addrSpec of each entry it accepts."""
    out = []
    for entry in case["entries"]:
        split = entry["splitAddress"]
        if split["result"] == 0:
            out.append(split["addrSpec"])
    return out


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    dumper = sys.argv[1]
    headers = [h for h, _ in HEADERS]
    dumped = json.loads(subprocess.run([dumper], input=json.dumps(headers).encode(),
                                       capture_output=True, check=True).stdout)
    cases = []
    missing = []
    for (header, note), case in zip(HEADERS, dumped):
        assert case["header"] == header
        python = [[n, a] for n, a in python_getaddresses(header)]
        ours = our_addresses(case)
        python_addrs = [a for _, a in python if a]
        gmime_addrs = [a for _, a in case["gmime"] if a]
        differs = []
        ours_cmp = [comparable(a) for a in ours]
        if ours_cmp != [comparable(a) for a in python_addrs]:
            differs.append("python")
        if ours_cmp != [comparable(a) for a in gmime_addrs]:
            differs.append("gmime")
        if differs and not note:
            missing.append(header)
        case["python"] = python
        case["differsFrom"] = differs
        case["note"] = note
        cases.append(case)
    if missing:
        sys.exit("headers whose splitting differs need a note:\n  " + "\n  ".join(missing))

    fixture = {
        "about": "Real address headers and what splitAddressList, splitAddress (string form; the outputs only "
                 "when the result is 0), isValidAddress, extractEmailAddressAndName and both normalisers make "
                 "of them. 'python' is email.utils.getaddresses, 'gmime' internet_address_list_parse with "
                 "groups flattened; 'differsFrom' names those whose addresses differ from ours and 'note' "
                 "says why. Generated by tools/make_address_fixtures.py; do not edit by hand.",
        "python": platform.python_version(),
        "cases": cases,
    }
    target = Path(__file__).resolve().parent.parent / "autotests/emailaddress/data/realaddresses.json"
    replace_file(str(target), json.dumps(fixture, ensure_ascii=False, indent=1) + "\n")
    print(f"wrote {target} ({len(cases)} headers)")


if __name__ == "__main__":
    main()
