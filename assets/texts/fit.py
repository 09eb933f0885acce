#!/usr/bin/python3
"""Refuse a text that does not fit its place at 1 x, or a letter the
playfield's captions cannot draw.

Every text of every catalogue is measured with the face it is shown in, as
Qt and the browsers lay it out: the advances of Liberation Sans at the
place's pixel size with the font's kerning (GPOS), against the room the
layout (TCatalogue::Json) gives its place. The captions drawn into the
playfield are measured with the core's own glyphs (game/glyphs.cpp). The
first text that does not fit ends the check with one line naming it.

    fit.py [--widths] CATALOGUE.JSON GLYPHS.CPP REGULAR.TTF BOLD.TTF xx.po ...
           (needs python3-fonttools and python3-polib; the fonts may be WOFF2)

With --widths it prints, as JSON, the width it measures for each text of
one line in its place's font, by language and msgctxt, for the tests to
hold against what the windows measure.
"""
import json
import math
import re
import sys

import polib
from fontTools.ttLib import TTFont

# Room a window's frame leaves its title at 1 x, bold at 13 pixels: the
# window manager's icon, buttons and margins take 120 pixels of the client
# width (at 1 x, Openbox cut the prompt's title of 144 pixels, and kept
# whole the Slovak one of 100).
TITLE_BUTTONS = 120
TITLE_FONT = (13, True)
# The rules' box: a one-pixel frame and a two-pixel margin on each side,
# letters 3 % tighter (desktop/pomoc.cpp, web/style.css), lines 1.18 em
# apart on the page, the taller of the two fronts.
BOX_INSET = 1 + 2
MEMO_SPACING = 0.97
MEMO_LINE = 1.18
# A button's text keeps 4 pixels from either edge.
BUTTON_INSET = 4
CAPTION_ROOM = 300


class TFace:
    """A face's advances and kerning, in its own units."""

    def __init__(self, path):
        font = TTFont(path)
        self.Units = font["head"].unitsPerEm
        self.Map = font.getBestCmap()
        self.Advances = {name: advance for name, (advance, _) in font["hmtx"].metrics.items()}
        self.Kerning = {}
        for lookup in font["GPOS"].table.LookupList.Lookup if "GPOS" in font else []:
            for table in lookup.SubTable:
                table = table.ExtSubTable if lookup.LookupType == 9 else table
                if getattr(table, "Format", None) == 1 and hasattr(table, "PairSet"):
                    for first, pairs in zip(table.Coverage.glyphs, table.PairSet):
                        for pair in pairs.PairValueRecord:
                            amount = getattr(pair.Value1, "XAdvance", 0) if pair.Value1 else 0
                            self.Kerning.setdefault((first, pair.SecondGlyph), amount)
                elif getattr(table, "Format", None) == 2:
                    classes1 = table.ClassDef1.classDefs
                    classes2 = table.ClassDef2.classDefs
                    for first in table.Coverage.glyphs:
                        row = table.Class1Record[classes1.get(first, 0)]
                        for second, klass in classes2.items():
                            value = row.Class2Record[klass].Value1
                            if value and getattr(value, "XAdvance", 0):
                                self.Kerning.setdefault((first, second), value.XAdvance)

    def Missing(self, text):
        return [ch for ch in text if ord(ch) not in self.Map and ch not in "\n"]

    def Width(self, text, pixels, spacing=1.0, tracking=0.0):
        """The text's width in pixels; each advance scaled by spacing or
        less tracking pixels (letter spacing as Qt or CSS gives it)."""
        names = [self.Map[ord(ch)] for ch in text]
        units = sum(self.Advances[name] * spacing for name in names)
        units += sum(self.Kerning.get(pair, 0) for pair in zip(names, names[1:]))
        return units * pixels / self.Units - tracking * len(names)


class TGlyphs:
    """The captions' glyphs and kerning as the core draws them, in 64ths."""

    def __init__(self, path):
        source = open(path, encoding="utf-8").read()
        body = source[source.index("TGlyph Glyphs[]"):source.index("GlyphCount")]
        self.Advances = {int(code, 16): int(advance) for code, advance in re.findall(r"\{0x([0-9a-f]+), (-?\d+),", body)}
        body = source[source.index("TKerning Kernings[]"):]
        self.Kerning = {(int(a, 16), int(b, 16)): int(n)
                        for a, b, n in re.findall(r"\{0x([0-9a-f]+), 0x([0-9a-f]+), (-?\d+)\}", body)}

    def Missing(self, text):
        return [ch for ch in text if ord(ch) not in self.Advances]

    def Width(self, text):
        codes = [ord(ch) for ch in text]
        pen = sum(self.Advances[code] for code in codes) + sum(self.Kerning.get(pair, 0) for pair in zip(codes, codes[1:]))
        return (pen + 32) >> 6


def Wrapped(face, text, pixels, width, spacing, tracking):
    """The lines text takes wrapped at width, as a text box breaks it: at
    spaces, the spaces at a line's end hanging past it."""
    lines = 0
    for paragraph in text.split("\n"):
        words = re.findall(r"\S*\s*", paragraph) or [""]
        line = ""
        lines += 1
        for word in words:
            if not word:
                continue
            if line and face.Width((line + word).rstrip(), pixels, spacing, tracking) > width:
                lines += 1
                line = word
            else:
                line += word
    return lines


