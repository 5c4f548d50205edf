"""Builds real sources with the real tools and reads the result back as the game would."""

import io
import json
import plistlib
import shutil
import subprocess
import sys
import tempfile
import unittest
import wave
import zipfile
from pathlib import Path

import numpy as np
from PIL import Image, ImageFont

ASSETS = Path(__file__).resolve().parents[2] / "assets"
sys.path.insert(0, str(ASSETS))

from pipeline.package import build
from pipeline.sounds import LOUDNESS, loudness
from pipeline.source import SourceError

ANIMALS = "com.nq.Dovia.Brisko.Deck.Animals"
MENU = "content/brisko-content-items/appstore/android"
HASHES = "content/brisko-hashes/appstore/android"
DECK_LIST = "content/brisko/com.nq.Dovia.Brisko.Decks.plist"


def setUpModule():
    global CACHE, BUILT
    folder = Path(unittest.enterModuleContext(tempfile.TemporaryDirectory()))
    CACHE, BUILT = folder / "cache", folder / "out"
    build(ASSETS, BUILT, CACHE)


def snapshot(folder: Path, read=Path.read_bytes) -> dict:
    return {path.relative_to(folder).as_posix(): read(path) for path in folder.rglob("[!.]*") if path.is_file()}


def differing(before: dict, after: dict) -> set[str]:
    return {name for name in before.keys() | after.keys() if before.get(name) != after.get(name)}


def deck_versions(out: Path) -> dict[str, str | None]:
    decks = plistlib.loads((out / DECK_LIST).read_bytes())["Decks"]
    return {deck["DeckIdentifier"]: deck.get("ContentVersion") for deck in decks}


class EditedSourcesTest(unittest.TestCase):
    def setUp(self):
        folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.sources = shutil.copytree(ASSETS, folder / "assets")
        self.out = folder / "out"

    def test_a_second_clean_build_gives_the_same_bytes(self):
        command = [sys.executable, self.sources / "build.py", "--out", self.out, "--cache", self.out.with_name("cache")]
        subprocess.run(command, check=True)
        self.assertEqual(differing(snapshot(BUILT), snapshot(self.out)), set())

    def test_a_mistake_names_its_file_and_line(self):
        deck = 'order = 1\ncolor = "#000000"\naccent = "#FFFFFF"\n[en]\ntitle = "A"\ndescription = "B"\n[es]\ntitle = "C"\ndescription = "D"\n'
        cases = [
            ("decks/Animals/en.txt", "Owl\n\n# birds\nOWL\n", 4, "already on line 1"),
            ("decks/Animals/en.txt", "Owl\n" + "o" * 41, 2, "at most 40"),
            ("decks/Animals/deck.toml", "order = 1\ncolor = \n", 2, "Invalid value"),
            ("decks/Animals/deck.toml", deck.replace("#000000", "#FFFF00"), 2, "contrast"),
            ("decks/Animals/deck.toml", deck.replace('"C"', "3"), 8, "'title' must be"),
            ("decks/Animals/deck.toml", deck + '[colors]\ncrad = "#000000"\n', 11, "unknown key 'crad'"),
            ("decks/Animals/cover.svg", '<svg width="10" height="10"/>', 1, 'width="368"'),
            ("art/logo.svg", "<svg>\n<g>\n</svg>", 3, "mismatched tag"),
            ("art/logo.svg", '<svg>\n<text font-family="Serif"/></svg>', 2, "not in fonts.toml"),
            ("art/logo.svg", "<svg>\n<?include logo.svg?></svg>", 2, "includes itself"),
            ("sounds/CardNew.sound", "# Flick\nbell 0 0.1 C5 H5", 2, "'H5' is not a note"),
            ("content/menu/config.json", '{"index": {},\n"items": {,}}', 2, "Expecting"),
            ("content/menu/config.json", '{"items": {},\n"index": {"default": [{"name": "x"}]}}', 2, "names no item"),
            ("content/menu/config.json", '{"index": {}, "items": {"x":\n{"event-decks": ["Nope"]}}}', 2, "names no deck"),
            ("content/menu/config.json", '{"index": {}, "items": {"x":\n{"music": "gone.mp3"}}}', 2, "no .sound source"),
            ("content/campaigns/config.json", '{"campaigns": [\n{"name": "../x", "buttons": [{}]}]}', 2, "is no campaign name"),
            ("content/campaigns/config.json", '{"campaigns": [\n{"name": "spring", "buttons": [{}]}]}', 2, "no spring/bg.svg"),
            ("content/campaigns/config.json", '{"campaigns": [{"name": "welcome", "buttons": [\n{"action": "brisko://action/open-deck/Nope"}]}]}', 2, "names no deck"),
        ]
        for name, text, line, complaint in cases:
            with self.subTest(complaint):
                path = self.sources / name
                path.write_text(text)
                try:
                    with self.assertRaises(SourceError) as caught:
                        build(self.sources, self.out, CACHE)
                finally:
                    shutil.copy(ASSETS / name, path)
                self.assertIn(f"{name}:{line}: ", str(caught.exception))
                self.assertIn(complaint, str(caught.exception))
                self.assertFalse(self.out.exists())

    def test_a_rebuild_touches_only_what_changed(self):
        build(self.sources, self.out, CACHE)
        (self.out / "art/not-ours.txt").touch()
        before = snapshot(self.out, lambda path: path.stat().st_mtime_ns)

        (self.sources / "decks/Animals/es.txt").write_text("Ñu\nAlce & búho\n", encoding="utf-8")
        (self.sources / "art/icons/star.svg").unlink()
        included = self.sources / "content/carousel/countdown-plate.svg"
        included.write_text(included.read_text().replace("#1B1240", "#000000"))
        build(self.sources, self.out, CACHE)

        plates = ("brisko-weekly-specials", "brisko-welcome-offers")
        self.assertEqual(
            differing(before, snapshot(self.out, lambda path: path.stat().st_mtime_ns)),
            {"art/icons/star.png", "BuildInDecksConfig.json", DECK_LIST, f"Decks/{ANIMALS}.zip", f"content/brisko/decks/{ANIMALS}.zip"}
            | {f"content/{category}/appstore/android/countdown-plate.png" for category in plates}
            | {f"{HASHES}/{category}" for category in plates},
        )
        self.assertEqual(differing(deck_versions(BUILT), deck_versions(self.out)), {ANIMALS})
        with zipfile.ZipFile(self.out / f"Decks/{ANIMALS}.zip") as package:
            self.assertEqual(list(plistlib.loads(package.read("es.lproj/Cards.strings")).values()), ["Ñu", "Alce & búho"])

    def test_a_host_and_a_variant_are_served_consistently(self):
        build(self.sources, self.out, CACHE, "https://example.org/party/", "crowded")
        self.assertEqual((self.out / MENU / "index-4.json").read_bytes(), (BUILT / MENU / "crowded.json").read_bytes())
        self.assertEqual(len(list((self.out / HASHES).iterdir())), 11)
        listed = {deck["DeckIdentifier"]: deck for deck in plistlib.loads((self.out / DECK_LIST).read_bytes())["Decks"]}
        for packaged in json.loads((self.out / "BuildInDecksConfig.json").read_bytes())["DeckVersionList"]:
            entry = listed.pop(packaged["DeckID"])
            self.assertEqual(entry["ContentVersion"], str(packaged["Version"]))
            served = self.out / "content" / entry["DownloadContentsURL"].removeprefix("https://example.org/party/")
            self.assertEqual(served.read_bytes(), (self.out / f"Decks/{packaged['DeckID']}.zip").read_bytes())
        self.assertTrue(listed and all("BuildYourOwn" in id and "DownloadContentsURL" not in slot for id, slot in listed.items()))


