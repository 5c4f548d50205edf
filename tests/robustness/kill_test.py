#!/usr/bin/env python3
"""Kills the game at seeded random moments of installing, playing, recording and editing, and checks each time that
the next launch reaches the menu with every saved deck of one's own, every setting and every finished video intact.

    tests/robustness/kill_test.py build/debug/bin/brisko-scenario [--moments N] [--seed S] [--log FILE]

A moment copies a prepared data folder (a titled deck of one's own with cards, a filmed round, the settings of both),
starts one activity on it, sends SIGKILL after a random delay, launches the game again and compares what is kept.
"""

import argparse
import hashlib
import json
import os
import random
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
SCENARIOS = HERE.parent / "scenarios"
CUSTOM_DECK = "com.nq.Dovia.Brisko.Deck.BuildYourOwn01.json"
DATA_FOLDER = "com.norvane.brisko"  # the game's, under XDG_DATA_HOME

# Seconds a whole activity takes on the sanitizer build; a kill falls anywhere inside, or just after the end.
ACTIVITIES = {"install": 1.9, "play": 2.6, "record": 27.0, "edit": 2.9}


class Failure(Exception):
    pass


def mp4_is_whole(path):
    """A finished MP4 is a chain of boxes that ends exactly at the end of the file and holds its index."""
    data = path.read_bytes()
    offset, kinds = 0, set()
    while offset < len(data):
        if offset + 8 > len(data):
            return False
        size, kind = struct.unpack(">I4s", data[offset:offset + 8])
        if size == 1:
            if offset + 16 > len(data):
                return False
            size = struct.unpack(">Q", data[offset + 8:offset + 16])[0]
        elif size == 0:
            size = len(data) - offset
        if size < 8 or offset + size > len(data):
            return False
        kinds.add(kind)
        offset += size
    return {b"ftyp", b"moov", b"mdat"} <= kinds


