#!/usr/bin/env python3
"""Moves an older version's data folder from a memory file system to the disk, killing the game again and again on
the way, and checks that every file arrives byte for byte, once, and that the log tells how many moved in all.

    tests/robustness/move_test.py build/debug/bin/brisko-scenario

Each launch is killed at its Nth call of each kind that changes the files (a rename, an unlink, a flush of a copy, a
new folder ...), by strace's fault injection, until the data folder stands; then one launch goes unhindered. The old
folder is reached by a link and lies on a second file system: a small memory file system of its own, mounted directly
or in a user and mount namespace of its own (tests/support/own_mounts.py), or else a folder in /dev/shm where that is
another device than the build's. It is skipped (77) only without strace or where none of these can be had.
"""

import argparse
import hashlib
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "support"))
import own_mounts  # noqa: E402

SKIPPED = 77
# Calls that change what a folder holds or make a copy whole.
CHANGES = "rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat,rmdir,fdatasync,symlink,symlinkat,utimensat,fchmodat"
EVERY = (5, 17, 61)  # the Nth call of each launch is its last
MOST_LAUNCHES = 400


class Failure(Exception):
    pass


def box(kind, payload):
    return struct.pack(">I4s", 8 + len(payload), kind) + payload


def make_former(folder, rng):
    """What an older version's player had: videos, a deck of one's own with its cover, an installed deck, reports."""
    files = {}
    for index in range(60):
        size = rng.choice((100, 5000, 70000, 300000))
        files[f"Captures/round{index:03}.mp4"] = (box(b"ftyp", b"isom") + box(b"moov", b"\0" * 32) +
                                                  box(b"mdat", rng.randbytes(size)))
    files["com.nq.Dovia.Brisko.Deck.BuildYourOwn01Cover.png"] = rng.randbytes(20000)
    for name in ("Cover.png", "Back.png", "Deck.plist", "en.lproj/Cards.strings", "Additions/mp3/a.mp3"):
        files[f"com.nq.Dovia.Brisko.Deck.Animals/{name}"] = rng.randbytes(rng.randrange(10, 40000))
    for index in range(12):
        files[f"reports/report{index}.json"] = json.dumps({"n": index}).encode()
    for name, content in files.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(content)
    (folder / "Captures/latest").symlink_to("round000.mp4")
    (folder / "empty").mkdir()
    return {name: hashlib.sha256(content).hexdigest() for name, content in files.items()}


def everything(folder):
    found = {}
    for path in folder.rglob("*"):
        if path.is_symlink():
            found[str(path.relative_to(folder))] = ("link", os.readlink(path))
        elif path.is_file():
            found[str(path.relative_to(folder))] = hashlib.sha256(path.read_bytes()).hexdigest()
    return found


def launch(player, home, every=None):
    environment = {"PATH": os.environ["PATH"], "HOME": str(home), "XDG_DATA_HOME": str(home / "share"),
                   "XDG_CONFIG_HOME": str(home / "config"), "BRISKO_LOG": "all",
                   "ASAN_OPTIONS": "detect_leaks=0"}  # the leak check can't run under strace
    command = [player, "-", "--camera", "none"]
    if every:
        command = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", f"trace={CHANGES}",
                   "-e", f"inject={CHANGES}:signal=SIGKILL:when={every}", *command]
    return subprocess.run(command, input="", capture_output=True, text=True, env=environment, timeout=120)


