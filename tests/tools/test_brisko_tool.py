"""Runs brisko-tool as a developer would. BRISKO_TOOL names the program."""

import json
import os
import subprocess
import tempfile
import unittest
from pathlib import Path


class GenerateTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.description = self.folder / "foo.json"
        self.description.write_text(json.dumps({"className": "Foo", "accessModifier": "public"}))

    def generate(self, into):
        environment = dict(os.environ, XDG_CONFIG_HOME=str(self.folder), XDG_DATA_HOME=str(self.folder))
        return subprocess.run([os.environ["BRISKO_TOOL"], "generate", str(self.description), str(into)],
                              capture_output=True, text=True, env=environment, check=False)

    def test_it_says_where_it_wrote_the_class_and_only_when_it_could(self):
        made = self.folder / "made"
        made.mkdir()
        for into, written in [(made, True), (self.folder / "missing", False), (self.folder / "missing" / "deeper", False)]:
            with self.subTest(into=into.name):
                done = self.generate(into)
                if written:
                    self.assertEqual(done.returncode, 0, done.stderr)
                    self.assertEqual(done.stdout, f"File saved as {into / 'Foo.cs'}\n")
                    self.assertIn("class Foo", (into / "Foo.cs").read_text())
                else:
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stdout, "")
                    self.assertIn("Can't write", done.stderr)
                    self.assertFalse(into.exists())


if __name__ == "__main__":
    unittest.main()
