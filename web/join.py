#!/usr/bin/env python3
"""Joins page.mjs and the page's own modules it imports into one module.

    python3 web/join.py web/page.mjs OUTPUT

A browser asks for one file instead of seven, which a host that speaks
HTTP/1.1 (six connections at a time) sends in one round instead of two.
Each module keeps its own scope: its text goes into a function that returns
what it exports, and page.mjs takes those in place of its imports. Only the
forms the page's modules use are understood; anything else stops the build,
so that a new form of import or export is never joined wrongly. Imports of
other files (the core's module) stay imports.
"""

import pathlib
import re
import sys

JOINED = {"timer.mjs", "fit.mjs", "input.mjs", "audio.mjs", "windows.mjs", "store.mjs"}
NAMED = re.compile(r"^import \{([^}]*)\} from '\./([\w-]+\.mjs)';$")
WHOLE = re.compile(r"^import \* as (\w+) from '\./([\w-]+\.mjs)';$")
DEFAULT = re.compile(r"^import \w+ from '\./([\w-]+\.mjs)';$")
EXPORT = re.compile(r"^export (?:async )?(?:class|function|const|let) (\w+)")


def fail(text):
    sys.exit(f"join.py: {text}")


def scope(folder, name):
    """The module as an expression: a function's result holding its exports."""
    lines = (folder / name).read_text(encoding="utf-8").splitlines()
    names = []
    body = []
    for line in lines:
        if line.startswith("import "):
            fail(f"{name} imports; only page.mjs may")
        if line.startswith("export "):
            match = EXPORT.match(line)
            if not match:
                fail(f"{name}: an export not understood: {line}")
            names.append(match.group(1))
            line = line[len("export "):]
        elif re.search(r"\bexport\b", line) and not line.lstrip().startswith("//"):
            fail(f"{name}: 'export' where it is not understood: {line}")
        body.append(line)
    if not names:
        fail(f"{name} exports nothing")
    return "(() => {\n" + "\n".join(body) + "\nreturn { " + ", ".join(names) + " };\n})()"


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page = pathlib.Path(sys.argv[1])
    folder = page.parent
    out = []
    modules = []
    for line in page.read_text(encoding="utf-8").splitlines():
        named, whole = NAMED.match(line), WHOLE.match(line)
        module = (named or whole).group(2) if (named or whole) else None
        if module in JOINED:
            variable = "Joined_" + module[: -len(".mjs")]
            modules.append(f"const {variable} = {scope(folder, module)};")
            if named:
                out.append(f"const {{{named.group(1)}}} = {variable};")
            else:
                out.append(f"const {whole.group(1)} = {variable};")
            continue
        if line.startswith("import ") and not DEFAULT.match(line) and not named and not whole:
            fail(f"page.mjs: an import not understood: {line}")
        out.append(line)
    if len(modules) != len(JOINED):
        fail(f"page.mjs imports {len(modules)} of the {len(JOINED)} modules to join")
    # The page's own header and the core's import first, then the modules.
    first = next(k for k, line in enumerate(out) if line.startswith("const Joined_") or line.startswith("const {"))
    text = "\n".join(out[:first] + modules + out[first:]) + "\n"
    pathlib.Path(sys.argv[2]).write_text(text, encoding="utf-8")


main()
