"""The cache of finished work and the output folder, both safe to share between runs."""

import hashlib
import os
import shutil
import uuid
from collections.abc import Callable
from pathlib import Path

MANIFEST = ".manifest"
EXTERNAL_TOOLS = ("rsvg-convert", "lame", "ffmpeg")


def digest(*parts: object) -> str:
    """A checksum of bytes and of values whose `repr` says all there is to them."""
    checksum = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else repr(part).encode()
        checksum.update(b"%d:" % len(data))
        checksum.update(data)
    return checksum.hexdigest()


def write_atomically(path: Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    temporary = path.with_name(f".{uuid.uuid4().hex}.tmp")
    temporary.write_bytes(data)
    os.replace(temporary, path)


class Cache:
    """Keeps each result under a checksum of its inputs, of this package's code and of the tools it calls."""

    def __init__(self, folder: Path):
        self._folder = folder
        makers = sorted(Path(__file__).parent.glob("*.py"))
        for tool in EXTERNAL_TOOLS:
            if not (found := shutil.which(tool)):
                raise FileNotFoundError(f"{tool} is not installed; see packages.txt")
            makers.append(Path(found))
        self._makers = digest(*(path.read_bytes() for path in makers))

    def get(self, inputs: tuple, make: Callable[[], bytes]) -> bytes:
        entry = self._folder / digest(self._makers, *inputs)
        try:
            return entry.read_bytes()
        except FileNotFoundError:
            data = make()
            write_atomically(entry, data)
            return data


def write_tree(folder: Path, files: dict[str, bytes]) -> None:
    """Brings `folder` up to date. Unchanged files keep their dates, which a web server reports as Last-Modified.

    Only files that an earlier run wrote are ever deleted.
    """
    manifest = folder / MANIFEST
    previous = manifest.read_text(encoding="utf-8").splitlines() if manifest.exists() else []
    for name in set(previous) - files.keys():
        (folder / name).unlink(missing_ok=True)
    for name, data in files.items():
        path = folder / name
        if not path.exists() or path.read_bytes() != data:
            write_atomically(path, data)
    write_atomically(manifest, "\n".join(sorted(files)).encode())
