"""Runs the real game in a window of a virtual X server. BRISKO names the program."""

import json
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

from PIL import ImageGrab

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import own_mounts  # noqa: E402

WIDTH, HEIGHT = 360, 640
ANSWERS = ("correct_word", "passed_word")
CREAM, SKY, SUN = (0xFF, 0xF8, 0xEC), (0x3D, 0xB8, 0xFF), (0xFF, 0xC9, 0x33)
LAVENDER, VIOLET = (0xD9, 0xD0, 0xFF), (0x4A, 0x2F, 0xBD)
NIGHT = (0x2A, 0x1A, 0x6B)  # the screen's background


class GameWindow(unittest.TestCase):
    """What the window tests share: a session bus, a virtual X server, the game and the ways to reach it."""

    def setUp(self):
        self.home = Path(self.enterContext(tempfile.TemporaryDirectory()))
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(bus.communicate)
        self.addCleanup(bus.terminate)
        self.bus = bus.stdout.readline().strip()
        self.serve("800x800")

    def serve(self, screen):
        """A virtual X server without a window manager, which the game's windows go to from now on."""
        server = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", f"{screen}x24", "-nolisten", "tcp",
                                   "-noreset"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(server.communicate)
        self.addCleanup(server.terminate)
        self.display = ":" + server.stdout.readline().strip()
        self.environment = {"PATH": os.environ["PATH"], "HOME": str(self.home), "DISPLAY": self.display,
                            "DBUS_SESSION_BUS_ADDRESS": self.bus, "SDL_AUDIODRIVER": "dummy"}
        # A sanitized game checks for leaks when it ends, by the same rules as every other test.
        self.environment.update({name: os.environ[name] for name in ("ASAN_OPTIONS", "LSAN_OPTIONS") if name in os.environ})

    def launch(self, *options, size=(WIDTH, HEIGHT), trace=None):
        """The game, which traces what it does to a file of its own (`self.trace`, that of the last launch)."""
        sized = ["--size", f"{size[0]}x{size[1]}"] if size else []
        self.launches = getattr(self, "launches", 0) + 1
        self.trace = trace or self.home / f"trace-{self.launches}.txt"
        game = subprocess.Popen([os.environ["BRISKO"], *sized, "--camera", "none", *options],
                                env=dict(self.environment, BRISKO_TRACE=str(self.trace)))
        self.addCleanup(game.wait)
        self.addCleanup(game.kill)
        return game

    def xdotool(self, *words):
        return subprocess.run(["xdotool", *map(str, words)], env=self.environment, capture_output=True, text=True).stdout

    def geometry(self):
        lines = self.xdotool("search", "--onlyvisible", "--name", "^Brisko$", "getwindowgeometry", "--shell").split()
        return {name: int(value) for name, value in (line.split("=") for line in lines)}

    def pixel(self, x, y):
        window = self.geometry()
        return window and ImageGrab.grab(xdisplay=self.display).getpixel((window["X"] + x, window["Y"] + y))

    def click(self, x, y):
        self.xdotool("mousemove", "--window", self.geometry()["WINDOW"], x, y, "click", 1)

    def wait_until(self, condition, seconds=120, what="it never happened"):
        deadline = time.monotonic() + seconds
        while not condition():
            self.assertLess(time.monotonic(), deadline, what)
            time.sleep(0.05)

    def holds(self, condition, seconds):
        """Waits until the condition holds, for at most these seconds; whether it came."""
        deadline = time.monotonic() + seconds
        while not condition():
            if time.monotonic() > deadline:
                return False
            time.sleep(0.05)
        return True

    def act_until(self, act, condition, seconds=120, answer=5):
        """Acts, again each time the game has not answered within `answer` seconds, until the condition holds: only
        for acts that may come any number of times, such as a scroll."""
        deadline = time.monotonic() + seconds
        while True:
            act()
            if self.holds(condition, answer):
                return
            self.assertLess(time.monotonic(), deadline, "the game never took it")

    def traced_lines(self):
        """What the game has traced so far, in order, as (kind, name); a line still being written waits."""
        text = self.trace.read_text(errors="replace") if self.trace.exists() else ""
        return [tuple(line.split(" ", 2)[1:]) for line in text.split("\n")[:-1] if line.count(" ") >= 2]

    def traced(self, name, kind="event"):
        """How many times the game has traced this: an event it dispatched, a key ("key"), a sound ("sound")."""
        return self.traced_lines().count((kind, name))

    def after(self, line, nth):
        """What the game traced after the nth (from 1) time it traced this line."""
        lines = self.traced_lines()
        found = [place for place, traced in enumerate(lines) if traced == line]
        return lines[found[nth - 1] + 1:] if len(found) >= nth else None

    def press(self, act, answered, arrives=("key", "Escape"), seconds=120):
        """Acts once (a key, a click or a drag, which the game traces as `arrives`) and waits until the game has it and
        then until it is answered. A back key that the game traces as let go, because nothing was ready to act on it,
        explains itself, and only then is it pressed again; so an answer counted after it is the one press's answer.
        Which time this is that the game traced `arrives`, for `after`."""
        deadline = time.monotonic() + seconds
        let_go = {("back", "unheard"), ("back", "lapsed"), ("back", "ignored")}
        while True:
            nth = self.traced(arrives[1], arrives[0]) + 1
            act()
            self.wait_until(lambda: self.after(arrives, nth) is not None, deadline - time.monotonic(),
                            f"the game never had the press ({arrives[1]})")

            came = []

            def fate():
                backs = [line for line in self.after(arrives, nth) if line[0] == "back"]
                came[:] = [answered()]
                return came[0] or (bool(backs) and backs[0] in let_go)

            self.wait_until(fate, deadline - time.monotonic(), f"the game had the press ({arrives[1]}), no answer")
            if came[0]:
                return nth

    def reports(self):
        """The names and payloads of the marketing reports that the game has written so far."""
        path = self.home / ".local/share/com.norvane.brisko/reports/marketing.jsonl"
        found = []
        for line in path.read_text().splitlines() if path.exists() else []:
            try:
                entry = json.loads(line)
            except json.JSONDecodeError:
                break  # the last line, still being written
            found.append((entry["event"], entry.get("payload", {})))
        return found

    def reported(self, ending):
        return [payload for event, payload in self.reports() if event.endswith(ending)]

    def answers(self):
        """Each card answered in the rounds so far, "correct_word" or "passed_word"."""
        return [event.rsplit(".", 1)[-1] for event, _ in self.reports() if event.rsplit(".", 1)[-1] in ANSWERS]

    def start_the_round(self):
        """The cards on the forehead: the round counts down once the game has taken it."""
        self.wait_until(lambda: self.traced("SET_POSITION_SHOWN"))
        self.press(lambda: self.key("space"), lambda: self.reported("round_start"), ("key", "Space"))

    def answer_the_card(self, key, answer):
        """Down or Up once a card stands that is still to be answered: one press, one answer."""
        answers = lambda: self.traced("PASSWORD_CORRECT") + self.traced("PASSWORD_PASSED")
        self.wait_until(lambda: self.traced("SHOW_NEW_CARD") > answers())
        self.assertFalse(self.traced("TIMES_UP"), "the round ran out before its cards were answered")
        answered = len(self.answers())
        self.press(lambda: self.key(key), lambda: len(self.answers()) > answered, ("key", key))
        self.assertEqual(self.answers()[answered:], [answer])

    @staticmethod
    def looks_like(color, wanted, tolerance=40):
        return bool(color) and all(abs(a - b) <= tolerance for a, b in zip(color, wanted))

    def key(self, name):
        self.xdotool("key", "--window", self.geometry()["WINDOW"], name)

    def drag(self, x1, y1, x2, y2, steps=20):
        window = self.geometry()["WINDOW"]
        self.xdotool("mousemove", "--window", window, x1, y1, "mousedown", 1)
        for step in range(1, steps + 1):
            time.sleep(0.03)
            self.xdotool("mousemove", "--window", window, x1 + (x2 - x1) * step // steps, y1 + (y2 - y1) * step // steps)
        self.xdotool("mouseup", 1)

    def is_landscape(self):
        window = self.geometry()
        return bool(window) and window["WIDTH"] > window["HEIGHT"]


class WindowTest(GameWindow):
    def test_the_mouse_is_a_finger_whatever_the_windows_shape(self):
        game = self.launch("--scene", "controls")
        self.wait_until(lambda: self.pixel(120, 150) == CREAM)
        self.click(300, 150)
        self.wait_until(lambda: self.pixel(120, 150) == SKY)

        # The picture is now 480 wide, in the middle between two bars of the screen's own background.
        self.xdotool("windowmove", self.geometry()["WINDOW"], 0, 0, "windowsize", self.geometry()["WINDOW"], 800, HEIGHT)
        self.wait_until(lambda: self.pixel(100, 150) == NIGHT and self.pixel(700, 600) == NIGHT
                        and self.pixel(400, 150) == SKY)
        self.click(260, 150)
        self.wait_until(lambda: self.pixel(400, 150) == CREAM)

        self.assertEqual(self.launch("brisko://action/scroll-to-store").wait(60), 0)
        self.assertIsNone(game.poll())
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(60), 0)

    def open_a_round(self):
        """A fresh install opened by a link to Animals: Play on the welcome card, and the deck's round turns the window."""
        game = self.launch("brisko://action/open-deck/com.nq.Dovia.Brisko.Deck.Animals")
        self.wait_until(lambda: self.looks_like(self.pixel(WIDTH // 2, 520), SUN))  # the yellow Play button
        self.click(WIDTH // 2, 520)
        self.wait_until(self.is_landscape)
        return game

    def drag_the_cards_down(self):
        # Down as the turned window shows it, once the cards ask for the forehead.
        def drag():
            window = self.geometry()
            self.drag(window["WIDTH"] // 2, 40, window["WIDTH"] // 2, window["HEIGHT"] - 20)
        self.wait_until(lambda: self.traced("SET_POSITION_SHOWN"))
        hidden = self.traced("HIDE_CARDS")
        self.press(drag, lambda: self.traced("HIDE_CARDS") > hidden, ("mouse", "up"))
        self.wait_until(lambda: not self.is_landscape())

    def test_keys_alone_play_a_round(self):
        # The link opens its deck once the menu is up, and the window turns while the cards are shown.
        game = self.open_a_round()
        self.start_the_round()
        # Down is right and Up passes, each once "GET READY!" and the countdown are over and the last card has gone.
        for key, answer in (("Down", "correct_word"), ("Up", "passed_word"), ("Down", "correct_word")):
            self.answer_the_card(key, answer)

        # After the minute the round ends on its results, which stand upright again, and Escape leaves them.
        self.wait_until(lambda: self.reported("round_end"))
        self.assertEqual(self.reported("round_end")[-1]["cards_guessed"], "2")
        self.wait_until(lambda: not self.is_landscape())
        self.wait_until(lambda: self.traced("SHOW_FOR_RESULT_SCREEN_COMPLETE"))  # they take the key once they stand
        self.wait_until(lambda: self.pixel(26, 150) == CREAM)  # the results' sheet, beside its score
        self.press(lambda: self.key("Escape"), lambda: self.traced("HIDE_CARDS"))
        self.wait_until(lambda: self.pixel(26, 150) != CREAM)
        self.assertIsNone(game.poll())
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(60), 0)

    def test_return_plays_the_deck_again_from_its_results(self):
        game = self.open_a_round()
        self.start_the_round()
        self.wait_until(lambda: not self.is_landscape(), 120)
        # The results' sheet, beside its score: the sheet is only as tall as what it holds.
        self.wait_until(lambda: self.pixel(26, 150) == CREAM)
        self.wait_until(lambda: self.traced("SHOW_FOR_RESULT_SCREEN_COMPLETE"))  # the restart card is ready then

        # The restart card says so, and the next round's cards turn the window again.
        self.press(lambda: self.key("Return"), self.is_landscape, ("key", "Return"))
        self.assertIsNone(game.poll())
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(60), 0)

    def test_dragging_the_cards_down_leaves_the_round(self):
        game = self.open_a_round()

        # The round has not begun, so only leaving turns the window back.
        self.drag_the_cards_down()
        self.assertIsNone(game.poll())
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(60), 0)

    def test_every_turn_of_the_window_keeps_it_on_a_screen_that_is_barely_larger(self):
        screen = (900, 1400)

        def assert_on_screen(window):
            self.assertGreaterEqual(min(window["X"], window["Y"]), 0, window)
            self.assertLessEqual(window["X"] + window["WIDTH"], screen[0], window)
            self.assertLessEqual(window["Y"] + window["HEIGHT"], screen[1], window)

        for size in (None, (1080, 1920)):  # as large as the screen; larger than it
            with self.subTest(size=size):
                self.serve(f"{screen[0]}x{screen[1]}")
                self.environment["HOME"] = str(self.home / str(size))
                game = self.launch("brisko://action/open-deck/com.nq.Dovia.Brisko.Deck.Animals", size=size)
                self.wait_until(lambda: bool(self.geometry()))
                upright = self.geometry()
                assert_on_screen(upright)

                # The welcome card's Play, then the link's deck: its cards turn the window.
                play = (upright["WIDTH"] // 2, upright["HEIGHT"] * 520 // HEIGHT)
                self.wait_until(lambda: self.looks_like(self.pixel(*play), SUN))
                self.click(*play)
                self.wait_until(self.is_landscape)
                assert_on_screen(self.geometry())

                self.drag_the_cards_down()
                self.assertEqual(self.geometry(), upright)
                game.send_signal(signal.SIGTERM)
                self.assertEqual(game.wait(60), 0)

    def asks_to_quit(self):
        # The question's cream sheet spans the menu from side to side.
        return self.looks_like(self.pixel(40, 300), CREAM) and self.looks_like(self.pixel(320, 300), CREAM)

    def test_escape_answers_the_quit_question_and_it_stays_answered(self):
        # A key tapped on a desktop goes down and up within one frame: the answer and a new question must not both
        # come of it, also once the menu has been away behind a round.
        game = self.open_a_round()
        self.drag_the_cards_down()
        # A fresh install's welcome campaign comes over the menu first, and the back key puts it away.
        self.wait_until(lambda: self.traced("SWRVE_POPUP_OPTION"))
        shown = self.traced("MAINMENU_SHOWN")
        self.press(lambda: self.key("Escape"), lambda: self.traced("SWRVE_POPUP_OPTION_CHOSEN"))
        for attempt in range(4):
            with self.subTest(attempt=attempt):
                # The menu asks only once it stands free, and the question takes the key only once it stands.
                self.wait_until(lambda: self.traced("MAINMENU_SHOWN") > shown)
                self.press(lambda: self.key("Escape"), self.asks_to_quit)
                shown = self.traced("MAINMENU_SHOWN")
                nth = self.press(lambda: self.key("Escape"), lambda: not self.asks_to_quit())

                # The menu says it is shown once the question has gone; the same press asking again would by then.
                since, free = lambda: self.after(("key", "Escape"), nth), ("event", "MAINMENU_SHOWN")
                opened = ("sound", "Brisko.SoundID/PremiumPopUp")
                self.wait_until(lambda: free in since() or opened in since())
                lines = since()
                before = lines[:lines.index(free)] if free in lines else lines
                self.assertNotIn(opened, before, "the question came back")
        self.assertIsNone(game.poll())
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(60), 0)

    def test_escape_closes_the_card_of_a_deck_of_ones_own(self):
        game = self.launch("brisko://action/open-deck/com.nq.Dovia.Brisko.Deck.BuildYourOwn01")
        self.wait_until(lambda: self.looks_like(self.pixel(WIDTH // 2, 520), SUN))
        self.click(WIDTH // 2, 520)
        card_open = lambda: self.looks_like(self.pixel(120, 412), LAVENDER) and self.looks_like(self.pixel(60, 300), VIOLET)
        self.wait_until(card_open)  # its details, "Make it yours" over "Play"
        self.press(lambda: self.key("Escape"), lambda: not card_open())
        self.assertIsNone(game.poll())
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(60), 0)


class CarryOverTest(unittest.TestCase):
    """An older version's files that can't move to the new data folder are explained in a window of the game's own,
    which a launch from the desktop's menu shows; they stay where they were, and the game ends with 1."""

    setUp, serve, xdotool, geometry, pixel, key, wait_until = (
        GameWindow.setUp, GameWindow.serve, GameWindow.xdotool, GameWindow.geometry, GameWindow.pixel, GameWindow.key,
        GameWindow.wait_until)
    looks_like = staticmethod(GameWindow.looks_like)

    def mount(self, *arguments):
        mounted = subprocess.run(["mount", *arguments], capture_output=True, text=True)
        self.assertEqual(mounted.returncode, 0, mounted.stderr)
        self.addCleanup(subprocess.run, ["umount", "-l", arguments[-1]], capture_output=True)

    def explains(self, reason):
        game = subprocess.Popen([os.environ["BRISKO"], "--size", f"{WIDTH}x{HEIGHT}", "--camera", "none"],
                                env=self.environment, stderr=subprocess.PIPE, text=True)
        self.addCleanup(game.kill)
        # The panel's Close button, in the dialogs' yellow.
        close = (0xFF, 0xD5, 0x4F)
        self.wait_until(lambda: self.looks_like(self.pixel(WIDTH // 2, self.button_row()), close, 12), 60)
        self.assertIsNone(game.poll(), "the window stays up until it is closed")
        self.key("Escape")
        _, errors = game.communicate(timeout=60)
        self.assertEqual(game.returncode, 1)
        self.assertEqual(len(errors.splitlines()), 1, errors)
        self.assertIn(reason, errors)

    def button_row(self):
        """The height of the yellow button in the window, or 0."""
        window = self.geometry()
        if not window:
            return 0
        shot = ImageGrab.grab(xdisplay=self.display)
        for y in range(HEIGHT):
            if self.looks_like(shot.getpixel((window["X"] + WIDTH // 2, window["Y"] + y)), (0xFF, 0xD5, 0x4F), 12):
                return y
        return 0

    def again_where_it_can_mount(self):
        """Runs this test again in a user and mount namespace of its own, where it may mount without any right."""
        command = own_mounts.in_own_namespace([sys.executable, "-B", "-m", "unittest", self.id()])
        if command is None:
            self.skipTest("neither the right to mount nor a user namespace of its own")
        run = subprocess.run(command, cwd=Path(__file__).parent, capture_output=True, text=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stderr[-4000:])
        self.assertIn("Ran 1 test", run.stderr)
        self.assertNotIn("skipped", run.stderr)

    def test_a_read_only_old_folder_and_a_full_new_disk_are_told_in_a_window(self):
        if not own_mounts.can_mount():
            return self.again_where_it_can_mount()
        former = self.home / ".local/share/brisko"
        (former / "Captures").mkdir(parents=True)
        (former / "Captures/round.mp4").write_bytes(b"film" * 1000)
        self.mount("--bind", str(former), str(former))
        self.mount("-o", "remount,ro,bind", str(former))
        self.explains("Read-only file system")
        self.assertEqual((former / "Captures/round.mp4").read_bytes(), b"film" * 1000)
        subprocess.run(["umount", str(former)], check=True)

        # The old folder elsewhere, by a link, and the new disk too small for it.
        older = self.home / "older"
        former.rename(older)
        (older / "Captures/big.mp4").write_bytes(os.urandom(3_000_000))
        share = self.home / ".local/share"
        self.mount("-t", "tmpfs", "-o", "size=1m", "tmpfs", str(share))
        (share / "brisko").symlink_to(older)
        self.explains("No space left on device")
        self.assertEqual((older / "Captures/round.mp4").read_bytes(), b"film" * 1000)
        self.assertEqual((older / "Captures/big.mp4").stat().st_size, 3_000_000)
