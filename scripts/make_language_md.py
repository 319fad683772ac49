#!/usr/bin/env python3
"""Writes the language reference: the hand-written introduction and worked examples of
docs/language/intro.md with the tables of commands, functions and system variables made
from the token tables, where "@TOKEN_TABLES@" stands.

usage: make_language_md.py INTRO OUTPUT COMMANDS.def FUNCTIONS.def SYSVARS.def [NOTES MESSAGES.def]

NOTES (docs/language/token_notes.txt) gives tokens their arguments and the numbers of the
messages they raise; MESSAGES.def (core/message_texts.def) gives those numbers their texts.
Fails (exit 1) when a token has no description, so that the reference never has a blank
row, and when a note names a token or a message that does not exist.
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

KINDS = ("command", "function", "sysvar")
MESSAGE = re.compile(r'^ZMSG\((\d+),\s*"((?:[^"\\]|\\.)*)"\)')

def read_messages(path):
    texts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = MESSAGE.match(line.strip())
            if m:
                texts[int(m.group(1))] = m.group(2).replace('\\"', '"').replace("\\r\\n", " ").strip()
    return texts

def read_notes(path, tables, messages):
    notes = {}
    known = {kind: {m for _, m, _, _, _ in rows} for kind, rows in zip(KINDS, tables)}
    problems = []
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            parts = [p.strip() for p in line.split("|")]
            head = parts[0].split()
            if len(parts) != 3 or len(head) != 2 or head[0] not in KINDS:
                problems.append("%s:%d: not KIND MNEMONIC | ARGUMENTS | MESSAGES" % (path, n))
                continue
            kind, mnemonic = head
            if mnemonic not in known[kind]:
                problems.append("%s:%d: there is no %s %s" % (path, n, kind, mnemonic))
                continue
            numbers = [] if parts[2] == "-" else [x.strip() for x in parts[2].split(",")]
            texts = []
            for x in numbers:
                if not x.isdigit() or int(x) not in messages:
                    problems.append("%s:%d: there is no message %s" % (path, n, x))
                    continue
                texts.append('%s "%s"' % (x, messages[int(x)]))
            notes[(kind, mnemonic)] = ("" if parts[1] == "-" else parts[1], "; ".join(texts) if texts else "-")
    if problems:
        sys.exit("\n".join(problems))
    return notes

def cell(text):
    return text.replace("|", "\\|")

def table(rows, form, heading, kind, notes):
    out = ["| Token | Mnemonic | Written as | What it does | Arguments | Messages |", "|---:|---|---|---|---|---|"]
    for token, mnemonic, label, _, _ in sorted(rows):
        args, raised = notes.get((kind, mnemonic), ("", ""))
        out.append("| %d | `%s` | `%s` | %s | %s | %s |" % (token, cell(mnemonic), cell(form(mnemonic)), cell(label),
                                                          "`%s`" % cell(args) if args else "", cell(raised)))
    return "## %s (%d)\n\n%s\n" % (heading, len(rows), "\n".join(out))

def main():
    if len(sys.argv) not in (6, 8):
        sys.exit(__doc__)
    intro, output, commands, functions, sysvars = sys.argv[1:6]
    tables = [read_table(p) for p in (commands, functions, sysvars)]
    missing = ["%s:%d: token %d (%s) has no description" % (p, n, t, m)
               for rows in tables for t, m, label, p, n in rows if not label.strip()]
    if missing:
        sys.exit("\n".join(missing))
    notes = read_notes(sys.argv[6], tables, read_messages(sys.argv[7])) if len(sys.argv) == 8 else {}
    generated = "\n".join([
        table(tables[0], lambda m: m + " ...", "Commands", "command", notes),
        table(tables[1], lambda m: "@" + m + "(...)", "Functions", "function", notes),
        table(tables[2], lambda m: m, "System variables", "sysvar", notes),
    ])
    with open(intro, encoding="utf-8") as f:
        text = f.read()
    if "@TOKEN_TABLES@" not in text:
        sys.exit("%s: no @TOKEN_TABLES@ marker" % intro)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text.replace("@TOKEN_TABLES@", generated.rstrip("\n")))

if __name__ == "__main__":
    main()
