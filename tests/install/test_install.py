"""Checks a release build installed into a fresh prefix, which BRISKO_PREFIX names: the program runs from there and
stands on the desktop. The window test then plays a round with the installed program."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = Path(os.environ["BRISKO_PREFIX"])

    def test_the_program_and_its_assets_stand_in_the_prefix(self):
        self.assertTrue(os.access(self.prefix / "bin/brisko", os.X_OK))
        self.assertTrue(os.access(self.prefix / "bin/brisko-tool", os.X_OK))
        self.assertTrue((self.prefix / "share/brisko/BuildInDecksConfig.json").is_file())
        version = subprocess.run([self.prefix / "bin/brisko", "--version"], cwd="/", capture_output=True, text=True)
        self.assertEqual(version.returncode, 0, version.stderr)

    def test_the_entry_is_valid_and_starts_the_installed_program(self):
        entry = self.prefix / "share/applications/brisko.desktop"
        checked = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual(checked.stdout + checked.stderr, "")
        self.assertIn(f"Exec={self.prefix}/bin/brisko %u\n", entry.read_text())
        self.assertTrue((self.prefix / "share/icons/hicolor/512x512/apps/brisko.png").is_file())

    def test_brisko_links_open_the_game(self):
        subprocess.run(["update-desktop-database", self.prefix / "share/applications"], check=True)
        with tempfile.TemporaryDirectory() as home:
            environment = {"PATH": os.environ["PATH"], "HOME": home, "XDG_DATA_HOME": f"{home}/data",
                           "XDG_CONFIG_HOME": f"{home}/config", "XDG_DATA_DIRS": str(self.prefix / "share")}
            handler = subprocess.run(["xdg-mime", "query", "default", "x-scheme-handler/brisko"], env=environment,
                                     capture_output=True, text=True)
        self.assertEqual(handler.stdout.strip(), "brisko.desktop")


if __name__ == "__main__":
    unittest.main()
