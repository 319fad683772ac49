#!/usr/bin/env python3
"""Draws the application icon: a small window of the old kind (frame, blue caption bar,
white client area) with a red "Z" in it. Writes the same figure as SVG and as PNG pictures
of the usual icon sizes, so no picture has to be kept in the repository.

usage: make_icon.py OUTDIR SIZE...   writes OUTDIR/zintar.svg and OUTDIR/SIZE/zintar.png
"""
import os
import struct
import sys
import zlib

# Figures in unit coordinates (0..1), painted in order: (colour, polygon).
def rect(l, t, r, b):
    return [(l, t), (r, t), (r, b), (l, b)]

FIGURES = [
    ((0x40, 0x40, 0x40), rect(0.04, 0.08, 0.96, 0.92)),   # frame
    ((0xC0, 0xC0, 0xC0), rect(0.07, 0.11, 0.93, 0.89)),   # frame face
    ((0x00, 0x00, 0x80), rect(0.09, 0.13, 0.91, 0.28)),   # caption bar
    ((0xFF, 0xFF, 0xFF), rect(0.09, 0.30, 0.91, 0.87)),   # client area
    ((0xC0, 0x00, 0x00), [(0.26, 0.38), (0.74, 0.38), (0.74, 0.48), (0.42, 0.71), (0.74, 0.71),
                          (0.74, 0.81), (0.26, 0.81), (0.26, 0.71), (0.58, 0.48), (0.26, 0.48)]),  # Z
]

def inside(poly, x, y):
    hit = False
    j = len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit

def render(size, samples=4):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / size
                    y = (py + (sy + 0.5) / samples) / size
                    colour = None
                    for c, poly in FIGURES:
                        if inside(poly, x, y):
                            colour = c
                    if colour:
                        acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 255
            n = samples * samples
            alpha = acc[3] // n
            if alpha:
                # Colours are averaged over the covered samples only (straight alpha).
                covered = acc[3] // 255
                row += bytes((acc[0] // covered, acc[1] // covered, acc[2] // covered, alpha))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return rows

def png(size, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

def svg():
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 1 1">']
    for (r, g, b), poly in FIGURES:
        pts = " ".join("%g,%g" % p for p in poly)
        parts.append('  <polygon fill="#%02x%02x%02x" points="%s"/>' % (r, g, b, pts))
    parts.append("</svg>\n")
    return "\n".join(parts)

def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, "zintar.svg"), "w") as f:
        f.write(svg())
    for s in sys.argv[2:]:
        size = int(s)
        os.makedirs(os.path.join(out, s), exist_ok=True)
        with open(os.path.join(out, s, "zintar.png"), "wb") as f:
            f.write(png(size, render(size)))

if __name__ == "__main__":
    main()
