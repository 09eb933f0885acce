#!/usr/bin/python3
"""Write the translators' template, mubra.pot: every text of the Slovak
source (sk.po) with its place and room, and the menu entry's and the
AppStream data's English texts as xgettext finds them in their templates.

    template.py OUTPUT.pot sk.po packaging/mubra.desktop.in packaging/mubra.metainfo.xml.in
                           (needs python3-polib and gettext)
"""
import subprocess
import sys

import polib


def main():
    output, source, *templates = sys.argv[1:]
    pot = polib.POFile(wrapwidth=78)
    pot.header = ("The game's texts to translate. Each msgctxt names the place that shows\n"
                  "the text, each msgid is the game's own Slovak; the texts without a\n"
                  "msgctxt are the menu entry's and the software centres' (in English).")
    pot.metadata = {
        "Project-Id-Version": "mubra",
        "PO-Revision-Date": "YEAR-MO-DA HO:MI+ZONE",
        "Last-Translator": "FULL NAME <EMAIL@ADDRESS>",
        "Language-Team": "LANGUAGE",
        "Language": "",
        "MIME-Version": "1.0",
        "Content-Type": "text/plain; charset=UTF-8",
        "Content-Transfer-Encoding": "8bit",
    }
    for entry in polib.pofile(source):
        if entry.msgctxt and not entry.obsolete:
            pot.append(polib.POEntry(msgctxt=entry.msgctxt, msgid=entry.msgid, msgstr="", comment=entry.comment))
    found = subprocess.run(["xgettext", "--add-comments", "--omit-header", "-o", "-", *templates],
                           check=True, capture_output=True, text=True).stdout
    for entry in polib.pofile(found):
        pot.append(polib.POEntry(msgid=entry.msgid, msgstr="", comment=entry.comment, occurrences=entry.occurrences))
    pot.save(output)


if __name__ == "__main__":
    main()
