#!/usr/bin/env python3
"""Read the pictures in assets/ back and check that the game can use them.

    python3 assets/draw/check.py            # checks only
    python3 assets/draw/check.py --preview  # also writes PNG previews to /tmp/mubra_art

Checks: every file is an uncompressed BMP of the right size and depth with a
full palette, the files match what draw.py would write now, the bucket is
the farmer's own bucket, the two walking frames differ only in the feet,
the left cow is the right cow mirrored, and no visible pixel has the exact
key colour.
"""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True

import draw  # noqa: E402

PREVIEW_DIR = "/tmp/mubra_art"


def read_bmp(path):
    """Return (width, height, bits, palette, rows of palette indices)."""
    with open(path, "rb") as f:
        data = f.read()
    magic, size, _, _, offset = struct.unpack_from("<2sIHHI", data, 0)
    (hsize, width, height, planes, bits, compression, image_size,
     _, _, used, _) = struct.unpack_from("<IiiHHIIiiII", data, 14)
    problems = []
    if magic != b"BM":
        problems.append("not a BMP")
    if size != len(data):
        problems.append("file size field %d, file is %d" % (size, len(data)))
    if hsize != 40:
        problems.append("header is %d bytes, not BITMAPINFOHEADER" % hsize)
    if planes != 1 or compression != 0:
        problems.append("planes %d compression %d" % (planes, compression))
    if height <= 0:
        problems.append("rows are not stored bottom-up")
    colours = used or (1 << bits)
    if colours != 1 << bits:
        problems.append("palette has %d entries for %d bits" % (colours, bits))
    if offset != 14 + 40 + 4 * colours:
        problems.append("pixel data at %d" % offset)
    palette = []
    for i in range(colours):
        b, g, r, _ = struct.unpack_from("<BBBB", data, 54 + 4 * i)
        palette.append((r, g, b))
    row_bytes = (width * bits + 31) // 32 * 4
    if image_size not in (0, row_bytes * height) or offset + row_bytes * height != len(data):
        problems.append("pixel data size is wrong")
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * row_bytes
        line = data[start:start + row_bytes]
        if bits == 8:
            rows.append(list(line[:width]))
        elif bits == 4:
            row = []
            for x in range(width):
                byte = line[x // 2]
                row.append(byte >> 4 if x % 2 == 0 else byte & 15)
            rows.append(row)
        else:
            problems.append("%d bits" % bits)
            break
    return width, height, bits, palette, rows, problems


def rgb_rows(pic):
    _, _, _, palette, rows, _ = pic
    return [[palette[i] for i in row] for row in rows]


def main(argv):
    errors = []
    pics = {}
    fresh = draw.build_all()
    for name, width, height, bits, key, _ in draw.PICTURES:
        path = os.path.join(draw.ASSETS, name)
        if not os.path.exists(path):
            errors.append("%s: missing" % name)
            continue
        pic = read_bmp(path)
        pics[name] = pic
        w, h, b, palette, rows, problems = pic
        errors += ["%s: %s" % (name, p) for p in problems]
        if (w, h, b) != (width, height, bits):
            errors.append("%s: %dx%d %d-bit, expected %dx%d %d-bit" % (name, w, h, b, width, height, bits))
        with open(path, "rb") as f:
            if f.read() != fresh[name][1]:
                errors.append("%s: differs from what draw.py writes now" % name)
        if key is not None:
            if palette.count(key) != 1:
                errors.append("%s: key colour appears %d times in the palette" % (name, palette.count(key)))
            keyed = sum(1 for row in rows for i in row if palette[i] == key)
            if keyed == 0 or keyed == w * h:
                errors.append("%s: %d of %d pixels are transparent" % (name, keyed, w * h))

    def need(*names):
        return all(n in pics for n in names)

    if need("manik1.bmp", "vedro.bmp"):
        man = rgb_rows(pics["manik1.bmp"])
        bucket = rgb_rows(pics["vedro.bmp"])
        if man[19:51] != bucket:
            bad = [y for y in range(32) if man[19 + y] != bucket[y]]
            errors.append("vedro.bmp: rows %s differ from manik1 rows 19..50" % bad)
    if need("manik1.bmp", "manik2.bmp"):
        a = rgb_rows(pics["manik1.bmp"])
        b = rgb_rows(pics["manik2.bmp"])
        changed = [y for y in range(60) if a[y] != b[y]]
        if not changed:
            errors.append("manik2.bmp: same as manik1")
        elif min(changed) < 51:
            errors.append("manik2.bmp: differs from manik1 above the feet, rows %s" % changed)
    for left, right in (("mubra2.bmp", "mubra.bmp"), ("mubra2pije.bmp", "mubrapije.bmp"),
                        ("mubra2buci.bmp", "mubrabuci.bmp"), ("mubra2dead.bmp", "mubradead.bmp")):
        if need(left, right) and rgb_rows(pics[left]) != [r[::-1] for r in rgb_rows(pics[right])]:
            errors.append("%s: not the mirror of %s" % (left, right))
    if need("buuu.bmp", "buuu2.bmp") and rgb_rows(pics["buuu2.bmp"]) == [r[::-1] for r in rgb_rows(pics["buuu.bmp"])]:
        errors.append("buuu2.bmp: plain mirror of buuu.bmp, the letters would read backwards")

    for e in errors:
        print("FAIL", e)
    if not errors:
        print("all %d pictures OK" % len(pics))
    if "--preview" in argv:
        preview(pics)
    return 1 if errors else 0


# ---------------------------------------------------------------------------
# Previews (PNG, written with zlib only)
# ---------------------------------------------------------------------------
def write_png(path, w, h, px):
    raw = bytearray()
    for row in px:
        raw.append(0)
        for c in row:
            raw += bytes(c)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Sheet:
    def __init__(self, w, h, colour=(40, 40, 48)):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def blit(self, pic, x0, y0, key=None, scale=1, checker=False):
        rows = rgb_rows(pic)
        for y, row in enumerate(rows):
            for x, c in enumerate(row):
                transparent = key is not None and c == key
                if transparent and not checker:
                    continue
                if transparent:
                    c = (90, 90, 100) if ((x // 2 + y // 2) % 2) else (120, 120, 130)
                for dy in range(scale):
                    for dx in range(scale):
                        X, Y = x0 + x * scale + dx, y0 + y * scale + dy
                        if 0 <= X < self.w and 0 <= Y < self.h:
                            self.px[Y][X] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                self.px[y][x] = c

    def scaled(self, s):
        out = Sheet(self.w * s, self.h * s)
        out.px = [[c for c in row for _ in range(s)] for row in self.px for _ in range(s)]
        return out

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


FONT = {  # 5x7, for a stand-in caption
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "1": ["..X..", ".XX..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "2": [".XXX.", "X...X", "....X", "...X.", "..X..", ".X...", "XXXXX"],
    "3": ["XXXX.", "....X", "....X", ".XXX.", "....X", "....X", "XXXX."],
    "4": ["...X.", "..XX.", ".X.X.", "X..X.", "XXXXX", "...X.", "...X."],
    " ": ["....."] * 7,
}


def caption(sheet, text, cy, colour=(100, 100, 255)):
    s = 2
    width = len(text) * 6 * s
    x0 = (sheet.w - width) // 2
    for i, ch in enumerate(text):
        for y, line in enumerate(FONT[ch]):
            for x, v in enumerate(line):
                if v == "X":
                    for b in range(2):  # bold
                        sheet.rect(x0 + (i * 6 + x) * s + b, cy + y * s, x0 + (i * 6 + x) * s + b + s - 1, cy + y * s + s - 1, colour)


def scene(pics, level, actors):
    sh = Sheet(300, 400)
    sh.blit(pics[["pozadie.bmp", "pozadie2.bmp", "pozadie3.bmp", "pozadie4.bmp"][level - 1]], 0, 0)
    caption(sh, "LEVEL %d" % level, 120)
    for x, y, n in ((10, 318, 70), (270, 318, 30)):
        sh.rect(x, y - n, x + 20, y, (0, 200, 0) if n > 40 else (220, 0, 0))
    fu = draw.FUCHSIA
    for name, x, y in actors:
        if name == "water":
            for n in range(1, y + 1):
                sh.rect(x + 5, 389 - n, x + 34, 389 - n, (128, 164, 192))
            continue
        key = draw.WHITE if name.startswith("kvapka") else fu
        sh.blit(pics[name], x, y, key)
    return sh


def preview(pics):
    os.makedirs(PREVIEW_DIR, exist_ok=True)
    fu = draw.FUCHSIA
    sprites = [p for p in draw.PICTURES if p[1] < 300]
    sheet = Sheet(16 + max(sum(p[1] * 3 + 12 for p in sprites[:9]), sum(p[1] * 3 + 12 for p in sprites[9:])),
                  16 + 80 * 3 * 2 + 40)
    x, y = 8, 8
    for i, (name, w, h, bits, key, _) in enumerate(sprites):
        if i == 9:
            x, y = 8, 8 + 80 * 3 + 20
        sheet.blit(pics[name], x, y, key, 3, checker=True)
        x += w * 3 + 12
    sheet.save(os.path.join(PREVIEW_DIR, "preview.png"))

    bg = Sheet(1216, 400)
    for i, name in enumerate(["pozadie.bmp", "pozadie2.bmp", "pozadie3.bmp", "pozadie4.bmp"]):
        bg.blit(pics[name], i * 304, 0)
    bg.save(os.path.join(PREVIEW_DIR, "backgrounds.png"))

    scenes = [
        (1, [("manik1.bmp", 130, 340), ("vedro.bmp", 130, 359), ("water", 130, 10),
             ("kvapka.bmp", 60, 110), ("kvapka.bmp", 150, 200), ("kvapka_blba.bmp", 220, 150),
             ("kvapka.bmp", 100, 280), ("mubra.bmp", 260, 320), ("buuu.bmp", 225, 310)]),
        (2, [("manik3.bmp", 210, 340), ("kvapka.bmp", 80, 60), ("kvapka_blba.bmp", 150, 250),
             ("mubrapije.bmp", 260, 320)]),
        (3, [("mubra2buci.bmp", 0, 320), ("buuu2.bmp", 35, 310), ("manik2.bmp", 130, 340),
             ("vedro.bmp", 130, 359), ("water", 130, 22), ("lebka.bmp", 130, 359),
             ("kvapka.bmp", 140, 120), ("kvapka_blba.bmp", 200, 220), ("mubrapije.bmp", 260, 320)]),
        (4, [("mubra2dead.bmp", 0, 320), ("manik1.bmp", 120, 340), ("vedro.bmp", 120, 359),
             ("water", 120, 30), ("kvapka.bmp", 60, 150), ("kvapka_blba.bmp", 180, 100),
             ("mubradead.bmp", 260, 320)]),
    ]
    full = Sheet(4 * 300 + 12, 400)
    for i, (level, actors) in enumerate(scenes):
        sc = scene(pics, level, actors)
        sc.scaled(2).save(os.path.join(PREVIEW_DIR, "scene%d.png" % level))
        for yy in range(400):
            full.px[yy][i * 304:i * 304 + 300] = sc.px[yy]
    full.save(os.path.join(PREVIEW_DIR, "scenes.png"))
    print("previews in", PREVIEW_DIR)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
