#!/usr/bin/env python3
"""Redraw every picture of Mubra into assets/.

    python3 assets/draw/draw.py            # all pictures
    python3 assets/draw/draw.py vedro.bmp  # only the named ones

Sprites come from the text pixel maps in sprites/ (one character per pixel,
palette legend at the top of each file).  The four backgrounds are painted by
backgrounds.py from fixed random seeds.  Output is deterministic: the same
sources always give the same bytes.

Python 3 standard library only.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import backgrounds  # noqa: E402

ASSETS = os.path.dirname(HERE)
SPRITES = os.path.join(HERE, "sprites")

FUCHSIA = (255, 0, 255)
WHITE = (255, 255, 255)


# ---------------------------------------------------------------------------
# Pictures, in the order the game indexes them.
#   (file, width, height, bits, key colour or None, how to make it)
# how: ("map", file)              pixel map in sprites/
#      ("crop", name, top, rows)  rows cut out of another picture
#      ("mirror", name)           left-right mirror of another picture
#      ("paint", function)        painted by backgrounds.py
# ---------------------------------------------------------------------------
PICTURES = [
    ("pozadie.bmp", 300, 400, 8, None, ("paint", "desert")),
    ("pozadie2.bmp", 300, 400, 8, None, ("paint", "hills")),
    ("pozadie3.bmp", 300, 400, 8, None, ("paint", "city")),
    ("pozadie4.bmp", 300, 400, 8, None, ("paint", "wasteland")),
    ("manik1.bmp", 40, 60, 4, FUCHSIA, ("map", "manik1.txt")),
    ("manik2.bmp", 40, 60, 4, FUCHSIA, ("map", "manik2.txt")),
    ("manik3.bmp", 40, 60, 4, FUCHSIA, ("map", "manik3.txt")),
    # The bucket is the farmer's own bucket: rows 19..50 of the first
    # walking frame, so drawing it over him at y+19 changes nothing.
    ("vedro.bmp", 40, 32, 4, FUCHSIA, ("crop", "manik1.bmp", 19, 32)),
    ("lebka.bmp", 40, 32, 4, FUCHSIA, ("map", "lebka.txt")),
    ("kvapka.bmp", 5, 15, 4, WHITE, ("map", "kvapka.txt")),
    ("kvapka_blba.bmp", 5, 15, 4, WHITE, ("map", "kvapka_blba.txt")),
    ("mubra.bmp", 40, 80, 4, FUCHSIA, ("map", "mubra.txt")),
    ("mubrapije.bmp", 40, 80, 4, FUCHSIA, ("map", "mubrapije.txt")),
    ("mubrabuci.bmp", 40, 80, 4, FUCHSIA, ("map", "mubrabuci.txt")),
    ("buuu.bmp", 40, 30, 4, FUCHSIA, ("map", "buuu.txt")),
    ("mubradead.bmp", 40, 80, 4, FUCHSIA, ("map", "mubradead.txt")),
    ("mubra2.bmp", 40, 80, 4, FUCHSIA, ("mirror", "mubra.bmp")),
    ("mubra2pije.bmp", 40, 80, 4, FUCHSIA, ("mirror", "mubrapije.bmp")),
    ("mubra2buci.bmp", 40, 80, 4, FUCHSIA, ("mirror", "mubrabuci.bmp")),
    ("buuu2.bmp", 40, 30, 4, FUCHSIA, ("map", "buuu2.txt")),
    ("mubra2dead.bmp", 40, 80, 4, FUCHSIA, ("mirror", "mubradead.bmp")),
]


class Image:
    """Indexed picture: palette (list of RGB) and rows of palette indices."""

    def __init__(self, width, height, palette, rows):
        self.width = width
        self.height = height
        self.palette = list(palette)
        self.rows = [list(r) for r in rows]

    def rgb(self, x, y):
        return self.palette[self.rows[y][x]]


# ---------------------------------------------------------------------------
# Pixel maps
# ---------------------------------------------------------------------------
def parse_hex(text):
    text = text.lstrip("#")
    if len(text) != 6:
        raise ValueError("colour must be RRGGBB: %r" % text)
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def read_map(name):
    """Read sprites/<name>.

    Format (lines starting with '#' are comments):
        size W H
        base other.txt     (optional: start from another map ...)
        from ROW           (... and replace its rows from ROW down)
        <char> = RRGGBB    legend entries; the first one is palette index 0
        map
        <rows of characters>
    """
    path = os.path.join(SPRITES, name)
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    legend = []
    size = None
    base = None
    first_row = 0
    rows = []
    in_map = False
    for number, line in enumerate(lines, 1):
        if in_map:
            if line.strip() == "":
                continue
            rows.append(line.rstrip("\r"))
            continue
        stripped = line.strip()
        if not stripped or stripped.startswith("#"):
            continue
        where = "%s:%d" % (name, number)
        if stripped == "map":
            in_map = True
        elif stripped.startswith("size "):
            size = tuple(int(v) for v in stripped.split()[1:3])
        elif stripped.startswith("base "):
            base = stripped.split()[1]
        elif stripped.startswith("from "):
            first_row = int(stripped.split()[1])
        elif len(stripped) > 2 and stripped[1:].lstrip().startswith("="):
            char = stripped[0]
            colour = stripped[1:].lstrip()[1:].split()[0]
            legend.append((char, parse_hex(colour)))
        else:
            raise ValueError("%s: cannot read %r" % (where, line))

    if base is not None:
        width, height, legend, base_rows = read_map(base)
        grid = [list(r) for r in base_rows]
    else:
        if size is None:
            raise ValueError("%s: missing 'size W H'" % name)
        width, height = size
        grid = [["?"] * width for _ in range(height)]
        if first_row:
            raise ValueError("%s: 'from' needs 'base'" % name)
    if first_row + len(rows) != height:
        raise ValueError("%s: %d map rows, expected %d"
                         % (name, len(rows), height - first_row))
    known = {c for c, _ in legend}
    for i, row in enumerate(rows):
        if len(row) != width:
            raise ValueError("%s: map row %d is %d wide, expected %d"
                             % (name, i, len(row), width))
        for ch in row:
            if ch not in known:
                raise ValueError("%s: map row %d uses %r, not in the legend"
                                 % (name, i, ch))
        grid[first_row + i] = list(row)
    return width, height, legend, ["".join(r) for r in grid]


def image_from_map(name, width, height, bits, key):
    w, h, legend, rows = read_map(name)
    if (w, h) != (width, height):
        raise ValueError("%s is %dx%d, expected %dx%d" % (name, w, h, width, height))
    if len(legend) > (1 << bits):
        raise ValueError("%s: %d colours do not fit %d bits" % (name, len(legend), bits))
    colours = [c for _, c in legend]
    if len(set(colours)) != len(colours):
        raise ValueError("%s: two legend characters share one colour" % name)
    if key is not None and key not in colours:
        raise ValueError("%s: the key colour %s is not in the legend" % (name, key))
    index = {ch: i for i, (ch, _) in enumerate(legend)}
    pixels = [[index[ch] for ch in row] for row in rows]
    return Image(w, h, colours, pixels)


# ---------------------------------------------------------------------------
# BMP writer: BITMAPINFOHEADER, BI_RGB, bottom-up, rows padded to 4 bytes,
# full palette (16 entries for 4 bits, 256 for 8 bits).
# ---------------------------------------------------------------------------
def bmp_bytes(image, bits):
    colours = 1 << bits
    palette = image.palette + [(0, 0, 0)] * (colours - len(image.palette))
    if len(palette) > colours:
        raise ValueError("palette has %d colours, %d allowed" % (len(palette), colours))
    row_bytes = (image.width * bits + 31) // 32 * 4
    data = bytearray()
    for y in range(image.height - 1, -1, -1):
        row = image.rows[y]
        if bits == 8:
            line = bytearray(row)
        elif bits == 4:
            line = bytearray()
            for x in range(0, image.width, 2):
                hi = row[x]
                lo = row[x + 1] if x + 1 < image.width else 0
                line.append((hi << 4) | lo)
        else:
            raise ValueError("only 4 and 8 bits are written")
        line += bytes(row_bytes - len(line))
        data += line
    offset = 14 + 40 + 4 * colours
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, image.width, image.height, 1, bits,
                       0, len(data), 2835, 2835, colours, 0)
    pal = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + info + pal + bytes(data)


# ---------------------------------------------------------------------------
def make(entry, done):
    name, width, height, bits, key, how = entry
    kind = how[0]
    if kind == "map":
        return image_from_map(how[1], width, height, bits, key)
    if kind == "crop":
        src = done[how[1]]
        top, count = how[2], how[3]
        return Image(width, height, src.palette, src.rows[top:top + count])
    if kind == "mirror":
        src = done[how[1]]
        return Image(width, height, src.palette, [r[::-1] for r in src.rows])
    if kind == "paint":
        palette, rows = getattr(backgrounds, how[1])(width, height)
        return Image(width, height, palette, rows)
    raise ValueError("unknown source %r" % (how,))


def build_all():
    """Return {file name: (Image, bmp bytes)} for every picture, in order."""
    done = {}
    out = {}
    for entry in PICTURES:
        image = make(entry, done)
        name, width, height, bits, key, _ = entry
        if key is not None:
            check_key(name, image, key)
        done[name] = image
        out[name] = (image, bmp_bytes(image, bits))
    return out


def check_key(name, image, key):
    """The key colour may appear only once in the palette."""
    if image.palette.count(key) != 1:
        raise ValueError("%s: key colour must be exactly one palette entry" % name)


def main(argv):
    wanted = set(argv)
    unknown = wanted - {p[0] for p in PICTURES}
    if unknown:
        sys.exit("no such picture: %s" % ", ".join(sorted(unknown)))
    for name, (_, data) in build_all().items():
        if wanted and name not in wanted:
            continue
        with open(os.path.join(ASSETS, name), "wb") as f:
            f.write(data)
        print("wrote", name)


if __name__ == "__main__":
    main(sys.argv[1:])
