#!/usr/bin/env python3
"""Makes the icon fixtures in OUTDIR: pictures drawn here (python3-pil), icon files made of
them by icotool (icoutils) at each depth and as a PNG entry, damaged copies, and a 16-bit
(NE) and a 32-bit (PE) executable whose icon resources are images taken out of those icon
files. The executables hold no code: an MZ header, the new header, and the resources.

    make_icon_fixtures.py OUTDIR

Pictures (the tests read the PNGs back as the expected pixels; alpha 0 is transparent):
  face32.png   32 x 32, five colours in diagonal bands, a transparent frame of 2 pixels
  plain16.png  16 x 16, all magenta (the image a 32 x 32 request must not choose)
  check32.png  32 x 32, cyan and black squares with a transparent centre
  mono32.png   32 x 32, black and white halves, the bottom quarter transparent
  wide48.png   48 x 48, all green
  many32.png   32 x 32, 300 colours (for a 32-bit image) with alpha
Icon files: TWO.ICO (plain16 and face32), D1.ICO (mono32, 1 bit), D4.ICO (face32, 4 bits),
D8.ICO (check32 at 8 bits), D24.ICO (face32 at 24 bits), D32.ICO (many32 at 32 bits),
PNG.ICO (face32 as a PNG entry), SIZES.ICO (plain16, wide48, face32), CUT.ICO (TWO.ICO cut
in its second image), PAST.ICO (TWO.ICO with each image's offset beyond the end).
Executables: ICONS16.EXE, ICONS32.EXE and ICONS64.EXE (the 64-bit kind of the 32-bit
format), each with two icon groups: the first (named "ERSTES") of plain16 at 1 bit and
face32 at 4 bits, the second (number 7) of check32, at 8 bits in the NE file and as a PNG
entry in the PE files.
"""
import os
import struct
import subprocess
import sys

from PIL import Image

out = sys.argv[1]
os.makedirs(out, exist_ok=True)


def path(name):
    return os.path.join(out, name)


def picture(name, w, h, colour_of):
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for y in range(h):
        for x in range(w):
            im.putpixel((x, y), colour_of(x, y))
    im.save(path(name))


