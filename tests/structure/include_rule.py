#!/usr/bin/env python3
"""Checks that every #include in src/ follows the dependency rule of src/README.md.

game may include ui, draw and platform; ui may include draw and platform; draw only platform;
platform only itself. Only src/platform/ includes SDL or emscripten headers, and the backend-
neutral part of the layer includes no backend. The entry points (src/*.cpp) may include
anything, a backend too. Prints every offending line and exits 1 when there is any.

Usage: include_rule.py [SRC_DIR]
"""
import pathlib
import re
import sys

# Which project folders each folder may include from.
ALLOWED = {
    "platform": {"platform"},
    "draw": {"platform", "draw"},
    "ui": {"platform", "draw", "ui"},
    "game": {"platform", "draw", "ui", "game"},
}
BACKENDS = {"sdl", "web"}
SYSTEM_ONLY_IN_PLATFORM = re.compile(r"^(SDL2?/|SDL[_.]|emscripten)")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def layer_of(path: pathlib.Path, src: pathlib.Path):
    """(folder, backend) of a source file; folder None for an entry point."""
    parts = path.relative_to(src).parts
    if len(parts) == 1:
        return None, None
    backend = parts[1] if parts[0] == "platform" and len(parts) > 2 else None
    return parts[0], backend


def problems_in(path: pathlib.Path, src: pathlib.Path):
    folder, backend = layer_of(path, src)
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, target = match.groups()
        where = f"{path.relative_to(src.parent)}:{number}: {line.strip()}"
        if quote == "<":
            if SYSTEM_ONLY_IN_PLATFORM.match(target) and folder != "platform":
                yield f"{where}  (only src/platform/ includes SDL or emscripten)"
            continue
        if folder is None:
            continue  # an entry point
        parts = pathlib.PurePosixPath(target).parts
        target_folder = parts[0] if len(parts) > 1 else folder
        if target_folder not in ALLOWED.get(folder, set()):
            allowed = ", ".join(sorted(ALLOWED.get(folder, set())))
            yield f"{where}  ({folder} may include only {allowed})"
            continue
        target_backend = parts[1] if target_folder == "platform" and len(parts) > 2 else None
        if target_backend in BACKENDS and target_backend != backend:
            yield f"{where}  (only the {target_backend} backend and the entry points include it)"


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "src")
    src = src.resolve()
    sources = sorted(p for p in src.rglob("*") if p.suffix in {".cpp", ".h"})
    if not sources:
        print(f"no sources under {src}")
        return 1
    problems = [p for path in sources for p in problems_in(path, src)]
    if problems:
        print("Includes that break the dependency rule (see src/README.md):")
        print("\n".join(problems))
        return 1
    print(f"{len(sources)} files under {src.name}/ follow the dependency rule")
    return 0


if __name__ == "__main__":
    sys.exit(main())
