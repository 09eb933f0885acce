#!/usr/bin/env python3
"""Draws the desktop icons from the game's own cow, assets/mubra.bmp.

    python3 packaging/icons/draw.py     # from the top of the repository

Writes packaging/icons/NxN/mubra.png for the usual hicolor sizes. The cow's
head, collar and bell (a 40 x 40 square of the sprite) go onto a square,
transparent canvas; fuchsia, the sprite's colour key, is transparent. Sizes
up from the square are scaled by nearest neighbour, so the pixels stay
crisp; the two smaller ones average each pixel's share of the square, so
that the thin outlines do not vanish. Only the standard library is used and
the output is the same bytes every time.
"""
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
SPRITE = ROOT / "assets" / "mubra.bmp"
OUT = ROOT / "desktop" / "icons"
SIZES = (16, 32, 48, 64, 128, 256)
KEY = (255, 0, 255)
# The square of the sprite the icon shows: from the tips of the horns to
# below the bell.
CROP_LEFT, CROP_TOP, CROP_SIZE = 0, 14, 40


def read_bmp(path):
    """Rows of (r, g, b, a) pixels, top row first, of an uncompressed 4- or 8-bit BMP."""
    data = path.read_bytes()
    if data[:2] != b"BM":
        sys.exit(f"{path}: not a BMP file")
    offset, = struct.unpack_from("<I", data, 10)
    header, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    if bits not in (4, 8) or compression != 0:
        sys.exit(f"{path}: expected an uncompressed 4- or 8-bit BMP")
    colours, = struct.unpack_from("<I", data, 46)
    colours = colours or 1 << bits
    palette = []
    for i in range(colours):
        b, g, r, _ = data[14 + header + 4 * i: 18 + header + 4 * i]
        palette.append((r, g, b, 0) if (r, g, b) == KEY else (r, g, b, 255))
    stride = (width * bits + 31) // 32 * 4
    rows = []
    for y in range(abs(height)):
        row = data[offset + y * stride: offset + (y + 1) * stride]
        if bits == 8:
            indices = row[:width]
        else:
            indices = [row[x // 2] >> (4 if x % 2 == 0 else 0) & 15 for x in range(width)]
        rows.append([palette[i] for i in indices])
    if height > 0:  # stored bottom-up
        rows.reverse()
    return rows


def scaled(square, size):
    """The square picture at size x size pixels."""
    n = len(square)
    if size >= n:
        return [[square[y * n // size][x * n // size] for x in range(size)] for y in range(size)]
    # Area average, weighted by opacity so that no fuchsia bleeds in.
    out = []
    for y in range(size):
        row = []
        y0, y1 = y * n / size, (y + 1) * n / size
        for x in range(size):
            x0, x1 = x * n / size, (x + 1) * n / size
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(int(y0), min(n, int(y1 + 0.999))):
                wy = min(y1, sy + 1) - max(y0, sy)
                for sx in range(int(x0), min(n, int(x1 + 0.999))):
                    w = wy * (min(x1, sx + 1) - max(x0, sx))
                    r, g, b, a = square[sy][sx]
                    total[0] += r * a * w
                    total[1] += g * a * w
                    total[2] += b * a * w
                    total[3] += a * w
            area = (y1 - y0) * (x1 - x0)
            alpha = total[3] / area
            if total[3] == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(c / total[3]) for c in total[:3]) + (round(alpha),))
        out.append(row)
    return out


def png(rows):
    """The bytes of an RGBA PNG."""
    height, width = len(rows), len(rows[0])

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def main():
    cow = read_bmp(SPRITE)
    square = [row[CROP_LEFT:CROP_LEFT + CROP_SIZE] for row in cow[CROP_TOP:CROP_TOP + CROP_SIZE]]
    for size in SIZES:
        path = OUT / f"{size}x{size}" / "mubra.png"
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(png(scaled(square, size)))
        print(path.relative_to(ROOT))


if __name__ == "__main__":
    main()
