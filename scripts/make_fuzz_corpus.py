#!/usr/bin/env python3
"""Makes the seed corpora of the fuzz targets (tests/fuzz/corpus/TARGET/) from the test
fixtures: the example listings and the programs and events of the end-to-end cases, the
program files they assemble to, INI texts, and the table fixtures.

    scripts/make_fuzz_corpus.py build/tools/zintasm
"""
import glob
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import tempfile

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
zintasm = sys.argv[1] if len(sys.argv) > 1 else os.path.join(top, "build/tools/zintasm")
out = os.path.join(top, "tests/fuzz/corpus")


def put(target, data, ext=""):
    d = os.path.join(out, target)
    os.makedirs(d, exist_ok=True)
    name = hashlib.sha1(data).hexdigest()[:16] + ext
    with open(os.path.join(d, name), "wb") as f:
        f.write(data)


def sections(path):
    parts, name = {}, None
    for line in open(path, encoding="utf-8").read().split("\n"):
        if line.startswith("--- "):
            name = line[4:].strip()
            parts[name] = []
        elif name:
            parts[name].append(line)
    return {k: "\n".join(v).strip("\n") + "\n" for k, v in parts.items()}


for target in ("loader", "disassembler", "assembler", "events", "ini", "tables", "program", "bmp", "icons",
               "line_cache"):
    shutil.rmtree(os.path.join(out, target), ignore_errors=True)

listings = [open(p, encoding="utf-8").read() for p in sorted(glob.glob(os.path.join(top, "examples/*.zas")))]
events = []
for case in sorted(glob.glob(os.path.join(top, "tests/e2e/cases/**/*.case"), recursive=True)):
    s = sections(case)
    if "program" in s:
        listings.append(s["program"])
    if "events" in s:
        events.append(s["events"])

with tempfile.TemporaryDirectory() as tmp:
    for i, text in enumerate(listings):
        put("assembler", text.encode("utf-8"), ".zas")
        src, prog = os.path.join(tmp, "p%d.zas" % i), os.path.join(tmp, "p%d.ZIN" % i)
        open(src, "w", encoding="utf-8").write(text)
        if subprocess.run([zintasm, src, "-o", prog], capture_output=True).returncode == 0:
            data = open(prog, "rb").read()
            put("loader", data, ".ZIN")
            put("disassembler", data, ".ZIN")
            put("program", data, ".ZIN")
for text in events:
    put("events", text.encode("utf-8"))

for text in (
    "[drives]\r\nE = daten\r\nF = /gibt/es/nicht\r\n",
    "[windows]\r\nload=\r\n; Kommentar\r\n[intl]\r\nsDate=.\r\niDate=1\r\nsShortDate=dd.MM.yyyy\r\n",
    "[drives]\nD=.\nd=doppelt\n[andere]\nx='in Anführung'\n\x1a rest",
):
    put("ini", text.encode("cp1252"))

fx = os.path.join(top, "tests/fixtures/tables")


def table(dbf, dbt=None, ndx=None, dbt_limit=60000):
    b = lambda n: open(os.path.join(fx, n), "rb").read() if n else b""
    d, m, x = b(dbf), b(dbt)[:dbt_limit], b(ndx)
    put("tables", struct.pack("<II", len(d), len(m)) + d + m + x)


table("KLEIN.DBF", None, "KLNAME.NDX")
table("KLEIN.DBF", None, "KLGEB.NDX")
table("ORTE.DBF")
table("KUNDEN.DBF", "KUNDEN.DBT", "KNR.NDX")

# The BMP fixtures of every kind the reader takes, as the other tools made them.
for p in sorted(glob.glob(os.path.join(top, "tests/fixtures/bmp/*.BMP"))):
    put("bmp", open(p, "rb").read(), ".BMP")

# Icon files and the start of executables for the icon counter, and the icon tests' fixtures
# (icon files by icotool at each depth, damaged ones, NE and PE executables with icons) for
# the extraction.
for p in sorted(glob.glob(os.path.join(top, "tests/fixtures/icons/*"))):
    put("icons", open(p, "rb").read())
with tempfile.TemporaryDirectory() as d:
    subprocess.run([sys.executable, os.path.join(top, "tests/icons/make_icon_fixtures.py"), d], check=True)
    for p in sorted(glob.glob(os.path.join(d, "*.ICO")) + glob.glob(os.path.join(d, "*.EXE"))):
        put("icons", open(p, "rb").read())

# The line-cache target reads its input as the choices of its program generator: any bytes
# make a program, so the seeds are fixed streams of arbitrary bytes of a few lengths.
import random
for i in range(8):
    r = random.Random(i + 100)
    put("line_cache", bytes(r.randrange(256) for _ in range(r.randrange(40, 400))))
