"""Checks a release build installed into a fresh prefix, which BRISKO_PREFIX names: the program runs from there and
stands on the desktop, and a copy of it in a home's ~/.local keeps the player's files apart from its own. The window
test then plays a round with the installed program."""

import hashlib
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest
from pathlib import Path

from PIL import Image, ImageGrab

SUN = (0xFF, 0xC9, 0x33)  # the welcome card's Play button
COVER = (0xFF, 0x00, 0xFF)  # a deck of one's own
NIGHT = (0x2A, 0x1A, 0x6B)  # the menu's background
SHADOW = (0x11, 0x0A, 0x2D)  # the menu under a popup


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


class UninstallTest(unittest.TestCase):
    """What `cmake --install` writes is all in its manifest, and the uninstall target takes it all away again, the
    desktop's handler of brisko:// links with it. It needs the build folder, which BRISKO_BUILD names."""

    def setUp(self):
        self.build = Path(os.environ["BRISKO_BUILD"])
        self.prefix = Path(self.enterContext(tempfile.TemporaryDirectory()))

    def handler(self):
        with tempfile.TemporaryDirectory() as home:
            environment = {"PATH": os.environ["PATH"], "HOME": home, "XDG_DATA_HOME": f"{home}/data",
                           "XDG_CONFIG_HOME": f"{home}/config", "XDG_DATA_DIRS": str(self.prefix / "share")}
            return subprocess.run(["xdg-mime", "query", "default", "x-scheme-handler/brisko"], env=environment,
                                  capture_output=True, text=True).stdout.strip()

    def test_the_manifest_lists_everything_and_the_uninstall_leaves_no_file_behind(self):
        subprocess.run(["cmake", "--install", self.build, "--prefix", self.prefix], check=True, capture_output=True)
        written = {str(path) for path in self.prefix.rglob("*") if not path.is_dir() or path.is_symlink()}
        listed = set((self.build / "install_manifest.txt").read_text().splitlines())
        self.assertEqual(written - listed, set(), "written by the install but not in its manifest")
        self.assertEqual(self.handler(), "brisko.desktop")

        subprocess.run(["cmake", "--build", self.build, "--target", "uninstall"], check=True, capture_output=True)
        self.assertEqual([str(path) for path in self.prefix.rglob("*") if not path.is_dir()], [])
        self.assertFalse((self.prefix / "share/brisko").exists())
        self.assertEqual(self.handler(), "")


def files(folder):
    """Every entry below the folder: a file's digest and time, a folder's time, a link's target, a socket's kind."""
    found = {}
    for path in [folder, *folder.rglob("*")]:
        name = str(path.relative_to(folder))
        if path.is_symlink():
            found[name] = ("link", os.readlink(path))
        elif path.is_dir():
            found[name] = ("folder", path.stat().st_mtime_ns)
        elif not path.is_file():
            found[name] = ("special", path.stat().st_mode)
        else:
            found[name] = (hashlib.sha256(path.read_bytes()).hexdigest(), path.stat().st_mtime_ns)
    return found


def holding_files(folder):
    """The folders that directly hold a file, as paths relative to `folder`."""
    return {str(path.parent.relative_to(folder)) for path in folder.rglob("*") if not path.is_dir()}


