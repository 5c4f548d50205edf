"""Every program that plays the game reads its options as the game does: a bad setting is one line that names it, and
exit code 2, before anything runs. BRISKO, BRISKO_SCENARIO and BRISKO_MONKEY name the programs."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

PROGRAMS = {"BRISKO": [], "BRISKO_SCENARIO": ["-"], "BRISKO_MONKEY": ["--minutes", "0", "--no-meeting"]}
BAD = [  # settings file, command line, the name the line begins with
    ("", ["--meeting", "mqtt://127.0.0.1:abc/x"], "--meeting"),
    ("", ["--meeting", "mqtt://friends:secret@127.0.0.1:1883/a/b"], "--meeting"),
    ('meeting = "mqtt://127.0.0.1:99999/x"', [], "--meeting"),
    ('[store]\nsecret = "short"', [], "store.secret"),
]


class BadSettingsTest(unittest.TestCase):
    def test_a_bad_setting_is_one_line_and_exit_code_2_in_every_program(self):
        for variable, arguments in PROGRAMS.items():
            program = Path(os.environ[variable])
            for settings, options, named in BAD:
                with self.subTest(program=program.name, options=options, settings=settings), \
                        tempfile.TemporaryDirectory() as home:
                    Path(home, "config.toml").write_text(settings)
                    environment = {"PATH": os.environ["PATH"], "HOME": home, "XDG_DATA_HOME": f"{home}/data",
                                   "ASAN_OPTIONS": os.environ.get("ASAN_OPTIONS", "")}
                    run = subprocess.run([program, *arguments, "--config", f"{home}/config.toml", *options],
                                         env=environment, stdin=subprocess.DEVNULL, capture_output=True, text=True,
                                         timeout=120)
                    self.assertEqual(run.returncode, 2, run.stdout + run.stderr)
                    self.assertEqual(run.stdout, "")
                    self.assertRegex(run.stderr, rf"^{program.name}: {named}\b[^\n]*\n$")
                    self.assertNotIn("secret", run.stderr.replace("store.secret", ""))
                    self.assertFalse(Path(home, "data").exists(), "it began to play")


if __name__ == "__main__":
    unittest.main()
