"""The four level backgrounds, painted in code.

Each function returns (palette, rows) for a 300x400 picture with at most
256 colours.  Randomness comes from random.Random with a fixed seed, so the
pictures never change unless this file does.

Layout shared by all levels: the sky keeps calm and fairly even so the
falling drops and the blue captions (y 90..170) stay readable; the ground
starts around y 300 and the farmer and cows live on the bottom strip
(y 320..399).
"""

import math
import random

BAYER4 = [
    [0, 8, 2, 10],
    [12, 4, 14, 6],
    [3, 11, 1, 9],
    [15, 7, 13, 5],
]


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def shade(c, k):
    return tuple(max(0, min(255, int(round(v * k)))) for v in c)


class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0)):
        self.w = w
        self.h = h
        self.px = [[colour] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x]

    def rect(self, x0, y0, x1, y1, c):
        """Fill x0..x1, y0..y1 inclusive."""
        for y in range(max(0, y0), min(self.h, y1 + 1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1 + 1)):
                row[x] = c

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x - cx) / rx
                dy = (y - cy) / ry
                if dx * dx + dy * dy <= 1.0:
                    self.put(x, y, c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            n = len(pts)
            for i in range(n):
                (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(math.ceil(xs[i] - 0.5)), int(math.floor(xs[i + 1] - 0.5)) + 1):
                    self.put(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.put(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t)), c)

    def gradient(self, y0, y1, stops, levels, x0=0, x1=None, only=None):
        """Vertical gradient over rows y0..y1 using `levels` flat colours,
        blended with a 4x4 ordered dither.  stops: [(y, colour), ...]."""
        x1 = self.w - 1 if x1 is None else x1
        bands = []
        span_y = stops[-1][0] - stops[0][0]
        for i in range(levels):
            yy = stops[0][0] + span_y * i / (levels - 1)
            bands.append(colour_at(stops, yy))
        for y in range(y0, y1 + 1):
            p = (y - stops[0][0]) / span_y * (levels - 1)
            p = max(0.0, min(levels - 1.0, p))
            i = int(p)
            frac = p - i
            for x in range(x0, x1 + 1):
                if only is not None and self.px[y][x] != only:
                    continue
                j = i + 1 if frac * 16 > BAYER4[y % 4][x % 4] + 0.5 and i + 1 < levels else i
                self.px[y][x] = bands[j]

    def indexed(self):
        colours = sorted({c for row in self.px for c in row})
        if len(colours) > 256:
            raise ValueError("background uses %d colours" % len(colours))
        index = {c: i for i, c in enumerate(colours)}
        return colours, [[index[c] for c in row] for row in self.px]


def colour_at(stops, y):
    if y <= stops[0][0]:
        return stops[0][1]
    for (ya, ca), (yb, cb) in zip(stops, stops[1:]):
        if y <= yb:
            return mix(ca, cb, (y - ya) / (yb - ya))
    return stops[-1][1]


def ridge(x, base, parts):
    """Height profile from a few sine waves: parts = [(amp, period, phase)]."""
    return base + sum(a * math.sin(2 * math.pi * x / p + ph) for a, p, ph in parts)


def fill_below(cv, profile, colour, y_end=None):
    y_end = cv.h - 1 if y_end is None else y_end
    for x in range(cv.w):
        top = int(round(profile(x)))
        for y in range(max(0, top), y_end + 1):
            cv.px[y][x] = colour


