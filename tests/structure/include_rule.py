#!/usr/bin/env python3
"""Checks that every #include in src/ follows the dependency rule of src/README.md.

game may include ui, draw and platform; ui may include draw and platform; draw only platform;
platform only itself. A backend's system headers (SDL and X11 for platform/sdl/, emscripten for
platform/web/) are included only by that backend and by the entry points (src/*.cpp), whichever
way they are spelt: <SDL.h>, <SDL2/SDL.h>, "SDL_events.h", <emscripten.h>, <emscripten/html5.h>.
The backend-neutral part of the layer (platform/ outside its backend folders) includes no
backend, neither its headers nor its system headers. Every include is read as the compiler
reads it: a quoted path is taken from the including file's folder first, then from src/. An
include that names no file (#include MACRO) cannot be checked and counts as a breach.
Prints every offending line and exits 1 when there is any.

Usage: include_rule.py [SRC_DIR]
"""
import pathlib
import posixpath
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
# The system headers that belong to one backend: (backend, pattern of the included path, name).
BACKEND_HEADERS = [
    ("sdl", re.compile(r"^(SDL2?/|X11/)|(^|/)SDL(_\w+)?\.h$"), "SDL"),
    ("web", re.compile(r"^emscripten/|(^|/)emscripten\.h$"), "emscripten"),
]
INCLUDE = re.compile(r"^\s*#\s*include\b\s*(.*)$")
LITERAL = re.compile(r'^([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".cpp", ".cc", ".h", ".hpp", ".inl"}


def layer_of(path: pathlib.PurePosixPath):
    """(folder, backend) of a path relative to src/; folder None for an entry point."""
    parts = path.parts
    if len(parts) == 1:
        return None, None
    backend = parts[1] if parts[0] == "platform" and len(parts) > 2 else None
    return parts[0], backend


def backend_header(target: str):
    """(backend, name) when the included path is a backend's system header, else None."""
    for backend, pattern, name in BACKEND_HEADERS:
        if pattern.search(target):
            return backend, name
    return None


def resolve(target: str, including: pathlib.PurePosixPath, src: pathlib.Path):
    """The path relative to src/ of the project file a quoted include names.

    As the compiler looks: beside the including file when that file is there or when the path
    does not start with a project folder, else from src/."""
    beside = pathlib.PurePosixPath(posixpath.normpath(posixpath.join(str(including.parent), target)))
    if (src / beside).is_file() or pathlib.PurePosixPath(target).parts[0] not in ALLOWED:
        return beside
    return pathlib.PurePosixPath(posixpath.normpath(target))


def problems_in(path: pathlib.Path, src: pathlib.Path):
    relative = pathlib.PurePosixPath(path.relative_to(src).as_posix())
    folder, backend = layer_of(relative)
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        where = f"{path.relative_to(src.parent)}:{number}: {line.strip()}"
        literal = LITERAL.match(match.group(1))
        if not literal:
            yield f"{where}  (an include that names no file cannot be checked)"
            continue
        quote, target = literal.groups()
        system = backend_header(target)
        if system:
            owner, name = system
            if folder is not None and not (folder == "platform" and backend == owner):
                yield f"{where}  (only src/platform/{owner}/ and the entry points include {name})"
            continue
        if quote == "<" or folder is None:
            continue  # a system header, or an entry point including anything of ours
        included = resolve(target, relative, src)
        target_folder, target_backend = layer_of(included)
        if target_folder not in ALLOWED.get(folder, set()):
            allowed = ", ".join(sorted(ALLOWED.get(folder, set())))
            yield f"{where}  ({folder} may include only {allowed})"
            continue
        if target_backend in BACKENDS and target_backend != backend:
            yield f"{where}  (only the {target_backend} backend and the entry points include it)"


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2] / "src")
    src = src.resolve()
    sources = sorted(p for p in src.rglob("*") if p.suffix in SOURCE_SUFFIXES)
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
