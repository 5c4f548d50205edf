"""Sets a deck's title as large as its place on the box allows."""

import io
from dataclasses import dataclass

from PIL import Image, ImageDraw, ImageFont

from .pictures import encode_png

LINE_HEIGHT = 0.98  # of the font size
SHADOW_DROP = 0.06  # of the font size
SHADOW_COLOR = (27, 18, 64, 110)
MEASURING_SIZE = 100


@dataclass(frozen=True)
class Plate:
    """Where a title goes on a transparent picture, in pixels."""

    picture: tuple[int, int]
    center_y: int
    width: int
    height: int
    largest_font: int


def letter(title: str, font_file: bytes, color: tuple[int, ...], plate: Plate) -> bytes:
    ruler = ImageFont.truetype(io.BytesIO(font_file), MEASURING_SIZE)

    def fitting_size(lines: list[str]) -> int:
        widest = max(map(ruler.getlength, lines)) / MEASURING_SIZE
        return int(min(plate.largest_font, plate.width / widest, plate.height / (len(lines) * LINE_HEIGHT)))

    words = title.split()
    layouts = [[title]] + [[" ".join(words[:cut]), " ".join(words[cut:])] for cut in range(1, len(words))]
    lines = max(layouts, key=fitting_size)
    size = fitting_size(lines)
    font = ruler.font_variant(size=size)
    capital_height = -font.getbbox("H", anchor="ls")[1]

    def layer(ink: tuple[int, ...], drop: float) -> Image.Image:
        # Clear pixels take the ink's colour, or scaling would draw a dark fringe round the letters.
        image = Image.new("RGBA", plate.picture, (*ink[:3], 0))
        for row, line in enumerate(lines):
            baseline = plate.center_y + capital_height / 2 + (row - (len(lines) - 1) / 2) * size * LINE_HEIGHT
            ImageDraw.Draw(image).text((plate.picture[0] / 2, baseline + drop), line, ink, font, anchor="ms")
        return image

    is_light = sum(color[:3]) > 3 * 128
    text = layer(color, 0)
    return encode_png(Image.alpha_composite(layer(SHADOW_COLOR, size * SHADOW_DROP), text) if is_light else text)
