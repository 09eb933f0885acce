#!/usr/bin/python3
"""The catalogues as a translator meets them: the template in step with the
Slovak source and the menu's templates, and the fit check, which passes on
every shipped catalogue and fails, in one line naming it, on a text made
too long and on a letter the captions cannot draw.

    texts.py SOURCE_DIR CATALOGUE.JSON
"""
import pathlib
import subprocess
import sys
import tempfile

import polib

source, layout = pathlib.Path(sys.argv[1]), sys.argv[2]
texts = source / "assets/texts"
fonts = "/usr/share/fonts/truetype/liberation"
failures = []


def fit(*catalogues):
    return subprocess.run([sys.executable, str(texts / "fit.py"), layout, str(source / "game/glyphs.cpp"),
                           f"{fonts}/LiberationSans-Regular.ttf", f"{fonts}/LiberationSans-Bold.ttf", *map(str, catalogues)],
                          capture_output=True, text=True)


def expect(what, ok):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok:
        failures.append(what)


with tempfile.TemporaryDirectory() as scratch:
    scratch = pathlib.Path(scratch)
    made = scratch / "mubra.pot"
    subprocess.run([sys.executable, str(texts / "template.py"), str(made), "assets/texts/sk.po",
                    "packaging/mubra.desktop.in", "packaging/mubra.metainfo.xml.in"], cwd=source, check=True)
    expect("mubra.pot is in step with sk.po and the menu's templates (cmake --build build --target pot)",
           made.read_text(encoding="utf-8") == (texts / "mubra.pot").read_text(encoding="utf-8"))
    template = {(e.msgctxt, e.msgid) for e in polib.pofile(str(texts / "mubra.pot"))}
    missing = [e.msgctxt for e in polib.pofile(str(texts / "sk.po")) if e.msgctxt and (e.msgctxt, e.msgid) not in template]
    expect(f"every text of sk.po is in mubra.pot {missing or ''}", not missing)

    shipped = sorted(texts.glob("*.po"))
    result = fit(*shipped)
    expect(f"every shipped catalogue fits ({', '.join(p.stem for p in shipped)}) {result.stdout}{result.stderr}",
           result.returncode == 0)

    # Every text about 60 % longer, as a wordy translation would be.
    long = polib.pofile(str(texts / "en.po"))
    for entry in long:
        if entry.msgctxt and entry.msgstr:
            entry.msgstr = "\n".join(line + line[: len(line) * 6 // 10] for line in entry.msgstr.split("\n"))
    long.metadata["Language"] = "xx"
    long.save(str(scratch / "xx.po"))
    result = fit(texts / "sk.po", scratch / "xx.po")
    lines = result.stderr.strip().splitlines()
    expect(f"a catalogue too long fails in one line naming it: {lines}",
           result.returncode != 0 and len(lines) == 1 and lines[0].startswith("fit.py: xx: Form1.")
           and "needs" in lines[0] and "has" in lines[0])

    # A caption with a letter outside Windows-1250.
    odd = polib.pofile(str(texts / "en.po"))
    next(e for e in odd if e.msgctxt == "Form1.Pause").msgstr = "Пауза"
    odd.metadata["Language"] = "xy"
    odd.save(str(scratch / "xy.po"))
    result = fit(scratch / "xy.po")
    expect(f"a letter the captions lack fails, named: {result.stderr.strip()}",
           result.returncode != 0 and result.stderr.strip() == 'fit.py: xy: Form1.Pause "Пауза" the letter "П" is not among the captions\' glyphs')

sys.exit(1 if failures else 0)
