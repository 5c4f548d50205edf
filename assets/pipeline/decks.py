"""A deck's source folder to the zip package that the game installs."""

import io
import plistlib
import re
import unicodedata
import zipfile
import zlib
from dataclasses import dataclass
from pathlib import Path

from .colors import CREAM, FADED_INK, INK, WHITE, Color
from .lettering import Plate, letter
from .score import read_score
from .sounds import render_sound
from .source import SourceError, Table, content_lines
from .workshop import Workshop, sources_in

ID_PREFIX = "com.nq.Dovia.Brisko.Deck."
# A deck whose id has this in it is one of the player's own: they write its cards, and the package brings the rest.
OWN_DECK_MARK = "BuildYourOwn"
LANGUAGES = ("en", "es")
LONGEST_CARD = 40  # characters
LEAST_CONTRAST = 4.5
SECTIONS = ("new-decks", "limited-decks", "free-decks", "best-sellers", "quillmoor", "bundles-bonanza", "ironvale", "hidden")

BOX = (368, 560)
BACK_SCALE = 2  # the back fills the screen; the cover is mostly seen on the shelf, and every one stays in memory
TITLE_PLATES = {
    "CoverOverlay.png": Plate(picture=BOX, center_y=465, width=316, height=124, largest_font=72),
    "BackOverlay.png": Plate(picture=(736, 1120), center_y=144, width=560, height=150, largest_font=104),
}

# Source file, its size, and the scale and name of each picture made from it.
OPTIONAL_PICTURES = [
    ("game-overlay.svg", (640, 360), 2, "gameoverlay@2x~ipad.png"),
    ("card-background.svg", (640, 360), 1, "card-animated-bg.png"),
    ("particle.svg", (64, 64), 2, "starfield-star@2x.png"),
    ("result-overlay.svg", (320, 480), 2, "words-scored-overlay@2x~iphone.png"),
    ("result-overlay.svg", (320, 480), 2, "words-scored-overlay@2x~ipad.png"),
    ("banner.svg", (600, 150), 2, "scrolling-banner@2x~ipad.png"),
]

SOUND_FILES = {
    "CardCorrect": "Correct Chime A",
    "CardNew": "Draw New Card A",
    "CardPass": "PassA",
    "Countdown": "321",
    "DeckFlipReverse": "Deck Flip Reverse A",
    "DeckSlideIntoBox": "Deck Slide Into Box A",
    "DeckZoom": "Deck Zoom A",
    "GetReady": "Get Ready",
    "InstructionCard": "Instructional Card",
    "RoundEndBuzzer": "Round End Buzzer",
    "ScoreCardCorrect": "Score Card Correct A",
    "TimeLowLoop": "Time Low Loop",
}

COLOR_KEYS = {
    "text": "DeckTextColor",
    "card": "CardColorNormal",
    "correct": "CardColorCorrect",
    "pass": "CardColorPass",
    "time_up": "CardColorTimeIsUp",
    "grid_top": "DeckGridPerspectiveTopTintColor",
    "grid_bottom": "DeckGridPerspectiveBottomTintColor",
    "result_correct": "ScoreCardWordLabelTextColorCorrect",
    "result_pass": "ScoreCardWordLabelTextColorPass",
    "result_background": "ScoreCardBackgroundColor",
    "result_tint": "ScoreCardAssetTintColor",
    "result_header": "ScoreCardHeaderTintColor",
}

# The game sets a description that has a font of its own this much larger than the deck says.
DESCRIPTION_SIZE_BONUS = 5
DESCRIPTION_SIZE = 32


@dataclass(frozen=True)
class Deck:
    short_id: str
    order: int
    section: str
    package: bytes

    @property
    def id(self) -> str:
        return ID_PREFIX + self.short_id

    @property
    def version(self) -> int:
        """Never 0, which the game reads as not installed."""
        return zlib.crc32(self.package) % 1_000_000_000 + 1


def build_deck(workshop: Workshop, folder: Path) -> Deck:
    return _DeckBuilder(workshop, folder).build()


