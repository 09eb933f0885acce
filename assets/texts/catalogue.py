#!/usr/bin/python3
"""Turn the game's PO catalogues into the core's text tables (game/texts.h, game/texts.cpp).

Slovak (sk.po) is the source and the first language; the others follow in the
order of their codes. Each entry is named by its msgctxt ("Form1.Label3"); a
language that lacks an entry, or leaves it untranslated, shows the Slovak.
The entries without a msgctxt are the menu entry's and the AppStream data's,
which msgfmt writes into them (packaging/install.cmake).

    catalogue.py OUTPUT_FOLDER sk.po en.po ...      (needs python3-polib)
"""
import pathlib
import re
import sys

import polib

SOURCE = "sk"


def c_string(text):
    # Octal escapes end after three digits; hex ones would swallow the next letter.
    out = []
    for byte in text.encode("utf-8"):
        ch = chr(byte)
        if ch == "\\" or ch == '"':
            out.append("\\" + ch)
        elif 0x20 <= byte < 0x7F:
            out.append(ch)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


def identifier(name):
    if not re.fullmatch(r"[A-Z][A-Za-z0-9]*(\.[A-Z][A-Za-z0-9]*)*", name):
        sys.exit(f"catalogue.py: \"{name}\" is not a name of the form Form1.Label3")
    return name.replace(".", "")


def load(path):
    po = polib.pofile(str(path))
    code = po.metadata.get("Language", "").strip()
    if not re.fullmatch(r"[a-z]{2,3}", code):
        sys.exit(f"catalogue.py: {path} has no language code in its header")
    return code, po


def main():
    out = pathlib.Path(sys.argv[1])
    catalogues = dict(load(path) for path in sys.argv[2:])
    if SOURCE not in catalogues:
        sys.exit("catalogue.py: the Slovak catalogue (sk.po) is missing")
    source = [e for e in catalogues[SOURCE] if not e.obsolete and e.msgctxt]
    names = [e.msgctxt for e in source]
    codes = [SOURCE] + sorted(code for code in catalogues if code != SOURCE)

    tables = []
    for code in codes:
        found = {e.msgctxt: e for e in catalogues[code] if not e.obsolete}
        texts = []
        for entry in source:
            own = found.get(entry.msgctxt)
            if own is None or not own.msgstr or "fuzzy" in own.flags:
                if code != SOURCE:
                    print(f"catalogue.py: {code}.po: {entry.msgctxt} untranslated, shown in Slovak", file=sys.stderr)
                texts.append(entry.msgid)
            else:
                texts.append(own.msgstr)
        tables.append((code, texts))

    header = [
        "// The game's texts by name, made from assets/texts/*.po by assets/texts/catalogue.py; not edited by hand.",
        "#pragma once",
        "",
        "#include <array>",
        "#include <cstddef>",
        "#include <cstdint>",
        "",
        "enum class TText : uint16_t",
        "{",
    ] + [f"    {identifier(n)}," for n in names] + [
        "};",
        "",
        f"inline constexpr std::size_t TextCount = {len(names)};",
        f"inline constexpr std::size_t LanguageCount = {len(codes)};",
        "",
        "// Each text's name as the catalogues write it.",
        "inline constexpr std::array<const char*, TextCount> TextNames{",
    ] + [f"    {c_string(n)}," for n in names] + [
        "};",
        "",
        "// A language's code (\"sk\") and its texts in the order of TText, UTF-8.",
        "struct TLanguageTexts",
        "{",
        "    const char* Code = nullptr;",
        "    std::array<const char*, TextCount> Texts{};",
        "};",
        "",
        "// Slovak first, the game's own.",
        "extern const std::array<TLanguageTexts, LanguageCount> LanguageTexts;",
    ]
    source_file = [
        "// The game's texts in every language, made from assets/texts/*.po by assets/texts/catalogue.py; not edited by hand.",
        "#include \"game/texts.h\"",
        "",
        "const std::array<TLanguageTexts, LanguageCount> LanguageTexts{{",
    ]
    for code, texts in tables:
        source_file.append(f"    {{{c_string(code)}, {{")
        source_file += [f"        {c_string(t)}," for t in texts]
        source_file.append("    }},")
    source_file.append("}};")

    (out / "game").mkdir(parents=True, exist_ok=True)
    for name, lines in (("texts.h", header), ("texts.cpp", source_file)):
        target = out / "game" / name
        text = "\n".join(lines) + "\n"
        # Unchanged tables leave the files alone, so nothing is compiled again.
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