# ---------------------------------------------------------------------------
# Level 1: desert at dusk, violet sky turning blue at the horizon.
# ---------------------------------------------------------------------------
def desert(w, h):
    rnd = random.Random(1)
    cv = Canvas(w, h)
    cv.gradient(0, h - 1, [(0, (40, 20, 78)), (140, (66, 40, 124)),
                         (230, (84, 78, 170)), (300, (112, 128, 206))], 14)
    # a few faint stars high up
    for _ in range(40):
        x, y = rnd.randrange(w), rnd.randrange(0, 120)
        cv.put(x, y, (150, 128, 196) if rnd.random() < 0.7 else (205, 190, 235))
    # crescent moon
    for y in range(26, 52):
        for x in range(234, 260):
            in_a = (x - 246) ** 2 + (y - 38) ** 2 <= 81
            in_b = (x - 250) ** 2 + (y - 35) ** 2 <= 64
            if in_a and not in_b:
                cv.put(x, y, (236, 226, 196))

    # far mesas on the horizon
    mesa = (74, 50, 104)
    mesa_lit = (98, 66, 124)
    cv.polygon([(-2, 300), (-2, 276), (18, 276), (24, 270), (60, 270), (66, 278),
                (80, 282), (86, 300)], mesa)
    cv.polygon([(150, 300), (166, 282), (174, 276), (212, 276), (220, 284),
                (240, 288), (250, 300)], mesa)
    cv.polygon([(262, 300), (270, 287), (302, 284), (302, 300)], mesa)
    cv.rect(25, 270, 59, 271, mesa_lit)
    cv.rect(175, 276, 211, 277, mesa_lit)

    sand = [(246, 206, 142), (232, 184, 116), (214, 160, 98), (190, 134, 82), (160, 108, 70)]
    # far dunes
    far = lambda x: ridge(x, 296, [(4, 140, 0.5), (2, 53, 1.7)])
    fill_below(cv, far, sand[2])
    mid = lambda x: ridge(x, 312, [(7, 190, 2.1), (3, 71, 0.3)])
    fill_below(cv, mid, sand[1])
    # shaded slopes of the middle dunes
    for x in range(w):
        top = int(round(mid(x)))
        slope = mid(x + 1) - mid(x)
        if slope > 0.05:
            for y in range(top, top + 8):
                if BAYER4[y % 4][x % 4] < 9 - (y - top):
                    cv.put(x, y, sand[2])
    near = lambda x: ridge(x, 334, [(5, 260, 4.0), (2, 90, 1.0)])
    fill_below(cv, near, sand[0])
    # the walking strip: smooth light sand darkening toward the bottom
    for x in range(w):
        top = int(round(near(x)))
        for y in range(top, h):
            t = (y - top) / 60.0
            if t * 16 > BAYER4[y % 4][x % 4] + 6:
                cv.px[y][x] = sand[1]
    # ripples and pebbles
    for _ in range(70):
        x, y = rnd.randrange(w), rnd.randrange(342, h)
        ln = rnd.randrange(3, 8)
        for i in range(ln):
            cv.put(x + i, y, sand[2])
            cv.put(x + i + 1, y - 1, sand[0])
    for _ in range(22):
        x, y = rnd.randrange(w), rnd.randrange(318, h)
        cv.put(x, y, sand[4])
        cv.put(x + 1, y, sand[3])
        cv.put(x, y - 1, sand[2])
    for _ in range(220):
        x, y = rnd.randrange(w), rnd.randrange(300, h)
        c = cv.get(x, y)
        if c in sand:
            i = sand.index(c)
            cv.put(x, y, sand[min(4, i + 1)])

    cactus(cv, 80, 352, 104, 10, rnd, arms=[(-1, 38, 9, 22), (1, 58, 8, 18)])
    cactus(cv, 206, 314, 56, 6, rnd, arms=[(1, 22, 6, 13), (-1, 30, 5, 9)])
    # a small bush and rocks
    for bx, by in ((136, 318), (250, 340)):
        cv.ellipse(bx, by, 6, 3, (110, 112, 60))
        cv.ellipse(bx - 1, by - 1, 4, 2, (140, 140, 74))
    return cv.indexed()


