#!/usr/bin/env python3
"""Writes the game's first language into the built page: every control at
its place and in its font at 1 x (data-place), each window in its font and
size (data-window), the texts where the page names them (data-text,
data-label, data-content), and the catalogue itself for the page's module;
without the source's comments.
The page's first frame then waits for no script to lay it out; the core
gives the other languages' texts at run time.

    lay.py INDEX.HTML CATALOGUE.JSON OUTPUT.HTML
"""
import html
import json
import pathlib
import re
import sys


def style(values):
    return "".join(f"{name}:{value};" for name, value in values)


def start_tag(tag, catalogue):
    attributes = dict(re.findall(r'([\w-]+)="([^"]*)"', tag))
    added = []
    styles = []
    if "data-place" in attributes:
        window, control = attributes["data-place"].split(".")
        places = catalogue["page"] if window == "Page" else catalogue["windows"][window]["controls"]
        place = places[control]
        styles += [(f"--{name}", place[name]) for name in ("left", "top", "width", "height", "font")]
        styles.append(("font-weight", "bold" if place["bold"] else "normal"))
    if "data-window" in attributes:
        name = attributes["data-window"]
        window = catalogue["windows"][name]
        styles.append(("--font", catalogue["font"]))
        # A window without a client size of its own keeps the page's.
        if name != "Form1" and window["width"]:
            styles += [("--cw", window["width"]), ("--ch", window["height"])]
    if styles:
        added.append(f'style="{style(styles)}"')
    texts = catalogue["texts"]
    if "data-label" in attributes:
        added.append(f'aria-label="{html.escape(texts[attributes["data-label"]])}"')
    if "data-content" in attributes:
        added.append(f'content="{html.escape(texts[attributes["data-content"]])}"')
    if not added:
        return tag
    return f'{tag[:-1]} {" ".join(added)}>'


def main():
    page = pathlib.Path(sys.argv[1]).read_text(encoding="utf-8")
    # The page's own notes stay in the source.
    page = re.sub(r"<!--.*?-->\n?", "", page, flags=re.S)
    catalogue = json.loads(pathlib.Path(sys.argv[2]).read_text(encoding="utf-8"))
    texts = catalogue["texts"]

    page = re.sub(r"<[a-z][^>]*>", lambda found: start_tag(found[0], catalogue), page)
    page = page.replace('<html lang="sk">', f'<html lang="{catalogue["language"]}">', 1)
    # Each language's own manifest (web/build.sh, web/layout.mjs).
    page = page.replace('href="manifest.webmanifest"', f'href="manifest.{catalogue["language"]}.webmanifest"', 1)
    named = len(re.findall(r'\bdata-text="', page))
    page, written = re.subn(r'(<(\w+)\b[^>]*\bdata-text="([^"]+)"[^>]*>)(</\2>)',
                            lambda found: found[1] + html.escape(texts[found[3]], quote=False) + found[4], page)
    if written != named:
        sys.exit("lay.py: an element with data-text is not empty in the page")
    # In a script element only "</" could end it early.
    data = json.dumps(catalogue, ensure_ascii=False, separators=(",", ":")).replace("</", "<\\/")
    if "@CATALOGUE@" not in page:
        sys.exit("lay.py: the page has no place for the catalogue")
    page = page.replace("@CATALOGUE@", data)
    pathlib.Path(sys.argv[3]).write_text(page, encoding="utf-8")


main()
