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
    ("draw/a.cpp", '#include "game/state.h"', True),
    ("draw/a.cpp", '#include "ui/box.h"', True),
    ("ui/a.cpp", '#include "game/rules.h"', True),
    ("platform/a.cpp", '#include "draw/board.h"', True),
    ("platform/a.cpp", '#include "platform/sdl/sdl_platform.h"', True),
    ("platform/sdl/a.cpp", '#include "platform/web/web_keys.h"', True),
    ("game/a.cpp", "#include <SDL.h>", True),
    ("ui/a.cpp", "#include <emscripten/html5.h>", True),
    ("game/a.cpp", '#include "ui/box.h"', False),
    ("ui/a.cpp", '#include "draw/palette.h"', False),
    ("draw/a.cpp", '#include "platform/page.h"', False),
    ("draw/a.cpp", '#include "board.h"', False),
    ("platform/sdl/a.cpp", "#include <SDL.h>", False),
    ("platform/sdl/a.cpp", '#include "platform/sdl/sdl_keys.h"', False),
    ("main.cpp", '#include "platform/sdl/sdl_platform.h"', False),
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