class ShippedAssetsTest(unittest.TestCase):
    def test_everything_fits_in_25_megabytes(self):
        self.assertLess(sum(map(len, snapshot(BUILT).values())), 25_000_000)

    def test_sounds_are_even_and_never_clip(self):
        for path in sorted((BUILT / "sounds").iterdir()):
            with self.subTest(path.name):
                decoded = subprocess.check_output(["lame", "--quiet", "--decode", path, "-"]) if path.suffix == ".mp3" else path.read_bytes()
                samples = read_wav(decoded)
                self.assertLess(np.abs(samples).max(), 0.99)
                if not path.name.startswith("MUSIC"):
                    self.assertAlmostEqual(loudness(samples), LOUDNESS - 1.5, delta=3.5)

    def test_loops_close_without_a_click(self):
        for name in ("TimeLowLoop", "MUSIC_MENU", "MUSIC_GAMEPLAY"):
            with self.subTest(name):
                samples = read_wav((BUILT / f"sounds/{name}.wav").read_bytes())
                steps_before_seam = np.abs(np.diff(samples[-200:]))
                self.assertLess(abs(samples[0] - samples[-1]), 2 * steps_before_seam.max() + 0.001)

    def test_an_animated_picture_has_its_frames(self):
        with Image.open(BUILT / "content/brisko-special-events/appstore/android/photo-developing.png") as picture:
            self.assertEqual((picture.n_frames, picture.info["loop"], picture.info["duration"]), (12, 0, 83))

    def test_a_film_plays_its_drawing_in_a_small_file_and_loops_smoothly(self):
        path = BUILT / "films/camera_instructions.mp4"
        self.assertLess(path.stat().st_size, 300_000)
        fields = "stream=codec_name,pix_fmt,width,height,nb_frames,avg_frame_rate"
        probe = subprocess.check_output(["ffprobe", "-v", "error", "-show_entries", fields, "-of", "json", path])
        stream = json.loads(probe)["streams"][0]
        self.assertEqual(stream, stream | {"codec_name": "h264", "pix_fmt": "yuv420p", "width": 720, "height": 600})
        self.assertEqual((stream["nb_frames"], stream["avg_frame_rate"]), ("60", "12/1"))
        raw = subprocess.check_output(["ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "gray", "-"])
        frames = np.frombuffer(raw, np.uint8).reshape(60, 600, 720).astype(float)
        steps = np.abs(np.diff(frames, axis=0)).mean(axis=(1, 2))
        self.assertGreater(np.median(steps), 0.2)  # it moves, and not only at one moment
        self.assertLess(np.abs(frames[-1] - frames[0]).mean(), 2 * steps.max())  # and its end leads into its start

    def test_every_text_face_writes_spanish(self):
        for path in sorted(set((BUILT / "fonts").iterdir()) - {BUILT / "fonts/emoji.ttf"}):
            with self.subTest(path.name):
                font = ImageFont.truetype(str(path), 24, layout_engine=ImageFont.Layout.BASIC)
                absent = bytes(font.getmask("\U000FFFFD"))
                self.assertEqual([letter for letter in "áéíóúüñÁÉÍÓÚÜÑ¿¡" if bytes(font.getmask(letter)) == absent], [])


def read_wav(data: bytes) -> np.ndarray:
    with wave.open(io.BytesIO(data)) as file:
        return np.frombuffer(file.readframes(file.getnframes()), "<i2") / 32768