def Places(layout):
    """Each place by its msgctxt: how its text is shown, in which font, and
    the room it has."""
    windows = layout["windows"]
    places = {}
    for window_name, window in windows.items():
        if window["width"]:
            places[f"{window_name}.Caption"] = ("title", TITLE_FONT, window["width"] - TITLE_BUTTONS, 1)
        for name, control in window["controls"].items():
            font = (control["font"], control["bold"])
            places[f"{window_name}.{name}"] = ("line", font, control["width"], 1)
    for name, control in layout["page"].items():
        font = (control["font"], control["bold"])
        places[f"Page.{name}"] = ("button", font, control["width"] - 2 * BUTTON_INSET, 1)
    # The line that offers a new version wraps on two lines.
    update = layout["page"]["Update"]
    places["Page.Update"] = ("wrap", (update["font"], update["bold"]), update["width"], update["height"] // math.ceil(update["font"] * 1.1))
    places["Form2.Button1"] = ("button", places["Form2.Button1"][1], windows["Form2"]["controls"]["Button1"]["width"] - 2 * BUTTON_INSET, 1)
    memo = windows["Form3"]["controls"]["Memo1"]
    places["Form3.Memo1"] = ("rules", (memo["font"], memo["bold"]), memo["width"] - 2 * BOX_INSET,
                             int((memo["height"] - 2 * BOX_INSET) // (memo["font"] * MEMO_LINE)))
    # The keys under the rules, a line each at 13 pixels apart.
    keys = windows["Form3"]["controls"]["Label1"]
    places["Form3.Label1"] = ("lines", (keys["font"], keys["bold"]), keys["width"], keys["height"] // 13)
    for name in ("Intro1", "Intro2", "Intro3", "Pause", "GameOver"):
        places[f"Form1.{name}"] = ("caption", None, CAPTION_ROOM, 1)
    return places


def Check(code, entry, place, faces, glyphs):
    """None when the text fits, else what is wrong."""
    kind, font, room, lines = place
    text = entry.msgstr or entry.msgid
    if kind == "caption":
        missing = glyphs.Missing(text)
        if missing:
            return f'the letter "{missing[0]}" is not among the captions\' glyphs'
        needed = glyphs.Width(text)
        return None if needed <= room else f"needs {needed} pixels, has {room}"
    pixels, bold = font
    face = faces[bold]
    missing = face.Missing(text)
    if missing:
        return f'the letter "{missing[0]}" is not in the font'
    if kind == "rules":
        # Each stored line on its own: the longest, and the lines they take.
        taken = max(Wrapped(face, text, pixels, room, MEMO_SPACING, 0), Wrapped(face, text, pixels, room, 1, 0.03 * pixels))
        if taken > lines:
            longest = max(text.split("\n"), key=lambda line: face.Width(line.rstrip(), pixels, MEMO_SPACING))
            needed = face.Width(longest.rstrip(), pixels, MEMO_SPACING)
            return f"takes {taken} lines, has {lines} (\"{longest.strip()}\" needs {math.ceil(needed)} pixels, has {room})"
        return None
    if kind == "wrap":
        taken = Wrapped(face, text, pixels, room, 1, 0)
        return None if taken <= lines else f"takes {taken} lines of {room} pixels, has {lines}"
    parts = text.split("\n")
    if len(parts) > lines:
        return f"has {len(parts)} lines, room for {lines}"
    for part in parts:
        needed = face.Width(part, pixels)
        if needed > room:
            return f"needs {math.ceil(needed)} pixels, has {room}" + (f' ("{part}")' if len(parts) > 1 else "")
    return None


def main():
    arguments = sys.argv[1:]
    widths = arguments[:1] == ["--widths"]
    arguments = arguments[1:] if widths else arguments
    if len(arguments) < 5:
        sys.exit(__doc__)
    layout = json.load(open(arguments[0], encoding="utf-8"))
    glyphs = TGlyphs(arguments[1])
    faces = {False: TFace(arguments[2]), True: TFace(arguments[3])}
    places = Places(layout)
    measured = {}
    for path in arguments[4:]:
        po = polib.pofile(path)
        code = po.metadata.get("Language", path)
        for entry in po:
            place = places.get(entry.msgctxt) if entry.msgctxt else None
            if entry.obsolete or place is None:
                continue
            text = entry.msgstr or entry.msgid
            if widths:
                if place[0] in ("line", "title", "button") and "\n" not in text:
                    pixels, bold = place[1]
                    measured.setdefault(code, {})[entry.msgctxt] = faces[bold].Width(text, pixels)
                continue
            wrong = Check(code, entry, place, faces, glyphs)
            if wrong:
                shown = (entry.msgstr or entry.msgid).replace("\n", "\\n")
                if len(shown) > 60:
                    shown = shown[:57] + "..."
                sys.exit(f'fit.py: {code}: {entry.msgctxt} "{shown}" {wrong}')
    if widths:
        print(json.dumps(measured, ensure_ascii=False, indent=1))


if __name__ == "__main__":
    main()