BANDS = [(255, 0, 0, 255), (0, 128, 0, 255), (0, 0, 255, 255), (255, 255, 0, 255), (0, 0, 0, 255)]
CLEAR = (0, 0, 0, 0)
picture("face32.png", 32, 32, lambda x, y: BANDS[(x // 4 + y // 4) % 5] if x >= 2 and y >= 2 else CLEAR)
picture("plain16.png", 16, 16, lambda x, y: (255, 0, 255, 255))
picture("check32.png", 32, 32,
        lambda x, y: CLEAR if 12 <= x < 20 and 12 <= y < 20
        else (0, 255, 255, 255) if (x // 8 + y // 8) % 2 == 0 else (0, 0, 0, 255))
picture("mono32.png", 32, 32, lambda x, y: CLEAR if y >= 24 else (0, 0, 0, 255) if x < 16 else (255, 255, 255, 255))
picture("wide48.png", 48, 48, lambda x, y: (0, 255, 0, 255))
picture("many32.png", 32, 32, lambda x, y: CLEAR if x == y else (x * 8, y * 8, (x * y) % 256, 255))


def icotool(target, *pictures, bits=None, raw=False):
    args = ["icotool", "-c", "-o", path(target)]
    if bits:
        args.append("--bit-depth=%d" % bits)
    for p in pictures:
        args.append("--raw=" + path(p) if raw else path(p))
    subprocess.run(args, check=True)


icotool("TWO.ICO", "plain16.png", "face32.png")
icotool("D1.ICO", "mono32.png")
icotool("D4.ICO", "face32.png")
icotool("D8.ICO", "check32.png", bits=8)
icotool("D24.ICO", "face32.png", bits=24)
icotool("D32.ICO", "many32.png", bits=32)
icotool("PNG.ICO", "face32.png", raw=True)
icotool("SIZES.ICO", "plain16.png", "wide48.png", "face32.png")


def read(name):
    with open(path(name), "rb") as f:
        return f.read()


def write(name, data):
    with open(path(name), "wb") as f:
        f.write(data)


def ico_images(data):
    """The entries of an icon file: (width, height, colours, planes, bits, image bytes)."""
    _, _, count = struct.unpack_from("<HHH", data, 0)
    images = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        images.append((w, h, colours, planes, bits, data[offset:offset + size]))
    return images


two = read("TWO.ICO")
_, _, _, _, _, _, size2, offset2 = struct.unpack_from("<BBBBHHII", two, 6 + 16)
write("CUT.ICO", two[:offset2 + size2 // 2])
past = bytearray(two)
for i in range(2):
    struct.pack_into("<I", past, 6 + 16 * i + 12, len(two) + 100)
write("PAST.ICO", bytes(past))

# The executables' resources: image resources 1, 2, 3 and two groups naming them.
first = ico_images(two)                       # plain16 (1 bit), face32 (4 bits)
second_bmp = ico_images(read("D8.ICO"))[0]    # check32 at 8 bits
subprocess.run(["icotool", "-c", "-o", path("CHECKPNG.ICO"), "--raw=" + path("check32.png")], check=True)
second_png = ico_images(read("CHECKPNG.ICO"))[0]
os.remove(path("CHECKPNG.ICO"))


def group(entries):
    """An icon group resource: entries of (image, resource number)."""
    g = struct.pack("<HHH", 0, 1, len(entries))
    for (w, h, colours, planes, bits, data), rid in entries:
        g += struct.pack("<BBBBHHIH", w, h, colours, 0, planes, bits, len(data), rid)
    return g


def resources(second):
    icons = [(1, first[0][5]), (2, first[1][5]), (3, second[5])]
    groups = [("ERSTES", group([(first[0], 1), (first[1], 2)])), (7, group([(second, 3)]))]
    return icons, groups


def align(b, n):
    return b + b"\0" * (-len(b) % n)


def mz(new_header_at):
    h = bytearray(0x40)
    h[0:2] = b"MZ"
    struct.pack_into("<I", h, 0x3C, new_header_at)
    return bytes(h)


def ne_file():
    icons, groups = resources(second_bmp)
    shift = 4
    ne_at = 0x40
    table_at = 0x40  # relative to the new header
    # The table: shift, the icon block, the group block, the end, then the names.
    blocks = [(0x8003, [(rid, data) for rid, data in icons]), (0x800E, [(rid, data) for rid, data in groups])]
    table_size = 2 + sum(8 + 12 * len(e) for _, e in blocks) + 2
    names = b""
    name_at = {}
    for rid, _ in groups:
        if isinstance(rid, str):
            name_at[rid] = table_size + len(names)
            names += bytes([len(rid)]) + rid.encode()
    names += b"\0"
    data_start = (ne_at + table_at + table_size + len(names) + 15) // 16 * 16
    body = b""
    table = struct.pack("<H", shift)
    for type_id, entries in blocks:
        table += struct.pack("<HHI", type_id, len(entries), 0)
        for rid, data in entries:
            offset = data_start + len(body)
            body = align(body + data, 16)
            rn = name_at[rid] if isinstance(rid, str) else 0x8000 | rid
            table += struct.pack("<HHHHHH", offset >> shift, (len(data) + 15) >> shift, 0x1C30, rn, 0, 0)
    table += struct.pack("<H", 0) + names
    header = bytearray(table_at)
    header[0:2] = b"NE"
    struct.pack_into("<H", header, 0x24, table_at)
    struct.pack_into("<H", header, 0x26, table_at + len(table))  # the resident names follow
    f = mz(ne_at) + bytes(header) + table
    return align(f, 16) + body


def pe_file(wide=False):
    """A 32-bit executable, or with `wide` one of the 64-bit kind (its longer optional
    header puts the data directories 16 bytes further)."""
    icons, groups = resources(second_png)
    pe_at = 0x40
    section_rva, section_raw = 0x1000, 0x200
    # The directory tree, laid out as: root, type directories, name directories, language
    # directories... each directory followed by its entries; then names, data entries, data.
    types = [(3, [(rid, data) for rid, data in icons]), (14, [(rid, data) for rid, data in groups])]

    def dir_size(n):
        return 16 + 8 * n

    layout = dir_size(len(types))
    type_dir_at = []
    for _, entries in types:
        type_dir_at.append(layout)
        layout += dir_size(len(entries))
    lang_dir_at = []
    for _, entries in types:
        lang_dir_at.append([])
        for _ in entries:
            lang_dir_at[-1].append(layout)
            layout += dir_size(1)
    name_at = {}
    names = b""
    for _, entries in types:
        for rid, _ in entries:
            if isinstance(rid, str):
                name_at[rid] = layout + len(names)
                units = rid.encode("utf-16-le")
                names += struct.pack("<H", len(rid)) + units
    layout += len(names)
    layout = (layout + 3) // 4 * 4
    data_entry_at = []
    for _, entries in types:
        data_entry_at.append([])
        for _ in entries:
            data_entry_at[-1].append(layout)
            layout += 16
    data_at = []
    blob = b""
    for _, entries in types:
        data_at.append([])
        for _, data in entries:
            data_at[-1].append(layout + len(blob))
            blob = align(blob + data, 8)

    def directory(named, ids):
        return struct.pack("<IIHHHH", 0, 0, 0, 0, named, ids)

    sect = directory(0, len(types))
    for (type_id, _), at in zip(types, type_dir_at):
        sect += struct.pack("<II", type_id, 0x80000000 | at)
    for t, (_, entries) in enumerate(types):
        # Named entries come first, as the format orders them.
        order = sorted(range(len(entries)), key=lambda k: not isinstance(entries[k][0], str))
        sect += directory(sum(isinstance(rid, str) for rid, _ in entries),
                          sum(not isinstance(rid, str) for rid, _ in entries))
        for k in order:
            rid = entries[k][0]
            key = 0x80000000 | name_at[rid] if isinstance(rid, str) else rid
            sect += struct.pack("<II", key, 0x80000000 | lang_dir_at[t][k])
    for t, (_, entries) in enumerate(types):
        for k in range(len(entries)):
            sect += directory(0, 1) + struct.pack("<II", 0x407, data_entry_at[t][k])
    sect += names
    sect = align(sect, 4)
    for t, (_, entries) in enumerate(types):
        for k, (_, data) in enumerate(entries):
            sect += struct.pack("<IIII", section_rva + data_at[t][k], len(data), 0, 0)
    sect += blob
    raw_size = (len(sect) + 0x1FF) // 0x200 * 0x200

    opt_size, dirs = (240, 112) if wide else (224, 96)
    coff = struct.pack("<HHIIIHH", 0x8664 if wide else 0x14C, 1, 0, 0, 0, opt_size, 0x0102 if not wide else 0x0022)
    opt = bytearray(opt_size)
    struct.pack_into("<H", opt, 0, 0x20B if wide else 0x10B)
    struct.pack_into("<I", opt, dirs - 4, 16)  # number of data directories
    struct.pack_into("<II", opt, dirs + 2 * 8, section_rva, len(sect))
    section = struct.pack("<8sIIIIIIHHI", b".rsrc", len(sect), section_rva, raw_size, section_raw, 0, 0, 0, 0,
                          0x40000040)
    head = mz(pe_at) + b"PE\0\0" + coff + bytes(opt) + section
    head += b"\0" * (section_raw - len(head))
    return head + sect + b"\0" * (raw_size - len(sect))


write("ICONS16.EXE", ne_file())
write("ICONS32.EXE", pe_file())
write("ICONS64.EXE", pe_file(wide=True))
