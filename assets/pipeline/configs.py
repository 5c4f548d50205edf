"""Checks that whatever a remote config names is really there."""

import json
from collections.abc import Iterator
from pathlib import Path

from .decks import ID_PREFIX
from .source import JsonSource, SourceError

MEDIA_SOURCES = {".png": ".svg", ".mp3": ".sound"}
DECK_KEYS = ("deck-name", "deck-names", "hidden-deck-names", "event-decks", "play-deck-name", "bonus-deck-name")
OPEN_DECK_LINK = "brisko://action/open-deck/"


def read_config(path: Path, short_ids: set[str]) -> bytes:
    source = JsonSource(path)
    text, config, complain = source.text, source.value, source.complain
    if not isinstance(config, dict) or not all(isinstance(config.get(key), dict) for key in ("index", "items")):
        raise SourceError(path, 1, 'a config is an object with "index" and "items"')

    names = config["items"].keys() | config.get("abtests", {}).keys()
    for key, value in _texts(config):
        if key in ("name", "id", "#COPY_ITEM") and value not in names:
            raise complain(value, "names no item")
        if key in DECK_KEYS or value.startswith(OPEN_DECK_LINK):
            if value.removeprefix(OPEN_DECK_LINK).removeprefix(ID_PREFIX) not in short_ids:
                raise complain(value, "names no deck")
        if suffix := MEDIA_SOURCES.get(Path(value).suffix):
            if not (path.parent / value).with_suffix(suffix).is_file():
                raise complain(value, f"has no {suffix} source")
    # The game percent-decodes a config before it reads it.
    return text.replace("%", "%25").encode()


def _texts(value, key: str = "") -> Iterator[tuple[str, str]]:
    """Every text of a JSON value, with the key it stands under."""
    if isinstance(value, str):
        yield key, value
    elif isinstance(value, list):
        for element in value:
            yield from _texts(element, key)
    elif isinstance(value, dict):
        for name, member in value.items():
            yield from _texts(member, name)
