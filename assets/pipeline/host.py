"""The layout of the content host: where the game asks for each file."""

import json
import plistlib
from pathlib import Path

from .configs import read_config
from .decks import ID_PREFIX, Deck
from .source import Table
from .storage import digest

PLATFORM = "appstore/android"
DECK_LIST = "brisko/com.nq.Dovia.Brisko.Decks.plist"

# Source folder to its category on the host and the name under which the game asks for its config.
CONFIG_FOLDERS = {
    "menu": ("brisko-content-items", "index-4.json"),
    "events": ("brisko-special-events", "index-2.json"),
    "carousel": ("brisko-weekly-specials", "index-4.json"),
    "welcome": ("brisko-welcome-offers", "index-3.json"),
    "deck-extensions": ("brisko-deck-extensions", "deck-extensions.json"),
}

# The game asks for the hash of each, also of those that hold nothing.
CATEGORIES = [category for category, _ in CONFIG_FOLDERS.values()] + [
    "brisko-bonus-decks",
    "brisko-crosspromo",
    "brisko-deck-categories",
    "brisko-mystery-deck",
    "brisko-swrve-assets",
    "brisko-winter-holiday",
]


def hosted_folder(source_folder: str) -> str:
    return f"{CONFIG_FOLDERS[source_folder][0]}/{PLATFORM}"


def host_files(content: Path, media: dict[str, bytes], decks: list[Deck], url: str, variant: str | None) -> dict[str, bytes]:
    """The whole tree, from the folder of its sources and its finished media and decks."""
    release = Table.load(content / "release.toml")
    version = {"version": release.required("minimum_version", str), "privacyPolicy": release.required("privacy_policy", int)}
    custom_slots = release.required("custom_deck_slots", int)
    release.reject_unknown_keys()

    files = media | _configs(content, {deck.short_id for deck in decks}, variant)
    files |= {f"brisko-hashes/{PLATFORM}/{category}": _category_hash(category, files) for category in CATEGORIES}
    files |= {_package_path(deck): deck.package for deck in decks}
    files[DECK_LIST] = _deck_list(decks, custom_slots, url.rstrip("/"))
    files[f"brisko-version/{PLATFORM}/version.txt"] = json.dumps(version).encode()
    return files


def _configs(content: Path, short_ids: set[str], variant: str | None) -> dict[str, bytes]:
    if variant and not any(content.glob(f"*/{variant}.json")):
        raise FileNotFoundError(f"no folder of {content} holds a {variant}.json")
    files = {}
    for folder, (_, default_name) in CONFIG_FOLDERS.items():
        configs = {path.stem: read_config(path, short_ids) for path in sorted((content / folder).glob("*.json"))}
        default = configs.pop("config", None) or read_config(content / folder / "config.json", short_ids)
        files[f"{hosted_folder(folder)}/{default_name}"] = configs.get(variant, default)
        files |= {f"{hosted_folder(folder)}/{name}.json": config for name, config in configs.items()}
    return files


def _category_hash(category: str, files: dict[str, bytes]) -> bytes:
    held = sorted(name for name in files if name.startswith(f"{category}/"))
    return digest(held, *(files[name] for name in held)).encode()


def _package_path(deck: Deck) -> str:
    return f"brisko/decks/{deck.id}.zip"


def _deck_list(decks: list[Deck], custom_slots: int, url: str) -> bytes:
    entries = [
        {
            "DeckIdentifier": deck.id,
            "ContentVersion": str(deck.version),
            "DownloadContentsURL": f"{url}/{_package_path(deck)}",
            "SectionID": deck.section,
        }
        for deck in decks
    ]
    entries += [{"DeckIdentifier": f"{ID_PREFIX}BuildYourOwn{slot:02}"} for slot in range(1, custom_slots + 1)]
    return plistlib.dumps({"Decks": entries}, sort_keys=False)
