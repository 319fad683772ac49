#!/usr/bin/env python3
"""Writes the language reference: the hand-written introduction and worked examples of
docs/language/intro.md with the tables of commands, functions and system variables made
from the token tables, where "@TOKEN_TABLES@" stands.

usage: make_language_md.py INTRO OUTPUT COMMANDS.def FUNCTIONS.def SYSVARS.def

Fails (exit 1) when a token has no description, so that the reference never has a blank
row.
"""
import re
import sys

ENTRY = re.compile(r'^Z(CMD|FN|SV)\((\d+),\s*(\w+),\s*"((?:[^"\\]|\\.)*)",\s*"((?:[^"\\]|\\.)*)"\)\s*$')

def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line.startswith("Z"):
                continue
            m = ENTRY.match(line)
            if not m:
                sys.exit("%s:%d: not a token entry: %s" % (path, n, line))
            rows.append((int(m.group(2)), m.group(4), m.group(5).replace('\\"', '"'), path, n))
    return rows

def cell(text):
    return text.replace("|", "\\|")

def table(rows, form, heading):
    out = ["| Token | Mnemonic | Written as | What it does |", "|---:|---|---|---|"]
    for token, mnemonic, label, _, _ in sorted(rows):
        out.append("| %d | `%s` | `%s` | %s |" % (token, cell(mnemonic), cell(form(mnemonic)), cell(label)))
    return "## %s (%d)\n\n%s\n" % (heading, len(rows), "\n".join(out))

def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    intro, output, commands, functions, sysvars = sys.argv[1:]
    tables = [read_table(p) for p in (commands, functions, sysvars)]
    missing = ["%s:%d: token %d (%s) has no description" % (p, n, t, m)
               for rows in tables for t, m, label, p, n in rows if not label.strip()]
    if missing:
        sys.exit("\n".join(missing))
    generated = "\n".join([
        table(tables[0], lambda m: m + " ...", "Commands"),
        table(tables[1], lambda m: "@" + m + "(...)", "Functions"),
        table(tables[2], lambda m: m, "System variables"),
    ])
    with open(intro, encoding="utf-8") as f:
        text = f.read()
    if "@TOKEN_TABLES@" not in text:
        sys.exit("%s: no @TOKEN_TABLES@ marker" % intro)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text.replace("@TOKEN_TABLES@", generated.rstrip("\n")))

if __name__ == "__main__":
    main()
