#!/usr/bin/env python3
"""Compiles the module's resources from their text form into C++ tables.

Usage: compile_resources.py INPUT.res [MORE.res...] OUTPUT.cpp

The text form, one statement per line ('#' starts a comment outside quotes; texts are
UTF-8 in double quotes and become Windows-1252, with \\" and \\\\ as escapes):

  menu NAME                     a menu bar
    item "TEXT" ID [FLAG...]    a command item (flags: grayed disabled checked
                                menubreak menubarbreak help)
    separator
    popup "TEXT" [FLAG...]      a pop-up whose items follow up to its own 'end'
    end
  end

  dialog NAME
    caption "TEXT"
    at X Y size CX CY           dialog units; the size is that of the client area
    style WORD...               window and dialog style words or numbers (or-ed)
    font "FACE" POINTS          the dialog font (without it: the system font)
    class "NAME"                a window class instead of the dialog class
    control CLASS "TEXT" id N at X Y size CX CY [style WORD...]
  end

  icon NAME [id N]              a 32 x 32 icon of 16 colours: 32 rows of 32 characters
    ROW                         follow, one character a pixel (see PALETTE below)
  end
  sysicon NAME id N             the same for one of the system's predefined icons

  cursor NAME [id N] hotspot X Y  a 32 x 32 monochrome cursor: 32 rows of 32 characters
    ROW                         follow, one a pixel (see CURSOR_PIXELS below); X and Y,
  end                           0 to 31, are the pixel that points
  syscursor NAME id N hotspot X Y   the same for one of the system's predefined cursors

Errors name the file and line and end the build.
"""
import sys

WINDOW_STYLES = {
    "popup": 0x80000000, "child": 0x40000000, "minimize": 0x20000000, "visible": 0x10000000,
    "disabled": 0x08000000, "clipsiblings": 0x04000000, "clipchildren": 0x02000000,
    "maximize": 0x01000000, "caption": 0x00C00000, "border": 0x00800000, "dlgframe": 0x00400000,
    "vscroll": 0x00200000, "hscroll": 0x00100000, "sysmenu": 0x00080000, "thickframe": 0x00040000,
    "group": 0x00020000, "tabstop": 0x00010000, "minimizebox": 0x00020000, "maximizebox": 0x00010000,
    # dialog styles
    "absalign": 0x01, "sysmodal": 0x02, "localedit": 0x20, "setfont": 0x40, "modalframe": 0x80,
    "noidlemsg": 0x100,
}

# Words of the control classes (the low bits of a control's style).
CONTROL_STYLES = {
    "BUTTON": {"pushbutton": 0x0, "defpushbutton": 0x1, "checkbox": 0x2, "autocheckbox": 0x3,
               "radiobutton": 0x4, "3state": 0x5, "auto3state": 0x6, "groupbox": 0x7,
               "autoradiobutton": 0x9, "ownerdraw": 0xB, "lefttext": 0x20},
    "STATIC": {"left": 0x0, "center": 0x1, "right": 0x2, "icon": 0x3, "blackrect": 0x4,
               "grayrect": 0x5, "whiterect": 0x6, "blackframe": 0x7, "grayframe": 0x8,
               "whiteframe": 0x9, "simple": 0xB, "leftnowordwrap": 0xC, "noprefix": 0x80},
    "EDIT": {"left": 0x0, "center": 0x1, "right": 0x2, "multiline": 0x4, "uppercase": 0x8,
             "lowercase": 0x10, "password": 0x20, "autovscroll": 0x40, "autohscroll": 0x80,
             "nohidesel": 0x100, "oemconvert": 0x400, "readonly": 0x800, "wantreturn": 0x1000},
    "LISTBOX": {"notify": 0x1, "sort": 0x2, "noredraw": 0x4, "multiplesel": 0x8,
                "hasstrings": 0x40, "usetabstops": 0x80, "nointegralheight": 0x100,
                "multicolumn": 0x200, "wantkeyboardinput": 0x400, "extendedsel": 0x800,
                "disablenoscroll": 0x1000, "standard": 0xA00003},
    "COMBOBOX": {"simple": 0x1, "dropdown": 0x2, "dropdownlist": 0x3, "autohscroll": 0x40,
                 "oemconvert": 0x80, "sort": 0x100, "hasstrings": 0x200, "nointegralheight": 0x400},
    "SCROLLBAR": {"horz": 0x0, "vert": 0x1},
}