def move_with_kills(player, root, memory, every, rng):
    home = root / f"home{every}"
    (home / "share").mkdir(parents=True)
    former = memory / f"brisko{every}"
    former.mkdir()
    (home / "share/brisko").symlink_to(former)
    expected = make_former(former, rng)
    expected["Captures/latest"] = ("link", "round000.mp4")

    data = home / "share/com.norvane.brisko"
    launches = 0
    while not data.exists():
        launches += 1
        if launches > MOST_LAUNCHES:
            raise Failure(f"{MOST_LAUNCHES} launches killed at call {every} never moved everything")
        run = launch(player, home, every)
        if run.returncode not in (0, -9, 137):
            raise Failure(f"a launch killed at call {every} ended with {run.returncode}:\n{run.stderr[-3000:]}")
    # Then one that nothing stops, as the player's next.
    run = launch(player, home)
    if run.returncode != 0:
        raise Failure(f"the launch after those killed at call {every} ended with {run.returncode}:\n{run.stderr[-3000:]}")
    # Beside what moved, a launch writes only its log, its settings and its reports.
    arrived = {name: entry for name, entry in everything(data).items()
               if name in expected or not name.startswith(("gameLog", "preferences.json", "reports/"))}
    if arrived != expected:
        missing = sorted(set(expected) - set(arrived))
        changed = sorted(name for name in expected if name in arrived and arrived[name] != expected[name])
        extra = sorted(set(arrived) - set(expected))
        raise Failure(f"killed at every call {every}: missing {missing[:5]}, changed {changed[:5]}, extra {extra[:5]}")
    if not (data / "empty").is_dir():
        raise Failure("an empty folder of the player's was lost")
    left = [path.name for path in [former, home / "share/brisko", home / "share/.com.norvane.brisko.moving"]
            if path.exists() or path.is_symlink()]
    if left:
        raise Failure(f"killed at every call {every}: left behind {left}")
    # In the log of the launch that got the folder going, which later launches keep as a backup.
    log = "".join(line for path in data.glob("gameLog*.txt") for line in path.read_text().splitlines(keepends=True)
                  if "Moved" in line)
    if f"Moved {len(expected)} files" not in log:
        raise Failure(f"killed at every call {every}: the log does not tell of {len(expected)} files moved: {log!r}")
    print(f"killed at every call {every}: {launches} launches, all {len(expected)} files whole and once", flush=True)


def second_disk(root):
    """A folder on another file system than root's, and what lets go of it; None where there is none."""
    memory = root / "memory"
    memory.mkdir()
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=256m", "tmpfs", memory], capture_output=True)
    if not mounted.returncode:
        return memory, lambda: subprocess.run(["umount", "-l", memory], check=False)
    # Every Linux machine has a memory file system for shared memory, usually its own device.
    shared = Path("/dev/shm")
    if shared.is_dir() and os.access(shared, os.W_OK) and os.stat(shared).st_dev != os.stat(root).st_dev:
        memory = Path(tempfile.mkdtemp(prefix="brisko-move-", dir=shared))
        return memory, lambda: shutil.rmtree(memory, ignore_errors=True)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("player")
    arguments = parser.parse_args()
    if not shutil.which("strace"):
        print("skipped: strace is not installed")
        return SKIPPED
    if not own_mounts.can_mount():
        again = own_mounts.in_own_namespace([sys.executable, "-B", *sys.argv])
        if again is not None:
            print("in a user and mount namespace of its own", flush=True)
            return subprocess.run(again, check=False).returncode

    # Beside the build, which is on a disk, rather than in a temporary folder that may be in memory itself.
    root = Path(tempfile.mkdtemp(prefix="move-", dir=Path(arguments.player).resolve().parent))
    disk = second_disk(root)
    if disk is None:
        print("skipped: no second file system: nothing can be mounted and /dev/shm is the build's own device")
        shutil.rmtree(root)
        return SKIPPED
    memory, let_go = disk
    print(f"the old folders lie on {'a mount of its own' if memory.parent == root else '/dev/shm'}", flush=True)
    failures = 0
    try:
        if os.stat(memory).st_dev == os.stat(root).st_dev:
            raise Failure("the old folders are on the same file system as the new")
        rng = random.Random(5)
        for every in EVERY:
            try:
                move_with_kills(arguments.player, root, memory, every, rng)
            except Failure as failure:
                failures += 1
                print(f"FAILED: {failure}", flush=True)
    finally:
        let_go()
        shutil.rmtree(root, ignore_errors=True)
    print(f"{len(EVERY) - failures} passed, {failures} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
