"""Runs the real game in a wide window of a virtual X server, as a desktop's maximised window. BRISKO names the
program."""

import functools
import http.server
import json
import os
import shutil
import signal
import threading
import time
from pathlib import Path

from PIL import Image, ImageGrab

from test_window import CREAM, HEIGHT, LAVENDER, NIGHT, SUN, GameWindow

TEAL = (0x07, 0x5E, 0x63)  # Animals' card
HEADER = (0x12, 0xC4, 0x8A)  # the footer's header picture that the content host sends


class Host(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class LandscapeWindowTest(GameWindow):
    """A desktop's wide window: a round fills it, and the menu, the results and the footer stand in its middle."""

    def setUp(self):
        super().setUp()
        # The packaged content, whose footer has a header picture, on a host of its own on loopback.
        root = self.home / "host"
        shutil.copytree(Path(os.environ["BRISKO"]).parent.parent / "share/brisko/content", root)
        items = root / "brisko-content-items/appstore/android"
        config = json.loads((items / "index-4.json").read_text())
        config["items"]["footer"]["header-image"] = "sections/footer-header.png"
        (items / "index-4.json").write_text(json.dumps(config))
        Image.new("RGB", (1080, 540), HEADER).save(items / "sections/footer-header.png")
        host = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Host, directory=root))
        threading.Thread(target=host.serve_forever, daemon=True).start()
        self.addCleanup(host.server_close)
        self.addCleanup(host.shutdown)
        self.content = f"http://127.0.0.1:{host.server_address[1]}"
        self.shots = os.environ.get("WINDOW_SHOTS")

    def shot(self, name):
        """What the window shows, kept for a person's eye where WINDOW_SHOTS names a folder."""
        window = self.geometry()
        picture = ImageGrab.grab(xdisplay=self.display).crop(
            (window["X"], window["Y"], window["X"] + window["WIDTH"], window["Y"] + window["HEIGHT"]))
        if self.shots:
            picture.save(Path(self.shots) / f"{name}.png")
        return picture

    def edges(self, picture):
        """The window's outermost pixels, a few along each side."""
        width, height = picture.size
        places = [(x, y) for x in (2, width - 3) for y in range(10, height, height // 8)]
        places += [(x, y) for y in (2, height - 3) for x in range(10, width, width // 8)]
        return [picture.getpixel(place) for place in places]

    def black_bars(self, picture):
        return [color for color in self.edges(picture) if max(color) < 16]

    def assert_no_black_bars(self, picture, name):
        self.assertEqual(self.black_bars(picture), [], name)

    def standing(self, name, condition=lambda picture: True, seconds=30):
        """The window's picture once it has no black edge and the condition holds of it: a screen slides and fades
        in, and nothing on it says when it stands."""
        deadline = time.monotonic() + seconds
        while True:
            picture = self.shot(name)
            if not self.black_bars(picture) and condition(picture):
                return picture
            if time.monotonic() > deadline:
                self.assert_no_black_bars(picture, name)
                self.fail(f"{name} never stood as it should")
            time.sleep(0.05)

    def header(self, picture):
        """The rows and the columns that the footer's picture covers, through whatever confetti falls over it."""
        width, height = picture.size
        at = lambda x, y: picture.getpixel((x, y)) == HEADER
        rows = [y for x in range(width // 2 - 40, width // 2 + 41, 20) for y in range(height) if at(x, y)]
        if not rows:
            return [], []
        middle = (min(rows) + max(rows)) // 2
        columns = [x for y in range(max(middle - 40, 0), min(middle + 41, height), 20) for x in range(width) if at(x, y)]
        return rows, columns

    def credits_button(self, picture, rows):
        """The rows of the footer's lavender button below its picture."""
        x = picture.size[0] // 2 - picture.size[1] // 6
        return [y for y in range(max(rows), picture.size[1]) if self.looks_like(picture.getpixel((x, y)), LAVENDER, 12)]

    def messages(self, state):
        """How many campaigns have come over the menu so far ("Displayed") or been put away ("Dismissed")."""
        return sum(1 for event, _ in self.reports() if event.startswith(f"Message{state}."))

    def play_and_open_the_footer(self, width, height):
        self.serve(f"{width}x{height}")
        # Each wait on the game is on what it says it did, so that nothing is pressed twice: a press that comes again
        # after the screen has moved on lands on whatever stands there next.
        if self.shots:
            # Beside the pictures, what the game did: its log and its reports.
            data = self.home / ".local/share/com.norvane.brisko"
            self.addCleanup(lambda: [shutil.copy(found, Path(self.shots) / f"{width}x{height}-{found.name}")
                                     for found in (data / "gameLog.txt", data / "reports/marketing.jsonl")
                                     if found.exists()])
        game = self.launch("--content", self.content, "brisko://action/open-deck/com.nq.Dovia.Brisko.Deck.Animals",
                           size=None, trace=Path(self.shots or self.home) / f"{width}x{height}-trace.txt")
        self.wait_until(lambda: bool(self.geometry()))
        self.xdotool("windowmove", self.geometry()["WINDOW"], 0, 0, "windowsize", self.geometry()["WINDOW"], width,
                     height)
        shape = lambda: (self.geometry()["WIDTH"], self.geometry()["HEIGHT"])
        self.wait_until(lambda: shape() == (width, height))

        # The welcome card in the middle, and beside it the menu's own background, not black.
        play = (width // 2 - height // 5, height * 520 // HEIGHT)  # beside the word on the button
        inside = (width // 2 - height // 3, play[1])  # the card's cream, left of the button
        welcome = lambda: self.looks_like(self.pixel(*play), SUN) and self.looks_like(self.pixel(*inside), CREAM, 12)
        self.wait_until(welcome)
        self.assertEqual(self.pixel(4, height // 2), NIGHT)
        self.assertEqual(self.pixel(width - 5, height // 2), NIGHT)
        self.assert_no_black_bars(self.shot(f"{width}x{height}-welcome"), "welcome")

        # The link's round: the cards fill the window from side to side, and the window keeps its shape. Play is
        # clicked once: once the welcome card has gone, the link's deck comes there, and a click on its back button
        # would put it away.
        self.press(lambda: self.click(*play), lambda: self.traced("PLAY_CLICKED"), ("mouse", "up"))
        self.wait_until(lambda: self.traced("SHOW_INITIAL_CARD"), 180)
        on_card = [(width // 2, height // 8), (width // 2 + height * 3 // 5, height // 2)]  # above and beside its text
        self.standing(f"{width}x{height}-forehead",
                      lambda picture: all(self.looks_like(picture.getpixel(place), TEAL, 12) for place in on_card))
        self.assertEqual(shape(), (width, height))
        self.start_the_round()
        keys = (("Down", "correct_word"), ("Up", "passed_word"), ("Down", "correct_word"))
        for number, (key, answer) in enumerate(keys):
            self.answer_the_card(key, answer)
            self.assert_no_black_bars(self.shot(f"{width}x{height}-{key}-{number}"), "a card sliding in")

        # The results stand in the middle of the same wide window, between bars of the menu's colour.
        self.wait_until(lambda: self.reported("round_end"))
        self.assertEqual(self.reported("round_end")[-1]["cards_guessed"], "2")
        self.wait_until(lambda: self.traced("SHOW_FOR_RESULT_SCREEN_COMPLETE"), 120)
        sheet = (width // 2 - height // 4 + height // 24, height // 5)  # near its upper left, which any list leaves free
        beside = lambda picture: self.looks_like(picture.getpixel((4, height // 2)), NIGHT)
        self.standing(f"{width}x{height}-results", lambda picture: picture.getpixel(sheet) == CREAM and beside(picture))
        self.assertEqual(shape(), (width, height))

        # Back on the menu, and down to its footer, whose picture keeps its proportions above the rows.
        hidden, back = self.traced("HIDE_CARDS"), self.traced("BACK_TO_MAIN_MENU")
        self.press(lambda: self.key("Escape"), lambda: self.traced("HIDE_CARDS") > hidden)
        self.wait_until(lambda: self.traced("BACK_TO_MAIN_MENU") > back, 120)
        # A fresh install's welcome message comes over the menu once the menu is free; its close button puts it away.
        # Beside the marks on its two buttons, which stand in their middles.
        close = (width // 2 - height // 9 - height // 16, height * 4 // 5)
        go = (width // 2 + height // 9 + height // 16, height * 4 // 5)
        stands = lambda: self.traced("stands", "popup") > self.traced("leaves", "popup")
        self.wait_until(lambda: self.messages("Displayed") and stands())
        buttons = lambda picture: (self.looks_like(picture.getpixel(close), LAVENDER, 12)
                                   and self.looks_like(picture.getpixel(go), SUN, 12))
        self.standing(f"{width}x{height}-message", buttons)
        self.press(lambda: self.click(*close), lambda: self.messages("Dismissed"), ("mouse", "up"))

        def scroll():
            self.xdotool("mousemove", "--window", self.geometry()["WINDOW"], width // 2, height // 2,
                         "click", "--repeat", 5, 5)

        self.act_until(scroll, lambda: bool(self.header(self.shot(f"{width}x{height}-footer"))[0]), 120, answer=0.3)

        # On until the whole picture and the button below it are in sight.
        def whole(picture):
            rows, columns = self.header(picture)
            return bool(rows) and min(rows) > 0 and max(rows) < height - 1 and bool(columns) \
                and bool(self.credits_button(picture, rows))

        self.act_until(scroll, lambda: whole(self.shot(f"{width}x{height}-footer")), 120, answer=0.5)
        footer = self.standing(f"{width}x{height}-footer", whole)
        rows, columns = self.header(footer)
        art_height, art_width = max(rows) - min(rows) + 1, max(columns) - min(columns) + 1
        self.assertAlmostEqual(art_width / art_height, 2, delta=0.05)
        self.assertGreater(art_width, height * 3 // 4 * 0.7)  # most of the column's width

        # Its credits card rises over the menu, and the bars darken with the menu behind it.
        button = self.credits_button(footer, rows)
        shown = self.traced("BOTTOMCARD_SHOWN")
        self.press(lambda: self.click(width // 2 - height // 6, (button[0] + button[-1]) // 2),
                   lambda: self.traced("BOTTOMCARD_SHOWN") > shown, ("mouse", "up"))
        self.wait_until(lambda: self.pixel(4, height // 2) != NIGHT)
        self.standing(f"{width}x{height}-credits",
                      lambda picture: self.looks_like(picture.getpixel((width // 2, height - 40)), CREAM, 12))
        self.assertIsNone(game.poll())
        game.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait(60), 0)

    def test_a_round_and_the_footer_in_a_1280x720_window(self):
        self.play_and_open_the_footer(1280, 720)

    def test_a_round_and_the_footer_in_a_1920x1080_window(self):
        self.play_and_open_the_footer(1920, 1080)
