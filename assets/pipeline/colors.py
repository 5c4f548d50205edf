"""Colours as sources write them and as deck packages want them."""

import re
from typing import NamedTuple


class Color(NamedTuple):
    red: int
    green: int
    blue: int
    alpha: int = 255

    @staticmethod
    def parse(text: str) -> "Color":
        if not re.fullmatch(r"#([0-9A-Fa-f]{2}){3,4}", text):
            raise ValueError(f"'{text}' is not a colour like #RRGGBB or #RRGGBBAA")
        return Color(*bytes.fromhex(text[1:]))

    def hex(self) -> str:
        return "#" + bytes(self[:3]).hex()

    def decimal(self) -> str:
        return ",".join(map(str, self))

    def mixed(self, other: "Color", share: float) -> "Color":
        return Color(*(round(mine + (theirs - mine) * share) for mine, theirs in zip(self, other)))

    def contrast(self, other: "Color") -> float:
        """The WCAG contrast ratio, from 1 to 21."""
        darker, lighter = sorted((self._luminance(), other._luminance()))
        return (lighter + 0.05) / (darker + 0.05)

    def _luminance(self) -> float:
        channels = (value / 255 for value in self[:3])
        red, green, blue = (c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels)
        return 0.2126 * red + 0.7152 * green + 0.0722 * blue


WHITE = Color.parse("#FFFFFF")
CREAM = Color.parse("#FFF8EC")
INK = Color.parse("#1B1240")
FADED_INK = Color.parse("#6F6590")
