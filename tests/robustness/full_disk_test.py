#!/usr/bin/env python3
"""Plays the game on a data folder that is full, then read-only, and checks that each gives logged errors, keeps the
game running and loses nothing that was there.

    tests/robustness/full_disk_test.py build/debug/bin/brisko-scenario

The folder is a small memory file system of its own. Where the test may not mount one, it runs again in a user and
mount namespace of its own (tests/support/own_mounts.py); only where the kernel refuses that too is it skipped (exit
code 77).
"""

import argparse
import hashlib
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import own_mounts  # noqa: E402
from kill_test import DATA_FOLDER, Failure, Harness, mp4_is_whole, videos  # noqa: E402

SKIPPED = 77
ACTIVITIES = ("menu", "edit", "play", "record")


def mount(*arguments):
    return subprocess.run(["mount", *arguments], capture_output=True, text=True)


def kept(data):
    """Everything the game keeps, but the logs and reports that only ever grow."""
    return {str(p.relative_to(data)): hashlib.sha256(p.read_bytes()).hexdigest()
            for p in sorted(data.rglob("*"))
            if p.is_file() and not p.name.startswith("gameLog") and p.parent.name != "reports"}


def fill(folder):
    """Takes every byte that is left, so that the next write runs out of room."""
    # Unbuffered: a buffer left half written would fail once more on closing.
    with open(folder / "filler", "wb", buffering=0) as filler:
        try:
            while True:
                filler.write(b"\0" * 65536)
                filler.flush()
        except OSError:
            pass


def play_all(harness, home, data, before, refusal):
    for activity in ACTIVITIES:
        code, output, _ = harness.play(activity, home, camera=activity == "record")
        if code != 0:
            raise Failure(f"{activity} on a folder where {refusal} did not go on:\n{output[-3000:]}")
        # A launch that only reaches the menu may have nothing to write.
        if activity != "menu" and ("error: " not in output or refusal not in output):
            raise Failure(f"{activity} on a folder where {refusal} logged no error about it")
        if refusal == "Read-only file system" and output.count("nothing of this run can be saved") != 1:
            raise Failure(f"{activity} on a folder where {refusal} did not say once that it can't save")
        after = kept(data)
        changed = sorted(name for name in set(before) | set(after) if before.get(name) != after.get(name))
        if changed:
            raise Failure(f"{activity} on a folder where {refusal} changed what was kept: {changed[:8]}")
        for name, path in videos(data).items():
            if not mp4_is_whole(path):
                raise Failure(f"{activity} on a folder where {refusal} listed a video that is not whole: {name}")
        print(f"{activity}: {refusal}: logged, played on, nothing lost", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("player")
    arguments = parser.parse_args()
    if not own_mounts.can_mount():
        again = own_mounts.in_own_namespace([sys.executable, "-B", *sys.argv])
        if again is None:
            print("skipped: neither a mount nor a user namespace of its own can be made here")
            return SKIPPED
        print("in a user and mount namespace of its own", flush=True)
        return subprocess.run(again, check=False).returncode

    root = Path(tempfile.mkdtemp(prefix="full-disk-"))
    folder = root / "data"
    folder.mkdir()
    if mount("-t", "tmpfs", "-o", "size=48m", "tmpfs", str(folder)).returncode != 0:
        shutil.rmtree(root)
        raise SystemExit("a memory file system could not be mounted where one could a moment ago")
    try:
        harness = Harness(arguments.player, root / "work", sys.stdout)
        home = folder / "home"
        code, output, _ = harness.play("prepare", home, camera=True)
        if code != 0:
            raise Failure(f"preparing the data folder failed:\n{output[-3000:]}")
        data = home / DATA_FOLDER
        left = [name for name in (".links", ".unpacking") if (data / name).exists()]
        if left:
            raise Failure(f"a clean quit left {left} behind")
        before = kept(data)

        fill(folder)
        play_all(harness, home, data, before, "No space left on device")
        (folder / "filler").unlink()

        # What an earlier version's launch left, which this one finds it can't clear.
        (data / ".unpacking/new").mkdir(parents=True, exist_ok=True)
        if mount("-o", "remount,ro", str(folder)).returncode != 0:
            raise Failure("the data folder could not be made read-only")
        play_all(harness, home, data, before, "Read-only file system")
        mount("-o", "remount,rw", str(folder))

        code, output, _ = harness.play("menu", home)
        if code != 0 or any((data / name).exists() for name in ("preferences.json.damaged",)):
            raise Failure(f"the folder, writable again, did not bring the menu back whole:\n{output[-3000:]}")
        print("writable again: the menu came back with everything kept")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        subprocess.run(["umount", str(folder)], check=False)
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
