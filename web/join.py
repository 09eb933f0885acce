#!/usr/bin/env python3
"""Joins page.mjs and the modules it imports into one module.

    python3 web/join.py web/page.mjs OUTPUT CORE

CORE is the core's module as Emscripten wrote it (mubra-core.mjs), whose
one export is its default; core.mjs imports it. A browser asks for one
file instead of nine, which a host that speaks HTTP/1.1 (six connections
at a time) sends in one round instead of two.
Each module keeps its own scope: its text goes into a function that returns
what it exports, and page.mjs takes those in place of its imports. Only the
forms the page's modules use are understood; anything else stops the build,
so that a new form of import or export is never joined wrongly. The core's
module finds its WebAssembly beside the page's (import.meta.url), which the
page hands it compiled in any case.
"""

import pathlib
import re
import sys

JOINED = {"core.mjs", "timer.mjs", "fit.mjs", "input.mjs", "audio.mjs", "windows.mjs", "store.mjs", "gamepad.mjs"}
NAMED = re.compile(r"^import \{([^}]*)\} from '\./([\w-]+\.mjs)';$")
WHOLE = re.compile(r"^import \* as (\w+) from '\./([\w-]+\.mjs)';$")
DEFAULT = re.compile(r"^import \w+ from '\./([\w-]+\.mjs)';$")
CORE = "mubra-core.mjs"
DEFAULT_EXPORT = re.compile(r"^export default (\w+);$")
EXPORT = re.compile(r"^export (?:async )?(?:class|function|const|let) (\w+)")


def fail(text):
    sys.exit(f"join.py: {text}")


def scope(folder, name, take_core):
    """The module as an expression: a function's result holding its exports."""
    lines = (folder / name).read_text(encoding="utf-8").splitlines()
    names = []
    body = []
    for line in lines:
        default = DEFAULT.match(line)
        if default and default.group(1) == CORE:
            body.append(take_core(line))
            continue
        if line.startswith("import "):
            fail(f"{name} imports what only page.mjs may: {line}")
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


def core_scope(path):
    """The core's module as an expression: a function's result, its default export."""
    lines = pathlib.Path(path).read_text(encoding="utf-8").rstrip("\n").splitlines()
    match = DEFAULT_EXPORT.match(lines[-1]) if lines else None
    if not match or any(line.startswith(("export ", "import ")) for line in lines[:-1]):
        fail(f"{path}: not the one default export at its end that is understood")
    return "(() => {\n" + "\n".join(lines[:-1]) + f"\nreturn {match.group(1)};\n}})()"


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    page = pathlib.Path(sys.argv[1])
    folder = page.parent
    out = []
    modules = []

    def take_core(line):
        """The core's module joined, ahead of the module that imports it."""
        modules.append(f"const Joined_emscripten = {core_scope(sys.argv[3])};")
        return f"const {line.split()[1]} = Joined_emscripten;"

    for line in page.read_text(encoding="utf-8").splitlines():
        named, whole = NAMED.match(line), WHOLE.match(line)
        module = (named or whole).group(2) if (named or whole) else None
        if module in JOINED:
            variable = "Joined_" + module[: -len(".mjs")]
            modules.append(f"const {variable} = {scope(folder, module, take_core)};")
            if named:
                out.append(f"const {{{named.group(1)}}} = {variable};")
            else:
                out.append(f"const {whole.group(1)} = {variable};")
            continue
        if line.startswith("import "):
            fail(f"page.mjs: an import not understood: {line}")
        out.append(line)
    if len(modules) != len(JOINED) + 1:
        fail(f"page.mjs imports {len(modules)} of the {len(JOINED) + 1} modules to join")
    # The page's own header first, then the modules, then what it takes of them.
    first = next(k for k, line in enumerate(out) if line.startswith("const ") and "= Joined_" in line)
    text = "\n".join(out[:first] + modules + out[first:]) + "\n"
    pathlib.Path(sys.argv[2]).write_text(text, encoding="utf-8")


main()
