"""The marketing file: the A/B resources and in-app campaigns that the game's own marketing client reads."""

import json
import re
from pathlib import Path

from .configs import OPEN_DECK_LINK
from .decks import ID_PREFIX
from .source import JsonSource, SourceError

HOSTED_FOLDER = "brisko-swrve-assets/appstore/android"
# The message is drawn at a fixed size, and the tallest window is as high as the screens are designed: one pixel a
# unit is sharp there. Twice that cost 16 MB while the message was up, over the menu's memory budget.
SCALE = 1
# The first button is the face, the second OK and the third cancel; each has its picture.
PICTURES = ("bg", "ok", "cancel")
LINK_PREFIX = "brisko://action/"


def read_campaigns(path: Path, short_ids: set[str]) -> bytes:
    """The file as the game reads it, once every campaign has its pictures and every link a place to go."""
    source = JsonSource(path)
    document, complain = source.value, source.complain

    resources = document.get("resources", {})
    if not isinstance(resources, dict) or not all(isinstance(values, dict) for values in resources.values()):
        raise SourceError(path, 1, '"resources" holds an object of attributes for each resource')
    campaigns = document.get("campaigns", [])
    if not isinstance(campaigns, list):
        raise SourceError(path, 1, '"campaigns" is a list')
    for campaign in campaigns:
        name = campaign.get("name", "") if isinstance(campaign, dict) else ""
        if not re.fullmatch(r"[A-Za-z0-9_-]+", name):
            raise complain(name, "is no campaign name: letters, digits, - and _ name its folder of pictures")
        buttons = campaign.get("buttons", [])
        if not isinstance(buttons, list) or not 1 <= len(buttons) <= len(PICTURES):
            raise complain(name, f"has from 1 to {len(PICTURES)} buttons")
        for picture in PICTURES[: len(buttons)]:
            if not (path.parent / name / f"{picture}.svg").is_file():
                raise complain(name, f"has no {name}/{picture}.svg")
        for button in buttons:
            action = button.get("action", "")
            if action and not action.startswith(LINK_PREFIX):
                raise complain(action, f"is no link of the game ({LINK_PREFIX}...)")
            if action.startswith(OPEN_DECK_LINK) and action.removeprefix(OPEN_DECK_LINK).removeprefix(ID_PREFIX) not in short_ids:
                raise complain(action, "names no deck")
    return json.dumps(document, ensure_ascii=False, indent=2).encode()