def cactus(cv, x, base, height, half, rnd, arms):
    """Saguaro: trunk centred on x standing on `base`, `half` = half width.
    arms: (side -1/1, height of the elbow above base, reach, rise)."""
    dark = (28, 64, 42)
    body = [(54, 116, 62), (72, 142, 70), (98, 170, 84), (136, 196, 104)]
    shadow = (178, 124, 80)
    cv.ellipse(x + 6, base + 1, half + 7, 3, shadow)
    shape = {}  # pixel -> shade position -1 (lit) .. 1 (dark), or ('h', v)

    def column(cx, y0, y1, hw):
        for y in range(y0, y1 + 1):
            cap = y - y0
            w = hw if cap >= hw else int(round(math.sqrt(max(0, hw * hw - (hw - cap) ** 2))))
            for xx in range(cx - w, cx + w + 1):
                shape[(xx, y)] = ("v", (xx - cx) / max(1, hw), xx - cx)

    for side, at, reach, rise in arms:
        ay = base - at
        aw = max(2, half // 2)
        acx = x + side * (half + reach)
        column(acx, ay - rise, ay, aw)
        # elbow: horizontal bar from the trunk to the arm, rounded outer corner
        for xx in range(min(x, acx), max(x, acx) + 1):
            for y in range(ay - aw, ay + aw + 1):
                dx = (xx - acx) * side
                if dx > 0:
                    continue
                if dx > -aw and y > ay:
                    # round the corner below the arm
                    if (dx + aw) ** 2 + (y - ay) ** 2 > (aw + 0.5) ** 2 and dx > -aw:
                        continue
                if (xx, y) not in shape or shape[(xx, y)][0] == "h":
                    shape[(xx, y)] = ("h", (y - ay) / aw, 0)
    column(x, base - height, base, half)

    for (xx, y), (kind, u, off) in shape.items():
        edge = any((xx + dx, y + dy) not in shape for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        if edge:
            c = dark
        elif kind == "h":
            c = body[2] if u < -0.3 else body[1] if u < 0.4 else body[0]
        elif u < -0.45:
            c = body[2]
        elif u < -0.1:
            c = body[3] if off % 3 == 0 else body[2]
        elif u < 0.45:
            c = body[1] if off % 3 else body[0]
        else:
            c = body[0]
        cv.put(xx, y, c)
    # spines along the outline
    for _ in range(height // 2):
        yy = rnd.randrange(base - height + 3, base - 2)
        xx = x + rnd.choice((-half - 1, half + 1))
        if (xx, yy) not in shape:
            cv.put(xx, yy, (224, 214, 170))


# ---------------------------------------------------------------------------
# Level 2: green hills under a pale blue-green sky.
# ---------------------------------------------------------------------------
def hills(w, h):
    rnd = random.Random(2)
    cv = Canvas(w, h)
    cv.gradient(0, 300, [(0, (104, 178, 196)), (120, (156, 210, 214)),
                         (260, (206, 236, 222))], 14)
    cloud = (226, 244, 238)
    cloud_shade = (196, 226, 224)
    for cx, cy, s in ((52, 46, 1.0), (232, 74, 0.8), (140, 214, 0.7), (268, 200, 0.55)):
        for dx, dy, r in ((-14, 2, 9), (-3, -3, 12), (10, 1, 10), (20, 4, 7)):
            cv.ellipse(cx + dx * s, cy + dy * s, r * s * 1.3, r * s * 0.8, cloud)
        cv.rect(int(cx - 22 * s), int(cy + 5 * s), int(cx + 26 * s), int(cy + 7 * s), cloud_shade)

    far = lambda x: ridge(x, 246, [(14, 230, 0.2), (6, 97, 1.9)])
    fill_below(cv, far, (130, 188, 160))
    for x in range(w):
        t = int(round(far(x)))
        cv.put(x, t, (156, 206, 176))
    mid = lambda x: ridge(x, 280, [(16, 180, 2.8), (5, 70, 0.6)])
    fill_below(cv, mid, (86, 164, 92))
    for x in range(w):
        t = int(round(mid(x)))
        for y in range(t, t + 3):
            if BAYER4[y % 4][x % 4] < 10 - 3 * (y - t):
                cv.put(x, y, (118, 186, 104))
    # barn and trees on the middle hills
    barn(cv, 222, int(mid(228)) + 4)
    for tx in (40, 64, 178, 196, 286):
        ty = int(mid(tx)) + 2
        tree(cv, tx, ty, rnd)

    near = lambda x: ridge(x, 322, [(8, 260, 1.1), (3, 83, 2.2)])
    fill_below(cv, near, (62, 140, 64))
    for x in range(w):
        t = int(round(near(x)))
        for y in range(t, t + 4):
            if BAYER4[y % 4][x % 4] < 12 - 3 * (y - t):
                cv.put(x, y, (94, 166, 76))
    # grass tufts on the near slope
    for _ in range(180):
        x = rnd.randrange(w)
        y = rnd.randrange(int(near(x)) + 4, 360)
        cv.put(x, y, (46, 112, 54))
        cv.put(x, y - 1, (46, 112, 54) if rnd.random() < 0.5 else (94, 166, 76))
    # the farm track along the bottom
    track = lambda x: ridge(x, 364, [(2, 300, 0.0)])
    dirt = [(196, 158, 102), (174, 134, 84), (146, 108, 68)]
    for x in range(w):
        t = int(round(track(x)))
        for y in range(t, h):
            cv.px[y][x] = dirt[0] if (y - t) * 2 > BAYER4[y % 4][x % 4] else dirt[1]
            if (y - t) > 24 and (y - t - 24) * 1.2 > BAYER4[y % 4][x % 4] + 2:
                cv.px[y][x] = dirt[1]
        cv.put(x, t - 1, (46, 112, 54))
    for _ in range(60):
        x, y = rnd.randrange(w), rnd.randrange(370, h)
        cv.put(x, y, dirt[2])
        cv.put(x + 1, y, dirt[1])
    # flowers
    for _ in range(36):
        x = rnd.randrange(w)
        y = rnd.randrange(int(near(x)) + 6, int(track(x)) - 3)
        c = rnd.choice([(250, 232, 96), (250, 250, 240), (240, 120, 150)])
        cv.put(x, y, c)
        cv.put(x, y + 1, (46, 112, 54))
    return cv.indexed()


def tree(cv, x, y, rnd):
    trunk = (96, 66, 46)
    cv.rect(x - 1, y - 8, x, y, trunk)
    dark, mid, lit = (40, 104, 58), (58, 130, 66), (92, 160, 84)
    cv.ellipse(x, y - 14, 7, 8, dark)
    cv.ellipse(x - 1, y - 15, 6, 7, mid)
    cv.ellipse(x - 3, y - 18, 3, 3, lit)


def barn(cv, x, y):
    red, dark, roof, white = (180, 58, 52), (120, 36, 40), (92, 52, 50), (236, 230, 214)
    cv.rect(x, y - 14, x + 18, y, red)
    cv.polygon([(x - 2, y - 13), (x + 9.5, y - 22), (x + 21, y - 13)], roof)
    cv.rect(x + 6, y - 8, x + 12, y, white)
    cv.rect(x + 7, y - 7, x + 11, y, dark)
    cv.line(x + 7, y - 7, x + 11, y, white)
    cv.line(x + 11, y - 7, x + 7, y, white)
    cv.rect(x + 8, y - 13, x + 10, y - 11, white)
    cv.rect(x + 18, y - 14, x + 18, y, dark)


# ---------------------------------------------------------------------------
# Level 3: a city at night, lit windows, grey street.
# ---------------------------------------------------------------------------
def city(w, h):
    rnd = random.Random(3)
    cv = Canvas(w, h)
    cv.gradient(0, 330, [(0, (10, 10, 30)), (170, (22, 22, 58)),
                         (300, (52, 40, 92))], 12)
    for _ in range(70):
        x, y = rnd.randrange(w), rnd.randrange(0, 200)
        cv.put(x, y, (110, 110, 160) if rnd.random() < 0.75 else (220, 220, 240))
    for x, y in ((40, 30), (120, 64), (270, 120), (190, 20)):
        for dx, dy in ((0, 0), (1, 0), (-1, 0), (0, 1), (0, -1)):
            cv.put(x + dx, y + dy, (220, 220, 240) if (dx, dy) == (0, 0) else (110, 110, 160))
    # moon
    cv.ellipse(244, 52, 13, 13, (228, 224, 190))
    cv.ellipse(240, 48, 3, 3, (200, 196, 168))
    cv.ellipse(249, 58, 2, 2, (200, 196, 168))
    cv.ellipse(250, 45, 1.5, 1.5, (200, 196, 168))

    # far skyline
    x = -4
    far_c = (30, 30, 64)
    while x < w:
        bw = rnd.randrange(14, 30)
        top = rnd.randrange(214, 262)
        cv.rect(x, top, x + bw - 1, 330, far_c)
        for wy in range(top + 4, 328, 6):
            for wx in range(x + 3, x + bw - 3, 5):
                if rnd.random() < 0.12:
                    cv.rect(wx, wy, wx + 1, wy + 1, (116, 104, 84))
        x += bw + rnd.randrange(-2, 3)

    # near buildings
    x = -6
    fronts = [(52, 50, 84), (62, 56, 80), (46, 54, 76), (70, 60, 74)]
    while x < w:
        bw = rnd.randrange(34, 58)
        top = rnd.randrange(188, 252)
        front = rnd.choice(fronts)
        edge = shade(front, 0.62)
        cv.rect(x, top, x + bw - 1, 332, front)
        cv.rect(x, top, x + bw - 1, top + 1, shade(front, 1.3))
        cv.rect(x + bw - 2, top, x + bw - 1, 332, edge)
        if rnd.random() < 0.45:
            ax = x + rnd.randrange(6, bw - 6)
            cv.rect(ax, top - rnd.randrange(8, 16), ax, top - 1, edge)
            cv.put(ax, top - 17, (220, 60, 70))
        cols = max(2, (bw - 8) // 8)
        gap = (bw - 6 - cols * 5) / max(1, cols - 1)
        for wy in range(top + 6, 316, 10):
            for c in range(cols):
                wx = int(x + 4 + c * (5 + gap))
                if rnd.random() < 0.42:
                    cv.rect(wx, wy, wx + 4, wy + 5, (250, 214, 110))
                    cv.rect(wx, wy + 5, wx + 4, wy + 5, (214, 158, 74))
                    cv.rect(wx, wy, wx + 1, wy + 1, (255, 240, 180))
                else:
                    cv.rect(wx, wy, wx + 4, wy + 5, (26, 26, 44))
        # shop door at street level
        if bw > 40:
            dx = x + bw // 2 - 4
            cv.rect(dx, 318, dx + 7, 332, (30, 30, 46))
            cv.rect(dx + 1, 319, dx + 6, 324, (200, 170, 100))
        x += bw + rnd.randrange(2, 8)

    # sidewalk, curb and road
    walk, joint = (132, 132, 140), (108, 108, 118)
    cv.rect(0, 333, w - 1, 352, walk)
    cv.rect(0, 333, w - 1, 333, (158, 158, 166))
    for jx in range(8, w, 26):
        cv.rect(jx, 334, jx, 352, joint)
    cv.rect(0, 353, w - 1, 355, (96, 96, 106))
    cv.rect(0, 356, w - 1, h - 1, (70, 70, 80))
    for _ in range(300):
        cv.put(rnd.randrange(w), rnd.randrange(357, h), (80, 80, 90) if rnd.random() < 0.5 else (62, 62, 72))
    for lx in range(-10, w, 40):
        cv.rect(lx, 382, lx + 20, 384, (206, 206, 196))
    # street lamps with a soft pool of light
    for lx in (98, 202):
        for y in range(300, 356):
            for xx in range(lx - 22, lx + 23):
                d = abs(xx - lx) / 22.0 + (356 - y) / 80.0
                if d < 1.0 and BAYER4[y % 4][xx % 4] < (1.0 - d) * 10 and cv.get(xx, y) == walk:
                    cv.put(xx, y, (170, 164, 140))
        cv.rect(lx, 276, lx + 1, 352, (40, 40, 50))
        cv.rect(lx - 1, 350, lx + 2, 352, (40, 40, 50))
        cv.rect(lx - 4, 272, lx + 5, 275, (40, 40, 50))
        cv.rect(lx - 3, 276, lx + 4, 277, (255, 236, 170))
    return cv.indexed()


# ---------------------------------------------------------------------------
# Level 4: barren brown land under a grey sky.
# ---------------------------------------------------------------------------
def wasteland(w, h):
    rnd = random.Random(4)
    cv = Canvas(w, h)
    cv.gradient(0, 300, [(0, (150, 150, 156)), (110, (190, 190, 192)),
                         (290, (214, 208, 196))], 12)
    # low cloud streaks
    streak = (170, 170, 174)
    for cy, cx, ln in ((28, 60, 90), (40, 190, 120), (60, 20, 70), (190, 210, 80), (210, 60, 60), (232, 160, 110)):
        for i in range(ln):
            thick = 2 if i % 37 < 30 else 1
            for t in range(thick):
                y = cy + t + int(2 * math.sin(i / 13.0))
                if BAYER4[y % 4][(cx + i) % 4] < 12:
                    cv.put(cx + i, y, streak if cy < 120 else (196, 194, 192))

    # heavy overcast along the top, kept away from the captions
    dark_cloud, cloud_lit = (132, 132, 140), (160, 160, 166)
    for cx, cy, s in ((40, 18, 1.2), (150, 8, 1.5), (262, 22, 1.1), (110, 40, 0.8), (215, 52, 0.7)):
        for dx, dy, r in ((-16, 3, 9), (-4, -2, 12), (10, 1, 10), (21, 4, 7)):
            cv.ellipse(cx + dx * s, cy + dy * s - 1, r * s * 1.3, r * s * 0.75, cloud_lit)
        for dx, dy, r in ((-16, 3, 9), (-4, -2, 12), (10, 1, 10), (21, 4, 7)):
            cv.ellipse(cx + dx * s, cy + dy * s + 1, r * s * 1.25, r * s * 0.7, dark_cloud)

    mesa = (150, 120, 100)
    cv.polygon([(-2, 300), (-2, 262), (30, 262), (36, 272), (52, 276), (70, 300)], mesa)
    cv.polygon([(180, 300), (196, 270), (206, 264), (246, 264), (254, 274), (272, 280), (284, 300)], mesa)
    cv.rect(0, 262, 29, 263, (168, 138, 114))
    cv.rect(207, 264, 245, 265, (168, 138, 114))

    land = [(158, 112, 72), (138, 94, 58), (118, 78, 48), (94, 62, 40), (66, 44, 30)]
    far = lambda x: ridge(x, 294, [(3, 170, 0.3), (1.5, 60, 1.1)])
    fill_below(cv, far, land[1])
    near = lambda x: ridge(x, 330, [(4, 240, 2.0)])
    for x in range(w):
        t0 = int(round(far(x)))
        t1 = int(round(near(x)))
        for y in range(t0, h):
            if y < t1:
                k = (y - t0) / max(1, t1 - t0)
                cv.px[y][x] = land[1] if k * 16 < BAYER4[y % 4][x % 4] + 4 else land[2]
            else:
                k = (y - t1) / 70.0
                cv.px[y][x] = land[0] if k * 16 < BAYER4[y % 4][x % 4] + 8 else land[1]
    # cracks in the dry ground
    for _ in range(26):
        x = rnd.randrange(w)
        y = rnd.randrange(336, h)
        for _ in range(rnd.randrange(6, 16)):
            cv.put(x, y, land[4])
            cv.put(x, y + 1, land[3])
            x += rnd.choice((-1, 1, 1, 2))
            y += rnd.choice((-1, 0, 0, 1))
    for _ in range(200):
        x, y = rnd.randrange(w), rnd.randrange(300, h)
        cv.put(x, y, land[3] if rnd.random() < 0.6 else land[0])
    # rocks
    for rx, ry, r in ((150, 318, 6), (232, 300, 4), (120, 300, 3), (40, 322, 4)):
        cv.ellipse(rx, ry, r + 1, r * 0.6 + 1, (70, 62, 56))
        cv.ellipse(rx, ry, r, r * 0.6, (120, 110, 100))
        cv.ellipse(rx - 1, ry - 1, r * 0.5, r * 0.3, (150, 140, 128))
    dead_tree(cv, 84, 320)
    # a bleached bone
    cv.rect(178, 344, 186, 345, (226, 218, 196))
    cv.rect(177, 343, 177, 346, (226, 218, 196))
    cv.rect(187, 343, 187, 346, (226, 218, 196))
    return cv.indexed()


def dead_tree(cv, x, base):
    bark, lit = (62, 50, 44), (96, 80, 66)
    cv.ellipse(x + 4, base + 1, 12, 2, (110, 74, 46))
    cv.rect(x - 2, base - 50, x + 2, base, bark)
    cv.rect(x - 2, base - 50, x - 2, base, lit)
    cv.rect(x - 4, base - 2, x + 4, base, bark)
    branches = [((x, base - 30), (x - 18, base - 52)), ((x - 12, base - 43), (x - 14, base - 60)),
                ((x, base - 38), (x + 16, base - 58)), ((x + 10, base - 50), (x + 20, base - 54)),
                ((x, base - 48), (x + 3, base - 70)), ((x + 2, base - 62), (x - 6, base - 72))]
    for (x0, y0), (x1, y1) in branches:
        cv.line(x0, y0, x1, y1, bark)
        cv.line(x0 + 1, y0, x1 + 1, y1, bark)