def read_cards(path: Path) -> list[str]:
    first_lines: dict[str, int] = {}
    cards = []
    for number, line in content_lines(path):
        card = unicodedata.normalize("NFC", " ".join(line.split()))
        if not card.isprintable():
            raise SourceError(path, number, "this card holds an invisible character")
        if len(card) > LONGEST_CARD:
            raise SourceError(path, number, f"a card holds at most {LONGEST_CARD} characters")
        if (first := first_lines.setdefault(card.casefold(), number)) != number:
            raise SourceError(path, number, f"'{card}' is already on line {first}")
        cards.append(card)
    if not cards:
        raise SourceError(path, 1, "this list has no cards")
    return cards


class _DeckBuilder:
    def __init__(self, workshop: Workshop, folder: Path):
        self._workshop = workshop
        self._folder = folder
        self._settings = Table.load(folder / "deck.toml")
        self._files: dict[str, bytes] = {}

    def build(self) -> Deck:
        settings = self._settings
        if not re.fullmatch(r"[A-Za-z0-9]+", self._folder.name):
            raise SourceError(self._folder / "deck.toml", 1, "a deck's folder is named with letters and digits only")
        order = settings.required("order", int)
        section = settings.optional("section", str) or "free-decks"
        if section not in SECTIONS:
            raise settings.error("section", f"the sections are {', '.join(SECTIONS)}")
        color = _color(settings, "color", required=True)
        if (contrast := color.contrast(WHITE)) < LEAST_CONTRAST:
            raise settings.error("color", f"white text has a contrast of {contrast:.2f} on this colour and needs {LEAST_CONTRAST}")

        self._add_plist("Deck.plist", self._rules() | self._colors(color) | self._text_styles())
        for language in LANGUAGES:
            self._add_language(language)
        self._add_pictures(color)
        self._add_sounds()
        settings.reject_unknown_keys()
        return Deck(self._folder.name, order, section, _zip(self._files))

    def _rules(self) -> dict:
        settings = self._settings
        round_length = settings.optional("round_length", int)
        if round_length is not None and round_length <= 0:
            raise settings.error("round_length", "a round lasts at least a second")
        read_url = settings.required if (self._folder / "banner.svg").exists() else settings.optional
        return {
            "CustomRoundLength": round_length,
            "PlayInOrder": settings.optional("play_in_order", bool),
            "PromotionURL": read_url("promotion_url", str),
        }

    def _colors(self, color: Color) -> dict:
        defaults = {
            "text": WHITE,
            "card": color,
            "grid_top": color.mixed(WHITE, 0.25),
            "grid_bottom": color.mixed(INK, 0.4),
            "result_correct": INK,
            "result_pass": FADED_INK,
            "result_background": CREAM,
            "result_tint": WHITE if (self._folder / "result-overlay.svg").exists() else color,
            "result_header": color,
        }
        overrides = self._settings.table("colors")
        return {key: _color(overrides, name) or defaults.get(name) for name, key in COLOR_KEYS.items()}

    def _text_styles(self) -> dict:
        card, description, result = map(self._settings.table, ("card_text", "description_text", "result_text"))
        description_size = (description.optional("size", int) or DESCRIPTION_SIZE) - DESCRIPTION_SIZE_BONUS
        return {
            **self._font("CardCopy", card, card.optional("size", int)),
            **self._font("DescriptionCopy", description, description_size),
            "CardTextAttributes": _text_attributes(card),
            "DescriptionTextAttributes": _text_attributes(description),
            "ScoreCardWordLabelTextAttributesCorrect": _text_attributes(result),
        }

    def _font(self, prefix: str, style: Table, size: int | None) -> dict:
        if not style.keys():
            return {}
        # The game applies a description's style only together with a font.
        face = style.optional("font", str) or ("body" if prefix == "DescriptionCopy" else None)
        file_name = face and f"{face}.ttf"
        if face:
            if face not in self._workshop.fonts.files:
                raise style.error("font", f"'{face}' is not in fonts.toml")
            self._files[f"Additions/{file_name}"] = self._workshop.fonts.files[face]
        values = {"FontName": file_name, "FontFileName": file_name, "FontSizePhone": size, "FontSizePad": size}
        return {prefix + key: value for key, value in values.items()}

    def _add_language(self, language: str) -> None:
        texts = self._settings.table(language)
        title = texts.required("title", str).strip()
        if not title:
            raise texts.error("title", "'title' is empty")
        folder = f"{language}.lproj"
        self._add_plist(f"{folder}/Deck.strings", {"DeckTitle": title, "DeckDescription": texts.required("description", str)})
        cards_file = self._folder / f"{language}.txt"
        if self._folder.name.startswith(OWN_DECK_MARK):
            if cards_file.exists():
                raise SourceError(cards_file, 1, "the player writes the cards of a deck of their own")
        else:
            cards = read_cards(cards_file)
            self._add_plist(f"{folder}/Cards.strings", {f"card{number:04}": card for number, card in enumerate(cards, start=1)})

        font = self._workshop.fonts.files["display"]
        inks = {"CoverOverlay.png": _color(self._settings, "title_color") or WHITE, "BackOverlay.png": WHITE}
        for name, plate in TITLE_PLATES.items():
            inputs = (title, font, inks[name], plate)
            self._files[f"{folder}/{name}"] = self._workshop.cache.get(inputs, lambda: letter(*inputs))

    def _add_pictures(self, color: Color) -> None:
        render = self._workshop.painter.render
        self._files["Cover.png"] = render(self._folder / "cover.svg", 1, BOX)
        back = self._folder / "back.svg"
        if not back.exists():
            back = self._workshop.sources / "templates/deck_back.svg"
        accent = _color(self._settings, "accent", required=True)
        self._files["Back.png"] = render(back, BACK_SCALE, BOX, {"color": color.hex(), "accent": accent.hex()})
        for source, size, scale, name in OPTIONAL_PICTURES:
            if (self._folder / source).exists():
                self._files[f"Additions/{name}"] = render(self._folder / source, scale, size)

    def _add_sounds(self) -> None:
        for recipe in sources_in(self._folder / "sounds", "*.sound"):
            if recipe.stem not in SOUND_FILES:
                raise SourceError(recipe, 1, f"a deck can replace only {', '.join(SOUND_FILES)}")
            sound = render_sound(self._workshop.cache, read_score(recipe), ".mp3")
            self._files[f"Additions/mp3/{SOUND_FILES[recipe.stem]}.mp3"] = sound

    def _add_plist(self, name: str, values: dict) -> None:
        self._files[name] = plistlib.dumps(_plist_values(values), sort_keys=False)


def _color(table: Table, key: str, required: bool = False) -> Color | None:
    text = table.required(key, str) if required else table.optional(key, str)
    try:
        return None if text is None else Color.parse(text)
    except ValueError as error:
        raise table.error(key, str(error)) from None


def _text_attributes(style: Table) -> dict | None:
    attributes = {
        "ForegroundColor": _color(style, "color"),
        "ShadowColor": _color(style, "shadow_color"),
        "ShadowBlurRadius": style.optional("shadow_radius", int),
        "StrokeColor": _color(style, "stroke_color"),
        "StrokeWidth": style.optional("stroke_width", int),
    }
    return _plist_values(attributes) or None


def _plist_values(values: dict) -> dict:
    """Leaves out what is not set and spells out colours."""
    return {key: value.decimal() if isinstance(value, Color) else value for key, value in values.items() if value is not None}


def _zip(files: dict[str, bytes]) -> bytes:
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        for name, data in sorted(files.items()):
            entry = zipfile.ZipInfo(name)  # carries a fixed date
            entry.external_attr = 0o644 << 16
            archive.writestr(entry, data, zipfile.ZIP_STORED if name.endswith((".png", ".mp3")) else zipfile.ZIP_DEFLATED)
    return buffer.getvalue()
