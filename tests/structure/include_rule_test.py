#!/usr/bin/env python3
"""The include checker finds each kind of include that breaks the rule, and only those."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).with_name("include_rule.py")

CASES = [
    # (file, include line, breaks the rule)
    # Upward: a folder includes one above it.
    ("draw/a.cpp", '#include "game/state.h"', True),
    ("draw/a.cpp", '#include "ui/box.h"', True),
    ("ui/a.cpp", '#include "game/rules.h"', True),
    ("platform/a.cpp", '#include "draw/board.h"', True),
    ("draw/a.cpp", '#include "../game/state.h"', True),
    ("platform/a.h", '#include "../ui/box.h"', True),
    # A backend's own header outside that backend.
    ("platform/a.cpp", '#include "platform/sdl/sdl_platform.h"', True),
    ("platform/a.cpp", '#include "sdl/sdl_screen.h"', True),
    ("platform/sdl/a.cpp", '#include "platform/web/web_keys.h"', True),
    ("draw/a.cpp", '#include "platform/web/web_platform.h"', True),
    # A backend's system header in the backend-neutral layer, however it is spelt.
    ("platform/page.cpp", "#include <SDL.h>", True),
    ("platform/a.h", "#include <SDL2/SDL.h>", True),
    ("platform/a.cpp", '#include "SDL_events.h"', True),
    ("platform/a.cpp", "#include <SDL_syswm.h>", True),
    ("platform/a.cpp", "#include <X11/Xlib.h>", True),
    ("platform/a.cpp", "#include <emscripten.h>", True),
    ("platform/a.cpp", '#include "emscripten/html5.h"', True),
    # ... in the other backend.
    ("platform/web/a.cpp", "#include <SDL.h>", True),
    ("platform/sdl/a.cpp", "#include <emscripten.h>", True),
    # ... in the drawing, the dialogs or the game.
    ("game/a.cpp", "#include <SDL.h>", True),
    ("draw/a.cpp", '#include "SDL.h"', True),
    ("ui/a.cpp", "#include <emscripten/html5.h>", True),
    ("game/a.h", "#include <SDL2/SDL_events.h>", True),
    # An include the checker cannot read.
    ("platform/a.cpp", "#include BACKEND_HEADER", True),
    # Allowed: down or sideways, a backend's headers in that backend, anything in an entry point.
    ("game/a.cpp", '#include "ui/box.h"', False),
    ("ui/a.cpp", '#include "draw/palette.h"', False),
    ("draw/a.cpp", '#include "platform/page.h"', False),
    ("draw/a.cpp", '#include "board.h"', False),
    ("platform/a.cpp", "#include <vector>", False),
    ("platform/sdl/a.cpp", "#include <SDL.h>", False),
    ("platform/sdl/a.cpp", "#include <SDL_syswm.h>", False),
    ("platform/sdl/a.cpp", '#include "platform/sdl/sdl_keys.h"', False),
    ("platform/sdl/a.cpp", '#include "../page.h"', False),
    ("platform/web/a.cpp", "#include <emscripten/html5.h>", False),
    ("main.cpp", '#include "platform/sdl/sdl_platform.h"', False),
    ("main.cpp", "#include <SDL.h>", False),
    ("web_main.cpp", "#include <emscripten.h>", False),
]


def run_checker(files):
    with tempfile.TemporaryDirectory() as root:
        src = pathlib.Path(root) / "src"
        for name, text in files.items():
            path = src / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text + "\n", encoding="utf-8")
        return subprocess.run([sys.executable, str(CHECKER), str(src)], capture_output=True,
                              text=True)


class IncludeRule(unittest.TestCase):
    def test_each_case(self):
        for name, line, breaks in CASES:
            with self.subTest(file=name, include=line):
                result = run_checker({name: line})
                self.assertEqual(result.returncode, 1 if breaks else 0, result.stdout)
                if breaks:
                    self.assertIn(f"src/{name}:1: {line}", result.stdout)

    def test_every_offending_line_is_named(self):
        result = run_checker({"draw/a.cpp": '#include "game/x.h"\n#include "platform/p.h"\n'
                                            '#include "ui/y.h"'})
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/draw/a.cpp:1:", result.stdout)
        self.assertIn("src/draw/a.cpp:3:", result.stdout)
        self.assertNotIn("src/draw/a.cpp:2:", result.stdout)


if __name__ == "__main__":
    unittest.main()
