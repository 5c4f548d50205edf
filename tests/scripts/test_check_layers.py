"""Plants faults in a copy of src/ and reads what the layer check says of them."""

import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "scripts" / "check_layers.py"

# What is added to a file, and the line the check must give for it.
PLANTED = [
    ("menu/ui_main_menu_manager.cpp", '#include "gameplay/ui_card.h"', "menu may not include gameplay/ui_card.h"),
    ("menu/ui_bundle_counter.cpp", "#include <gameplay/ui_card.h>", "menu may not include gameplay/ui_card.h"),
    ("brisko_tool.cpp", '#include "scenes/scenes.h"', "tools may not include scenes/scenes.h"),
    ("gameplay/ui_card.h", "#include <toml++/toml.h>", "only the engine may include <toml++/toml.h>"),
    ("menu/menu_effects.h", "#include <dbus/dbus.h>", "only the engine may include <dbus/dbus.h>"),
    ("content/decks/deck_data.h", "#include <zlib.h>", "only the engine may include <zlib.h>"),
    ("flow/bootstrap.cpp", "#include <CLI/CLI.hpp>", "only the engine may include <CLI/CLI.hpp>"),
]


def run_check(src):
    result = subprocess.run([sys.executable, "-B", str(CHECK), str(src)], capture_output=True, text=True, check=False)
    return result.returncode, result.stdout


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.src = Path(self.folder.name) / "src"
        shutil.copytree(ROOT / "src", self.src, ignore=shutil.ignore_patterns("*.json", "*.png"))

    def tearDown(self):
        self.folder.cleanup()

    def test_every_planted_include_is_named(self):
        self.assertEqual(run_check(self.src), (0, f"The layers hold in {len(self.sources())} files.\n"))
        for file, include, _ in PLANTED:
            path = self.src / file
            path.write_text(path.read_text() + include + "\n")
        code, output = run_check(self.src)
        self.assertEqual(code, 1)
        for file, _, fault in PLANTED:
            with self.subTest(file=file):
                self.assertIn(f"src/{file}:", output)
                self.assertIn(fault, output)
        self.assertEqual(len(output.splitlines()), len(PLANTED))

    def test_standard_posix_and_fmt_headers_pass_anywhere(self):
        path = self.src / "menu" / "menu_effects.cpp"
        path.write_text(path.read_text() + "#include <vector>\n#include <sys/stat.h>\n#include <unistd.h>\n"
                        "#include <fmt/format.h>\n")
        self.assertEqual(run_check(self.src)[0], 0)

    def test_a_file_outside_every_layer_is_a_stray(self):
        (self.src / "stray.cpp").write_text("int main() { return 0; }\n")
        (self.src / "menu2").mkdir()
        (self.src / "menu2" / "lost.h").write_text("#pragma once\n")
        code, output = run_check(self.src)
        self.assertEqual(code, 1)
        self.assertIn("src/stray.cpp: belongs to no layer", output)
        self.assertIn("src/menu2/lost.h: belongs to no layer", output)

    def sources(self):
        return [*self.src.rglob("*.h"), *self.src.rglob("*.cpp")]


if __name__ == "__main__":
    unittest.main()