# The icon pixels: the 16 colours of the standard palette as hex digits, '.' for a pixel
# the mask leaves transparent.
PALETTE = "0123456789ABCDEF"
ICON_SIZE = 32
TRANSPARENT = 16

# The cursor pixels: black, white, transparent (the mask lets the screen show) and inverted
# (the screen's colour turned over), stored as 0 to 3.
CURSOR_PIXELS = {"0": 0, "F": 1, ".": 2, "~": 3}

MENU_FLAGS = {"grayed": 0x1, "disabled": 0x2, "checked": 0x8, "menubarbreak": 0x20,
              "menubreak": 0x40, "help": 0x4000}
POPUP = 0x10
SEPARATOR = 0x800


class Error(Exception):
    pass


def tokens(line, where):
    out, i, n = [], 0, len(line)
    while i < n:
        c = line[i]
        if c.isspace():
            i += 1
        elif c == "#":
            break
        elif c == '"':
            i += 1
            text = []
            while True:
                if i >= n:
                    raise Error(f"{where}: the text has no closing quote")
                c = line[i]
                if c == "\\" and i + 1 < n and line[i + 1] in '"\\':
                    text.append(line[i + 1])
                    i += 2
                elif c == '"':
                    i += 1
                    break
                else:
                    text.append(c)
                    i += 1
            out.append(("text", "".join(text)))
        else:
            j = i
            while j < n and not line[j].isspace() and line[j] not in '"#':
                j += 1
            out.append(("word", line[i:j]))
            i = j
    return out


def number(tok, where, lo=-32768, hi=65535):
    kind, v = tok
    try:
        value = int(v, 0) if kind == "word" else None
    except ValueError:
        value = None
    if value is None or not lo <= value <= hi:
        raise Error(f"{where}: a number from {lo} to {hi} was expected, not {v!r}")
    return value


def cp1252(text, where):
    try:
        return text.encode("cp1252")
    except UnicodeEncodeError:
        raise Error(f"{where}: the text {text!r} has characters outside Windows-1252")


def c_string(data):
    # Octal escapes end after three digits, so that no following character joins them.
    out = []
    for b in data:
        if 32 <= b < 127 and chr(b) not in '"\\?':
            out.append(chr(b))
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def styles(toks, where, extra=None):
    value = 0
    for t in toks:
        kind, v = t
        if kind != "word":
            raise Error(f"{where}: a style word was expected, not a text")
        low = v.lower()
        if extra and low in extra:
            value |= extra[low]
        elif low in WINDOW_STYLES:
            value |= WINDOW_STYLES[low]
        else:
            try:
                value |= int(v, 0) & 0xFFFFFFFF
            except ValueError:
                raise Error(f"{where}: unknown style {v!r}")
    return value


def expect_word(toks, i, word, where):
    if i >= len(toks) or toks[i] != ("word", word):
        raise Error(f"{where}: '{word}' was expected")


