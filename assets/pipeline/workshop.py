"""The tools that every step of one build shares."""

from pathlib import Path

from .fonts import Fonts
from .pictures import Painter
from .storage import Cache


class Workshop:
    def __init__(self, sources: Path, cache: Path, scratch: Path):
        self.sources = sources
        self.cache = Cache(cache)
        self.fonts = Fonts(sources / "fonts.toml", self.cache)
        self.painter = Painter(self.cache, self.fonts, scratch)


def sources_in(folder: Path, pattern: str) -> list[Path]:
    """The matching files at any depth, in a fixed order and without those that are only included."""
    return sorted(path for path in folder.rglob(pattern) if not path.name.startswith("_"))