class PlayersFilesTest(unittest.TestCase):
    """The README's install into ~/.local, whose share/brisko is $XDG_DATA_HOME/brisko: the player's files are kept
    apart from it, and those that an older version kept there move out whole."""

    def setUp(self):
        self.home = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.local = self.home / ".local"
        shutil.copytree(os.environ["BRISKO_PREFIX"], self.local, symlinks=True)
        self.former = self.local / "share/brisko"
        self.data = self.local / "share/com.norvane.brisko"
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "800x800x24", "-nolisten", "tcp",
                                   "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(server.communicate)
        self.addCleanup(server.terminate)
        self.display = ":" + server.stdout.readline().strip()
        self.environment = {"PATH": os.environ["PATH"], "HOME": str(self.home), "DISPLAY": self.display,
                            "SDL_AUDIODRIVER": "dummy", "ASAN_OPTIONS": "detect_leaks=0"}

    def launch(self, *options):
        game = subprocess.Popen([self.local / "bin/brisko", "--size", "360x640", "--camera", "none", *options],
                                env=self.environment, cwd=self.home)
        self.addCleanup(game.wait)
        self.addCleanup(game.kill)
        return game

    def quit(self, game):
        self.assertIsNone(game.poll())
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(60), 0)

    def wait_until(self, condition, seconds=120):
        deadline = time.monotonic() + seconds
        while not condition():
            self.assertLess(time.monotonic(), deadline, "it never happened")
            time.sleep(0.1)

    def xdotool(self, *words):
        return subprocess.run(["xdotool", *map(str, words)], env=self.environment, capture_output=True,
                              text=True).stdout

    def window(self):
        lines = self.xdotool("search", "--onlyvisible", "--name", "^Brisko$", "getwindowgeometry", "--shell").split()
        return {name: int(value) for name, value in (line.split("=") for line in lines)}

    def looks_like(self, points, wanted, tolerance=40):
        window = self.window()
        if not window:
            return False
        screen = ImageGrab.grab(xdisplay=self.display)
        return all(all(abs(a - b) <= tolerance for a, b in zip(screen.getpixel((window["X"] + x, window["Y"] + y)),
                                                                 wanted)) for x, y in points)

    def welcome_is_up(self):
        return self.looks_like([(180, 520)], SUN)

    def menu_stands(self, launches, background):
        """The menu is up for the n-th time in this data folder: that launch has reported its start, and the loading
        screen (its violet dome above, the welcome card below) has given way to the menu's background or to the
        shadow of a popup over it."""
        reports = self.data / "reports/marketing.jsonl"
        started = reports.read_text().count('"event":"application_start"') if reports.exists() else 0
        return started == launches and self.looks_like([(10, 100), (350, 100), (180, 610)], background, 8)

    def own_cover_is_shown(self):
        """Whether the tile of the deck of one's own shows its cover, after a swipe along the shelf if it is not up."""
        window = self.window()
        if not window:
            return False
        shot = ImageGrab.grab(xdisplay=self.display).crop((window["X"], window["Y"] + 360, window["X"] + 360,
                                                            window["Y"] + 510))
        if sum(1 for color in shot.getdata() if all(abs(a - b) <= 12 for a, b in zip(color, COVER))) > 2000:
            return True
        # The shelf of one's decks, along which the tile lies a few swipes to the right.
        self.xdotool("mousemove", "--window", window["WINDOW"], 325, 450, "mousedown", 1)
        for x in range(325, 24, -30):
            self.xdotool("mousemove", "--window", window["WINDOW"], x, 450)
        self.xdotool("mouseup", 1)
        time.sleep(1)  # the shelf comes to rest; the condition is polled again
        return False

    def test_a_first_launch_writes_only_its_own_folder_and_an_older_players_files_move_out_whole(self):
        holding = holding_files(self.local)

        def outside_the_data_folder():
            # A folder's time changes with every entry made or removed in it, a temporary file's too.
            return {name: entry if entry[0] != "folder" or name in holding else ("folder",)
                    for name, entry in files(self.local).items() if not name.startswith("share/com.norvane.brisko")}

        installed = outside_the_data_folder()

        # A first launch as far as the menu: the welcome card, Play, and the content unpacked.
        game = self.launch()
        self.wait_until(self.welcome_is_up)
        self.xdotool("mousemove", "--window", self.window()["WINDOW"], 180, 520, "click", 1)
        # The first sight of the menu brings the introduction to parties, once the launch has noted that it was
        # the first: after a launch quit earlier, the next would count as the first again.
        self.wait_until(lambda: (self.data / "deckList.json").exists() and (self.data / "preferences.json").exists()
                        and self.menu_stands(1, SHADOW))
        self.quit(game)
        now = outside_the_data_folder()
        changed = sorted(name for name in now.keys() | installed.keys() if now.get(name) != installed.get(name))
        self.assertEqual(changed, [], "written outside the data folder")

        # What an older version left: the same player's files, among the installed ones.
        (self.data / "Captures").mkdir()
        (self.data / "Captures/round.mp4").write_bytes(b"\0\0\0\x08free" * 1000)
        # A deck of one's own whose cover is stored as earlier versions did: a full path into the old folder.
        cover = self.data / "com.nq.Dovia.Brisko.Deck.BuildYourOwn01Cover.png"
        Image.new("RGB", (300, 400), COVER).save(cover)
        (self.data / "com.nq.Dovia.Brisko.Deck.BuildYourOwn01.json").write_text(json.dumps({
            "title": "Ours", "cards": [{"text": "Ferry"}], "hasCards": True, "isCustomCover": True,
            "customCoverPath": str(self.former / cover.name)}))
        self.assertFalse((self.data / ".links").exists(), "a clean quit leaves its socket behind")
        players = {name: entry[0] for name, entry in files(self.data).items() if entry[0] != "folder"}
        for entry in self.data.iterdir():
            entry.rename(self.former / entry.name)
        self.data.rmdir()

        settings = json.loads((self.former / "preferences.json").read_text())
        game = self.launch()
        self.wait_until(lambda: self.menu_stands(2, NIGHT))  # the older files moved in
        self.wait_until(self.own_cover_is_shown, 60)
        self.quit(game)
        self.assertEqual([path.name for path in self.data.rglob("*.damaged")], [])
        self.assertLessEqual(settings.keys(), json.loads((self.data / "preferences.json").read_text()).keys())
        # Only the player's files left the install's folder; every installed one is as it was.
        self.assertEqual({name: entry for name, entry in outside_the_data_folder().items() if entry[0] != "folder"},
                         {name: entry for name, entry in installed.items() if entry[0] != "folder"})
        now = {name: entry[0] for name, entry in files(self.data).items() if entry[0] != "folder"}
        self.assertLessEqual(players.keys(), now.keys())
        # A launch rewrites only these: its log becomes a backup, the settings and the reports are saved.
        rewritten = {name for name in players if now[name] != players[name]}
        self.assertLessEqual(rewritten, {"gameLog.txt", "preferences.json", *(name for name in players
                                                                             if name.startswith("reports/"))})
        self.assertIn(players["gameLog.txt"], now.values(), "the moved log became no backup")
        self.assertTrue(any("Moved" in path.read_text() for path in self.data.glob("gameLog*.txt")),
                        "the log does not tell of the move")

        # A copy of the folder elsewhere, as from a backup, named by --data-dir: the cover still leads to its file.
        copy = self.home / "copy"
        shutil.copytree(self.data, copy, symlinks=True)
        game = self.launch("--data-dir", str(copy))
        self.wait_until(self.own_cover_is_shown, 60)
        self.quit(game)


if __name__ == "__main__":
    unittest.main()