def parse(path, menus=None, dialogs=None, icons=None, names=None, cursors=None):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    menus = [] if menus is None else menus
    dialogs = [] if dialogs is None else dialogs
    icons = [] if icons is None else icons
    names = set() if names is None else names
    cursors = [] if cursors is None else cursors
    i = 0
    while i < len(lines):
        where = f"{path}:{i + 1}"
        toks = tokens(lines[i], where)
        i += 1
        if not toks:
            continue
        head = toks[0][1]
        if head in ("icon", "sysicon"):
            i = parse_icon(path, lines, i, toks, where, icons, names, head == "sysicon")
            continue
        if head in ("cursor", "syscursor"):
            i = parse_cursor(path, lines, i, toks, where, cursors, names, head == "syscursor")
            continue
        if head not in ("menu", "dialog") or len(toks) != 2 or toks[1][0] != "word":
            raise Error(f"{where}: 'menu NAME', 'dialog NAME', 'icon NAME' or 'cursor NAME' was expected")
        name = toks[1][1].upper()
        if (head, name) in names:
            raise Error(f"{where}: the {head} {name} is defined twice")
        names.add((head, name))
        if head == "menu":
            items, level = [], 0
            while True:
                if i >= len(lines):
                    raise Error(f"{where}: the menu {name} has no 'end'")
                w2 = f"{path}:{i + 1}"
                t = tokens(lines[i], w2)
                i += 1
                if not t:
                    continue
                k = t[0][1]
                if k == "end":
                    if level == 0:
                        break
                    level -= 1
                elif k == "separator":
                    items.append((b"", 0, SEPARATOR, level))
                elif k in ("item", "popup"):
                    if len(t) < 2 or t[1][0] != "text":
                        raise Error(f"{w2}: the item's text was expected")
                    text = cp1252(t[1][1], w2)
                    rest = t[2:]
                    ident = 0
                    if k == "item":
                        if not rest:
                            raise Error(f"{w2}: the item's identifier was expected")
                        ident = number(rest[0], w2, 0, 65535)
                        rest = rest[1:]
                    flags = POPUP if k == "popup" else 0
                    for f in rest:
                        if f[1].lower() not in MENU_FLAGS:
                            raise Error(f"{w2}: unknown menu flag {f[1]!r}")
                        flags |= MENU_FLAGS[f[1].lower()]
                    items.append((text, ident, flags, level))
                    if k == "popup":
                        level += 1
                        if level > 6:
                            raise Error(f"{w2}: pop-ups nest at most six deep")
                else:
                    raise Error(f"{w2}: 'item', 'popup', 'separator' or 'end' was expected")
            menus.append((name, items))
        else:
            d = {"name": name, "caption": b"", "at": (0, 0, 0, 0), "style": 0, "font": None,
                 "class": None, "controls": []}
            while True:
                if i >= len(lines):
                    raise Error(f"{where}: the dialog {name} has no 'end'")
                w2 = f"{path}:{i + 1}"
                t = tokens(lines[i], w2)
                i += 1
                if not t:
                    continue
                k = t[0][1]
                if k == "end":
                    break
                if k == "caption":
                    if len(t) != 2 or t[1][0] != "text":
                        raise Error(f"{w2}: caption \"TEXT\" was expected")
                    d["caption"] = cp1252(t[1][1], w2)
                elif k == "at":
                    if len(t) != 6:
                        raise Error(f"{w2}: at X Y size CX CY was expected")
                    expect_word(t, 3, "size", w2)
                    d["at"] = (number(t[1], w2, -32768, 32767), number(t[2], w2, -32768, 32767),
                               number(t[4], w2, 0, 32767), number(t[5], w2, 0, 32767))
                elif k == "style":
                    d["style"] = styles(t[1:], w2)
                elif k == "font":
                    if len(t) != 3 or t[1][0] != "text":
                        raise Error(f"{w2}: font \"FACE\" POINTS was expected")
                    d["font"] = (cp1252(t[1][1], w2), number(t[2], w2, 1, 72))
                elif k == "class":
                    if len(t) != 2 or t[1][0] != "text":
                        raise Error(f"{w2}: class \"NAME\" was expected")
                    d["class"] = cp1252(t[1][1], w2)
                elif k == "control":
                    # control CLASS "TEXT" id N at X Y size CX CY [style ...]
                    if len(t) < 11 or t[1][0] != "word" or t[2][0] != "text":
                        raise Error(f"{w2}: control CLASS \"TEXT\" id N at X Y size CX CY was expected")
                    cls = t[1][1].upper()
                    expect_word(t, 3, "id", w2)
                    expect_word(t, 5, "at", w2)
                    expect_word(t, 8, "size", w2)
                    st = 0
                    if len(t) > 11:
                        expect_word(t, 11, "style", w2)
                        st = styles(t[12:], w2, CONTROL_STYLES.get(cls))
                    d["controls"].append((cls.encode("ascii"), cp1252(t[2][1], w2), st,
                                          number(t[6], w2, -32768, 32767), number(t[7], w2, -32768, 32767),
                                          number(t[9], w2, 0, 32767), number(t[10], w2, 0, 32767),
                                          number(t[4], w2, 0, 65535)))
                else:
                    raise Error(f"{w2}: unknown dialog statement {k!r}")
            dialogs.append(d)
    return menus, dialogs, icons


