"""One build, from the sources to the filled output folder."""

import json
import os
import tempfile
from collections.abc import Callable, Iterator
from concurrent.futures import ThreadPoolExecutor
from functools import partial
from pathlib import Path

from . import campaigns
from .decks import Deck, build_deck
from .host import CONFIG_FOLDERS, host_files, hosted_folder
from .score import read_score
from .sounds import render_sound
from .storage import write_tree
from .workshop import Workshop, sources_in

DEFAULT_HOST = "packaged://content"
ART_SCALE = 2

Job = tuple[str, Callable[[], bytes]]


def build(sources: Path, out: Path, cache: Path, host: str = DEFAULT_HOST, variant: str | None = None) -> None:
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(os.cpu_count()) as pool:
        workshop = Workshop(sources, cache, Path(scratch))
        deck_jobs = [pool.submit(build_deck, workshop, folder) for folder in sorted(sources.glob("decks/*/"))]
        media_jobs = {name: pool.submit(make) for name, make in _hosted_media(workshop)}
        own_jobs = {name: pool.submit(make) for name, make in _own_media(workshop)}
        decks = sorted((job.result() for job in deck_jobs), key=lambda deck: deck.order)
        media = {name: job.result() for name, job in media_jobs.items()}
        files = {name: job.result() for name, job in own_jobs.items()}

    files |= {f"fonts/{name}.ttf": data for name, data in workshop.fonts.files.items()}
    files |= _packaged_decks(decks)
    files |= {f"content/{name}": data for name, data in host_files(sources / "content", media, decks, host, variant).items()}
    files["marketing.json"] = campaigns.read_campaigns(sources / "content/campaigns/config.json", {deck.short_id for deck in decks})
    write_tree(out, files)


def _own_media(workshop: Workshop) -> Iterator[Job]:
    """The pictures, films and sounds that the game's code names."""
    for path in sources_in(workshop.sources / "art", "*.svg"):
        yield _renamed(path, workshop.sources, ".png"), partial(workshop.painter.render, path, ART_SCALE)
    for path in sources_in(workshop.sources / "films", "*.svg"):
        yield _renamed(path, workshop.sources, ".mp4"), partial(workshop.painter.film, path)
    for path in sources_in(workshop.sources / "films", "*.srt"):
        yield _renamed(path, workshop.sources, ".srt"), path.read_bytes
    for path in sources_in(workshop.sources / "sounds", "*.sound"):
        score = read_score(path)
        suffix = ".wav" if score.loop else ".mp3"
        yield _renamed(path, workshop.sources, suffix), partial(render_sound, workshop.cache, score, suffix)


def _hosted_media(workshop: Workshop) -> Iterator[Job]:
    """The pictures and sounds that configs name. The menu lays some out by their pixel size, so none is scaled."""
    for name in CONFIG_FOLDERS:
        folder = workshop.sources / "content" / name
        for path in sources_in(folder, "*.svg"):
            yield f"{hosted_folder(name)}/{_renamed(path, folder, '.png')}", partial(workshop.painter.render, path)
        for path in sources_in(folder, "*.sound"):
            make = partial(render_sound, workshop.cache, read_score(path), ".mp3")
            yield f"{hosted_folder(name)}/{_renamed(path, folder, '.mp3')}", make
    folder = workshop.sources / "content/campaigns"
    for path in sources_in(folder, "*.svg"):
        name = f"{campaigns.HOSTED_FOLDER}/{_renamed(path, folder, '.png')}"
        yield name, partial(workshop.painter.render, path, campaigns.SCALE)


def _renamed(path: Path, folder: Path, suffix: str) -> str:
    return path.relative_to(folder).with_suffix(suffix).as_posix()


def _packaged_decks(decks: list[Deck]) -> dict[str, bytes]:
    listing = {"DeckVersionList": [{"DeckID": deck.id, "Version": deck.version} for deck in decks]}
    return {f"Decks/{deck.id}.zip": deck.package for deck in decks} | {"BuildInDecksConfig.json": json.dumps(listing, indent=2).encode()}