def digest(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def content(data, copied_from=None):
    """The unpacked decks and assets, which an install that was cut short must finish rather than leave half done."""
    kept = {}
    for folder in [*data.glob("com.nq.*/"), data / "assets"]:
        for path in folder.rglob("*"):
            if path.is_file():
                # A deck's record names its pictures by where this data folder is.
                bytes_ = path.read_bytes().replace(str(data).encode(), b"DATA")
                if copied_from:
                    bytes_ = bytes_.replace(str(copied_from).encode(), b"DATA")
                kept[str(path.relative_to(data))] = hashlib.sha256(bytes_).hexdigest()
    return kept


def videos(data):
    folder = data / "Captures"
    return {p.name: p for p in folder.glob("*.mp4")} if folder.is_dir() else {}


class Harness:
    def __init__(self, player, work, log):
        self.player = Path(player).resolve()
        self.work = Path(work)
        self.log = log
        self.config = self.work / "config"
        (self.config / "brisko").mkdir(parents=True)
        pictures = SCENARIOS / "sections_pictures"
        (self.config / "brisko" / "config.toml").write_text(
            f'camera = "none"\n\n[desktop]\npictures-folder = "{pictures}"\n\n[permissions]\nstorage = true\n')

    def command(self, scenario, home, camera=False):
        options = ["--camera", str(SCENARIOS / "sections_camera.mp4")] if camera else []
        return [str(self.player), str(HERE / f"{scenario}.scenario"), *options]

    def environment(self, home):
        env = dict(os.environ, LANG="C", LC_ALL="C", LANGUAGE="", XDG_CONFIG_HOME=str(self.config),
                   XDG_DATA_HOME=str(home))
        return env

    def play(self, scenario, home, camera=False, kill_after=None):
        """Plays a scenario to its end, or kills it after the given seconds; returns (exit code, output, killed)."""
        with tempfile.TemporaryFile() as output:
            process = subprocess.Popen(self.command(scenario, home, camera), cwd=HERE, env=self.environment(home),
                                       stdout=output, stderr=subprocess.STDOUT, start_new_session=True)
            killed = False
            try:
                process.wait(timeout=kill_after if kill_after is not None else 600)
            except subprocess.TimeoutExpired:
                os.kill(process.pid, signal.SIGKILL)
                process.wait()
                killed = True
            output.seek(0)
            return process.returncode, output.read().decode(errors="replace"), killed

    def prepare(self):
        home = self.work / "prepared"
        code, output, _ = self.play("prepare", home, camera=True)
        if code != 0:
            raise Failure(f"preparing the data folder failed:\n{output[-3000:]}")
        data = home / DATA_FOLDER
        if not videos(data) or not (data / CUSTOM_DECK).exists():
            raise Failure("the prepared data folder holds no video or no deck of one's own")
        self.installed = content(data)
        return home

    def measure(self, activity, prepared):
        """Seconds one whole, uninterrupted run of the activity takes on this machine now."""
        home = self.work / "measured"
        if activity != "install":
            shutil.copytree(prepared, home, symlinks=True, ignore=shutil.ignore_patterns(".links"))
        started = time.monotonic()
        code, output, _ = self.play(activity, home, camera=activity == "record")
        seconds = time.monotonic() - started
        shutil.rmtree(home, ignore_errors=True)
        if code != 0:
            raise Failure(f"{activity} failed on its own:\n{output[-3000:]}")
        print(f"{activity} takes {seconds:.2f} s", file=self.log, flush=True)
        return seconds

    def moment(self, number, activity, delay, prepared):
        home = self.work / f"moment-{number}"
        if activity != "install":
            shutil.copytree(prepared, home, symlinks=True, ignore=shutil.ignore_patterns(".links"))
        else:
            home.mkdir()
        data = home / DATA_FOLDER
        before = self.snapshot(data)
        code, output, killed = self.play(activity, home, camera=activity == "record", kill_after=delay)
        if not killed and code != 0:
            raise Failure(f"{activity} failed on its own before the kill:\n{output[-3000:]}")
        for scenario in ("menu", "welcome") if activity != "install" else ("welcome", "menu"):
            code, output, _ = self.play(scenario, home)
            if code == 0:
                break
        else:
            raise Failure(f"after a kill {delay:.2f} s into {activity}, the next launch did not reach the menu:\n"
                          f"{output[-3000:]}")
        try:
            self.compare(activity, before, data)
        except (OSError, ValueError) as error:
            raise Failure(f"what was kept can't be read: {error}") from error
        unpacked = content(data, self.work / "prepared" / DATA_FOLDER)
        if unpacked != self.installed:
            changed = sorted(set(unpacked.items()) ^ set(self.installed.items()))
            raise Failure(f"the unpacked content differs from a whole install: {changed[:6]}")
        outcome = f"moment {number}: {activity} killed at {delay:.2f} s" if killed else \
            f"moment {number}: {activity} finished before {delay:.2f} s"
        print(f"{outcome}; the menu came back with {scenario}.scenario; kept data intact", file=self.log, flush=True)
        shutil.rmtree(home)

    @staticmethod
    def snapshot(data):
        if not data.exists():
            return None
        deck = data / CUSTOM_DECK
        return {"deck": deck.read_bytes() if deck.exists() else None,
                "preferences": json.loads((data / "preferences.json").read_text()),
                "videos": {name: digest(path) for name, path in videos(data).items()}}

    @staticmethod
    def compare(activity, before, data):
        damaged = sorted(p.name for p in data.glob("*.damaged*"))
        if damaged:
            raise Failure(f"files were set aside as damaged: {damaged}")
        preferences = json.loads((data / "preferences.json").read_text())
        for name, path in videos(data).items():
            if not mp4_is_whole(path):
                raise Failure(f"the video {name} is listed but not whole")
        if before is None:
            return
        missing = sorted(set(before["preferences"]) - set(preferences))
        if missing:
            raise Failure(f"settings were lost: {missing}")
        now = {name: digest(path) for name, path in videos(data).items()}
        for name, hashed in before["videos"].items():
            if now.get(name) != hashed:
                raise Failure(f"the finished video {name} was lost or changed")
        deck = data / CUSTOM_DECK
        if before["deck"] is not None:
            if not deck.exists():
                raise Failure("the deck of one's own was lost")
            content = deck.read_bytes()
            if activity != "edit" and content != before["deck"]:
                raise Failure("the deck of one's own changed although nobody edited it")
            edited = json.loads(content)
            if not edited.get("cards") or not edited.get("title"):
                raise Failure(f"the deck of one's own lost its cards or title: {content[:200]!r}")
            cover = edited.get("customCoverPath")
            if edited.get("isCustomCover") and not (data / cover).is_file() and not Path(cover).is_file():
                raise Failure(f"the deck of one's own names a cover that is not there: {cover}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("player")
    parser.add_argument("--moments", type=int, default=8)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--log")
    parser.add_argument("--only", choices=sorted(ACTIVITIES), action="append", help="kill only these activities")
    parser.add_argument("--measure", action="store_true",
                        help="time a whole run of each activity first, so that every kill falls inside one")
    parser.add_argument("--keep", action="store_true", help="keep the folder of a moment that failed")
    arguments = parser.parse_args()

    rng = random.Random(arguments.seed)
    log = open(arguments.log, "w", encoding="utf-8") if arguments.log else sys.stdout
    work = Path(tempfile.mkdtemp(prefix="kill-"))
    harness = Harness(arguments.player, work, log)
    failures = 0
    started = time.monotonic()
    try:
        prepared = harness.prepare()
        names = arguments.only or sorted(ACTIVITIES)
        durations = {name: harness.measure(name, prepared) for name in names} if arguments.measure else \
            {name: ACTIVITIES[name] * 1.1 for name in names}
        for number in range(arguments.moments):
            # Each activity comes round in turn, so that even a short run kills every one of them.
            activity = names[number % len(names)]
            delay = rng.uniform(0.05, durations[activity])
            try:
                harness.moment(number, activity, delay, prepared)
            except Failure as failure:
                failures += 1
                print(f"moment {number}: {activity} killed at {delay:.2f} s: FAILED: {failure}", file=log, flush=True)
                if not arguments.keep:
                    shutil.rmtree(work / f"moment-{number}", ignore_errors=True)
        print(f"{arguments.moments} moments, seed {arguments.seed}, {failures} failed, "
              f"{time.monotonic() - started:.0f} s", file=log, flush=True)
    except Failure as failure:
        print(f"FAILED: {failure}", file=log, flush=True)
        failures += 1
    finally:
        if not (arguments.keep and failures):
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"kept in {work}", file=log)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