def picture_rows(path, lines, i, where, what, name, pixel, allowed):
    """The 32 rows of a picture up to its 'end'; `pixel` turns a character into its byte
    (None: no pixel). Returns the pixels and the index after 'end'."""
    pixels = bytearray()
    rows = 0
    while True:
        if i >= len(lines):
            raise Error(f"{where}: the {what} {name} has no 'end'")
        w2 = f"{path}:{i + 1}"
        row = lines[i].strip()
        i += 1
        if not row or row.startswith("#"):
            continue
        if row == "end":
            break
        if len(row) != ICON_SIZE:
            raise Error(f"{w2}: a row of {ICON_SIZE} pixels was expected, not {len(row)}")
        if rows == ICON_SIZE:
            raise Error(f"{w2}: the {what} {name} has more than {ICON_SIZE} rows")
        for c in row:
            value = pixel(c)
            if value is None:
                raise Error(f"{w2}: {c!r} is no pixel ({allowed})")
            pixels.append(value)
        rows += 1
    if rows != ICON_SIZE:
        raise Error(f"{where}: the {what} {name} has {rows} rows instead of {ICON_SIZE}")
    return bytes(pixels), i


def parse_cursor(path, lines, i, toks, where, cursors, names, system):
    # cursor NAME [id N] hotspot X Y
    head = toks[0][1]
    shape = f"'{head} NAME{' id N' if system else ' [id N]'} hotspot X Y' was expected"
    if len(toks) not in (5, 7) or toks[1][0] != "word" or (system and len(toks) != 7):
        raise Error(f"{where}: {shape}")
    name = toks[1][1].upper()
    ident = 0
    rest = toks[2:]
    if len(toks) == 7:
        expect_word(toks, 2, "id", where)
        ident = number(toks[3], where, 1, 65535)
        rest = toks[4:]
    if rest[0] != ("word", "hotspot"):
        raise Error(f"{where}: {shape}")
    hot = (number(rest[1], where, -32768, 32767), number(rest[2], where, -32768, 32767))
    if not all(0 <= v < ICON_SIZE for v in hot):
        raise Error(f"{where}: the hot spot {hot[0]} {hot[1]} lies outside the {ICON_SIZE} x {ICON_SIZE} picture")
    # The module's cursors and the system's share the names a program can ask for.
    if ("cursor", name) in names:
        raise Error(f"{where}: the cursor {name} is defined twice")
    if ident and ("cursor#", ident) in names:
        raise Error(f"{where}: the cursor number {ident} is given twice")
    names.add(("cursor", name))
    if ident:
        names.add(("cursor#", ident))
    pixels, i = picture_rows(path, lines, i, where, "cursor", name, lambda c: CURSOR_PIXELS.get(c.upper()),
                             "0, F, '.' or '~'")
    cursors.append((name, ident, hot, pixels, system))
    return i


def parse_icon(path, lines, i, toks, where, icons, names, system):
    head = toks[0][1]
    if len(toks) not in (2, 4) or toks[1][0] != "word":
        raise Error(f"{where}: '{head} NAME [id N]' was expected")
    name = toks[1][1].upper()
    ident = 0
    if len(toks) == 4:
        expect_word(toks, 2, "id", where)
        ident = number(toks[3], where, 1, 65535)
    if (head, name) in names:
        raise Error(f"{where}: the {head} {name} is defined twice")
    if ident and (head + "#", ident) in names:
        raise Error(f"{where}: the {head} number {ident} is given twice")
    names.add((head, name))
    if ident:
        names.add((head + "#", ident))
    def pixel(c):
        if c == ".":
            return TRANSPARENT
        return PALETTE.index(c.upper()) if c.upper() in PALETTE and c else None
    pixels, i = picture_rows(path, lines, i, where, "icon", name, pixel, "0-9, A-F or '.'")
    icons.append((name, ident, pixels, system))
    return i


