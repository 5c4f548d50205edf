"""SVG to PNG, with includes and frame-by-frame animation."""

import io
import math
import os
import re
import subprocess
import tempfile
from pathlib import Path
from xml.etree import ElementTree

from PIL import Image

from .fonts import Fonts
from .source import SourceError, line_at, read_text
from .storage import Cache

INCLUDE = re.compile(r"<\?include\s+(\S+?)\s*\?>")
ROOT_CONTENT = re.compile(r"<svg\b[^>]*>(.*)</svg>", re.DOTALL)
MOTION = re.compile(r"\{(-?\d+(?:\.\d+)?)(\.\.|~)(-?\d+(?:\.\d+)?)\}")
FONT_FAMILY = re.compile(r'font-family="([^"]*)"')


def encode_png(image: Image.Image, **options) -> bytes:
    buffer = io.BytesIO()
    image.save(buffer, "PNG", **options)
    return buffer.getvalue()


def pose(svg: str, phase: float) -> str:
    """The still picture at `phase`, from 0 to 1, of an animation's loop."""

    def value(motion: re.Match) -> str:
        start, end = float(motion[1]), float(motion[3])
        share = phase if motion[2] == ".." else (1 - math.cos(2 * math.pi * phase)) / 2
        return f"{start + (end - start) * share:.3f}"

    return MOTION.sub(value, svg)


class Painter:
    """Renders pictures with the game's own fonts."""

    def __init__(self, cache: Cache, fonts: Fonts, scratch: Path):
        self._cache = cache
        self._fonts = fonts
        self._environment = os.environ | {"FONTCONFIG_FILE": str(fonts.write_fontconfig(scratch))}

    def render(self, path: Path, scale: float = 1, size: tuple[int, int] | None = None, values: dict | None = None) -> bytes:
        """The PNG of an SVG file that must measure `size`, with each `$name` of `values` filled in."""
        svg = self._expand(path, ())
        for name, value in (values or {}).items():
            svg = svg.replace(f"${name}", value)
        root = ElementTree.fromstring(svg)
        if size and (root.get("width"), root.get("height")) != tuple(map(str, size)):
            raise SourceError(path, 1, f'this picture must have width="{size[0]}" height="{size[1]}"')
        return self._cache.get((svg, scale, self._fonts.checksum), lambda: self._draw(path, svg, root, scale))

    def film(self, path: Path, scale: float = 1) -> bytes:
        """The H.264 video of an animated SVG file: its frames at its pace, the same bytes on every build."""
        svg = self._expand(path, ())
        root = ElementTree.fromstring(svg)
        return self._cache.get(("film", svg, scale, self._fonts.checksum), lambda: self._encode(path, svg, root, scale))

    def _encode(self, path: Path, svg: str, root: ElementTree.Element, scale: float) -> bytes:
        count, fps = (root.get(name, "") for name in ("data-frames", "data-fps"))
        if not (count.isdecimal() and fps.isdecimal()) or 0 in (int(count), int(fps)):
            raise SourceError(path, 1, "a film needs data-frames and data-fps counts")
        stills = [self._rasterize(path, pose(svg, frame / int(count)), scale) for frame in range(int(count))]
        with tempfile.TemporaryDirectory() as folder:
            for number, still in enumerate(stills):
                Path(folder, f"{number:04}.png").write_bytes(still)
            film = Path(folder, "film.mp4")
            command = ["ffmpeg", "-loglevel", "error", "-framerate", fps, "-i", Path(folder, "%04d.png"),
                       "-c:v", "libx264", "-threads", "1", "-preset", "veryslow", "-crf", "26", "-pix_fmt", "yuv420p",
                       "-vf", "pad=ceil(iw/2)*2:ceil(ih/2)*2", "-map_metadata", "-1", "-fflags", "+bitexact",
                       "-flags:v", "+bitexact", "-movflags", "+faststart", film]
            result = subprocess.run(command, capture_output=True)
            if result.returncode != 0:
                raise SourceError(path, 1, result.stderr.decode(errors="replace").strip())
            return film.read_bytes()

    def _expand(self, path: Path, including: tuple[Path, ...]) -> str:
        svg = read_text(path)
        try:
            ElementTree.fromstring(svg)
        except ElementTree.ParseError as error:
            raise SourceError(path, error.position[0], str(error)) from None
        for family in FONT_FAMILY.finditer(svg):
            if family[1] not in self._fonts.files:
                raise SourceError(path, line_at(svg, family.start()), f"'{family[1]}' is not in fonts.toml")

        def included(include: re.Match) -> str:
            part = (path.parent / include[1]).resolve()
            if part in including or not part.is_file():
                problem = "includes itself" if part in including else "does not exist"
                raise SourceError(path, line_at(svg, include.start()), f"{include[1]} {problem}")
            content = ROOT_CONTENT.search(self._expand(part, (*including, part)))
            return content[1] if content else ""

        return INCLUDE.sub(included, svg)

    def _draw(self, path: Path, svg: str, root: ElementTree.Element, scale: float) -> bytes:
        timing = [root.get("data-frames", "1"), root.get("data-fps", "12"), root.get("data-plays", "0")]
        if not all(map(str.isdecimal, timing)) or 0 in map(int, timing[:2]):
            raise SourceError(path, 1, "data-frames, data-fps and data-plays must be counts")
        count, fps, plays = map(int, timing)
        stills = [self._rasterize(path, pose(svg, frame / count), scale) for frame in range(count)]
        if count == 1:
            return stills[0]
        first, *rest = (Image.open(io.BytesIO(still)).convert("RGBA") for still in stills)
        return encode_png(first, save_all=True, append_images=rest, duration=round(1000 / fps), loop=plays)

    def _rasterize(self, path: Path, svg: str, scale: float) -> bytes:
        command = ["rsvg-convert", "--zoom", str(scale)]
        result = subprocess.run(command, input=svg.encode(), capture_output=True, env=self._environment)
        if result.returncode != 0:
            raise SourceError(path, 1, result.stderr.decode(errors="replace").strip())
        return result.stdout
