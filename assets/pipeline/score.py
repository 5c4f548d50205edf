"""Reads a sound recipe into timed notes."""

import math
import re
from dataclasses import dataclass
from pathlib import Path

from .instruments import INSTRUMENTS, Tone
from .source import SourceError, content_lines

SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
ACCIDENTALS = {"": 0, "#": 1, "b": -1}
AUDIBLE = (20, 16000)  # hertz


@dataclass(frozen=True)
class Note:
    instrument: str
    start: float  # seconds
    tone: Tone
    gain: float


@dataclass(frozen=True)
class Score:
    notes: list[Note]
    reverb: float
    loop: float  # seconds; 0 for a sound that ends
    level: float  # decibels


def read_score(path: Path) -> Score:
    settings = {"tempo": 60.0, "reverb": 0.0, "loop": 0.0, "level": 0.0}
    notes: list[Note] = []
    for number, line in content_lines(path):
        name, *words = line.split()
        try:
            if name in INSTRUMENTS:
                notes += _part(name, words, beat=60 / settings["tempo"])
            elif name not in settings:
                raise ValueError(f"'{name}' is neither an instrument nor a setting")
            elif notes or len(words) != 1:
                raise ValueError(f"'{name}' takes one number and stands above the instruments")
            else:
                settings[name] = _number(words[0]) if name == "level" else _positive(words[0])
        except ValueError as error:
            raise SourceError(path, number, str(error)) from None
    if not notes:
        raise SourceError(path, 1, "this recipe plays nothing")
    return Score(notes, settings["reverb"], settings["loop"] * 60 / settings["tempo"], settings["level"])


def _part(instrument: str, words: list[str], beat: float) -> list[Note]:
    options = {"gain": "1", "repeat": "1"}
    for name, value in (word.split("=", 1) for word in words if "=" in word):
        if name not in options:
            raise ValueError(f"unknown option '{name}'")
        options[name] = value
    words = [word for word in words if "=" not in word]
    if len(words) < 3:
        raise ValueError("an instrument needs a start, a step and notes")
    start, step, gain = _number(words[0]) * beat, _positive(words[1]) * beat, _positive(options["gain"])
    if start < 0:
        raise ValueError("an instrument cannot start before 0")
    steps = words[2:] * int(_positive(options["repeat"]))

    notes = []
    for index, chord in enumerate(steps):
        if chord in ("-", "."):
            continue
        end = next((later for later in range(index + 1, len(steps)) if steps[later] != "-"), len(steps))
        for voice in chord.split("+"):
            first, _, last = voice.partition(">")
            tone = Tone(_pitch(first), _pitch(last or first), (end - index) * step)
            notes.append(Note(instrument, start + index * step, tone, gain))
    return notes


def _pitch(word: str) -> float:
    if named := re.fullmatch(r"([A-G])([#b]?)([1-8])", word):
        from_a4 = SEMITONES[named[1]] + ACCIDENTALS[named[2]] + 12 * (int(named[3]) - 4) - SEMITONES["A"]
        return 440 * 2 ** (from_a4 / 12)
    if word.isdecimal() and AUDIBLE[0] <= int(word) <= AUDIBLE[1]:
        return float(word)
    raise ValueError(f"'{word}' is not a note")


def _number(word: str) -> float:
    try:
        if math.isfinite(value := float(word)):
            return value
    except ValueError:
        pass
    raise ValueError(f"'{word}' is not a number")


def _positive(word: str) -> float:
    if (value := _number(word)) <= 0:
        raise ValueError(f"'{word}' must be above 0")
    return value