def emit(menus, dialogs, icons=(), cursors=()):
    o = ["// Generated by resources/compile_resources.py from resources/module.res: do not edit.",
         '#include "resources/module_resources.h"', "",
         "namespace zintar::resources {", "namespace {", "using namespace platform::user;"]
    for name, items in menus:
        o.append(f"const MenuItemTemplate kMenu_{name}[] = {{")
        for text, ident, flags, level in items:
            o.append(f"    {{{c_string(text)}, {ident}, 0x{flags:X}, {level}}},")
        if not items:
            o.append("    {\"\", 0, 0, 0},")
        o.append("};")
    for d in dialogs:
        o.append(f"const DialogItemTemplate kItems_{d['name']}[] = {{")
        for cls, text, st, x, y, cx, cy, ident in d["controls"]:
            o.append(f"    {{{c_string(cls)}, {c_string(text)}, 0x{st:08X}u, {x}, {y}, {cx}, {cy}, {ident}}},")
        if not d["controls"]:
            o.append("    {\"\", \"\", 0, 0, 0, 0, 0, 0},")
        o.append("};")
    o.append("}  // namespace")
    o.append("")
    o.append("const MenuTemplate kModuleMenus[] = {")
    for name, items in menus:
        o.append(f"    {{{c_string(name.encode('ascii'))}, kMenu_{name}, {len(items)}}},")
    o.append("};")
    o.append(f"const int kModuleMenuCount = {len(menus)};")
    o.append("const DialogTemplate kModuleDialogs[] = {")
    for d in dialogs:
        x, y, cx, cy = d["at"]
        face, points = (c_string(d["font"][0]), d["font"][1]) if d["font"] else ("nullptr", 0)
        cls = c_string(d["class"]) if d["class"] else "nullptr"
        o.append(f"    {{{c_string(d['name'].encode('ascii'))}, 0x{d['style']:08X}u, {x}, {y}, {cx}, {cy}, "
                 f"{c_string(d['caption'])}, {face}, {points}, {cls}, kItems_{d['name']}, {len(d['controls'])}}},")
    o.append("};")
    o.append(f"const int kModuleDialogCount = {len(dialogs)};")
    for table, system in (("Module", False), ("System", True)):
        chosen = [ic for ic in icons if ic[3] == system]
        o.append(f"const IconTemplate k{table}Icons[] = {{")
        for name, ident, pixels, _ in chosen:
            o.append(f"    {{{c_string(name.encode('ascii'))}, {ident},")
            for r in range(ICON_SIZE):
                o.append("     " + c_string(pixels[r * ICON_SIZE:(r + 1) * ICON_SIZE]))
            o.append("    },")
        if not chosen:
            o.append("    {\"\", 0, \"\"},")
        o.append("};")
        o.append(f"const int k{table}IconCount = {len(chosen)};")
    for table, system in (("Module", False), ("System", True)):
        chosen = [c for c in cursors if c[4] == system]
        o.append(f"const CursorTemplate k{table}Cursors[] = {{")
        for name, ident, (hx, hy), pixels, _ in chosen:
            o.append(f"    {{{c_string(name.encode('ascii'))}, {ident}, {hx}, {hy},")
            for r in range(ICON_SIZE):
                o.append("     " + c_string(pixels[r * ICON_SIZE:(r + 1) * ICON_SIZE]))
            o.append("    },")
        if not chosen:
            o.append("    {\"\", 0, 0, 0, \"\"},")
        o.append("};")
        o.append(f"const int k{table}CursorCount = {len(chosen)};")
    o.append("")
    o.append("}  // namespace zintar::resources")
    return "\n".join(o) + "\n"


def main(argv):
    if len(argv) < 3:
        print("usage: compile_resources.py INPUT.res [MORE.res...] OUTPUT.cpp", file=sys.stderr)
        return 2
    menus, dialogs, icons, names, cursors = [], [], [], set(), []
    try:
        for src in argv[1:-1]:
            parse(src, menus, dialogs, icons, names, cursors)
        if not menus and not dialogs and not icons and not cursors:
            raise Error(f"{argv[1]}: no resources")
    except Error as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    text = emit(menus, dialogs, icons, cursors)
    out = argv[-1]
    # Written only when it changed, so that an unchanged module rebuilds nothing.
    try:
        with open(out, encoding="ascii") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(out, "w", encoding="ascii") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
