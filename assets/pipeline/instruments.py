"""The voices of sound recipes. Each turns a note into samples, which may ring on past the note's length."""

from dataclasses import dataclass

import numpy as np

RATE = 44100  # samples a second
RING_OUT = 7  # time constants after which a decay is 60 dB down


@dataclass(frozen=True)
class Tone:
    """A pitch in hertz that glides from `start` to `end` over `length` seconds."""

    start: float
    end: float
    length: float

    def pitch(self, time: np.ndarray) -> np.ndarray:
        return self.start * (self.end / self.start) ** np.minimum(time / self.length, 1)


def _clock(seconds: float) -> np.ndarray:
    return np.arange(max(round(seconds * RATE), 2)) / RATE


def _phase(pitch: np.ndarray) -> np.ndarray:
    return 2 * np.pi * np.cumsum(pitch) / RATE


def _gate(time: np.ndarray, attack: float, release: float) -> np.ndarray:
    return np.minimum(time / attack, 1) * np.minimum((time[-1] - time) / release, 1)


def _struck(tone: Tone, decay: float, partials: list[tuple[float, float, float]]) -> np.ndarray:
    """Sums decaying partials, each given as (frequency ratio, strength, share of the decay time)."""
    time = _clock(decay * RING_OUT)
    phase = _phase(tone.pitch(time))
    audible = [partial for partial in partials if partial[0] * max(tone.start, tone.end) < RATE * 0.45]
    waves = (strength * np.sin(ratio * phase) * np.exp(-time / (decay * share)) for ratio, strength, share in audible)
    return sum(waves, np.zeros_like(time)) * _gate(time, 0.002, 0.01)


def _noise(tone: Tone, time: np.ndarray) -> np.ndarray:
    """Noise about an octave wide around the tone's pitch, the same for the same tone."""
    random = np.random.RandomState(round(tone.start + tone.end))
    knots = np.cumsum(tone.pitch(time)) * 0.7 / RATE
    places = np.arange(int(knots[-1]) + 2)
    phase = _phase(tone.pitch(time))
    return 0.5 * sum(np.interp(knots, places, random.standard_normal(len(places))) * wave(phase) for wave in (np.sin, np.cos))


def sine(tone: Tone) -> np.ndarray:
    time = _clock(tone.length)
    return np.sin(_phase(tone.pitch(time))) * _gate(time, 0.008, 0.03)


def bell(tone: Tone) -> np.ndarray:
    return _struck(tone, 0.05 + tone.length * 0.3, [(1, 1, 1), (2, 0.35, 0.6), (3.01, 0.14, 0.4), (4.2, 0.08, 0.2)])


def marimba(tone: Tone) -> np.ndarray:
    return _struck(tone, min(0.05 + tone.length * 0.3, 0.25), [(1, 1, 1), (4, 0.3, 0.25), (9.9, 0.06, 0.08)])


def pluck(tone: Tone) -> np.ndarray:
    return _struck(tone, 0.04 + tone.length * 0.3, [(n, 0.7 / n**1.2, n**-0.7) for n in range(1, 9)])


def wood(tone: Tone) -> np.ndarray:
    return _struck(tone, 0.028, [(1, 1, 1), (2.57, 0.4, 0.45), (4.1, 0.15, 0.25)])


def keys(tone: Tone) -> np.ndarray:
    time = _clock(tone.length + 0.08)
    phase = _phase(tone.pitch(time))
    return np.sin(phase + 1.2 * np.exp(-time / 0.25) * np.sin(phase)) * np.exp(-time / 0.8) * _gate(time, 0.004, 0.1)


def bass(tone: Tone) -> np.ndarray:
    time = _clock(tone.length)
    phase = _phase(tone.pitch(time))
    # Small speakers play only the overtones.
    wave = np.sin(phase) + 0.45 * np.sin(2 * phase) + 0.25 * np.sin(3 * phase) * np.exp(-time / 0.15)
    return wave * np.exp(-time / 0.5) * _gate(time, 0.006, 0.05)


def brass(tone: Tone) -> np.ndarray:
    time = _clock(tone.length)
    phase = _phase(tone.pitch(time) * (1 + 0.004 * np.sin(2 * np.pi * 5.5 * time)))
    brightness = 0.45 + 0.33 * np.minimum(time / 0.05, 1)
    return 0.6 * sum(brightness ** (n - 1) * np.sin(n * phase) / n**0.5 for n in range(1, 11)) * _gate(time, 0.015, 0.05)


def whistle(tone: Tone) -> np.ndarray:
    time = _clock(tone.length)
    phase = _phase(tone.pitch(time) * (1 + 0.012 * np.sin(2 * np.pi * 6.5 * time)))
    return (np.sin(phase) + 0.1 * np.sin(2 * phase)) * _gate(time, 0.025, 0.06)


def pop(tone: Tone) -> np.ndarray:
    time = _clock(0.16)
    return np.sin(_phase(tone.pitch(time) * (1 - 0.5 * np.exp(-time / 0.012)))) * np.exp(-time / 0.025) * _gate(time, 0.002, 0.01)


def kick(tone: Tone) -> np.ndarray:
    time = _clock(0.35)
    return np.sin(_phase(tone.pitch(time) * (1 + 2 * np.exp(-time / 0.02)))) * np.exp(-time / 0.06) * _gate(time, 0.001, 0.02)


def whoosh(tone: Tone) -> np.ndarray:
    time = _clock(tone.length)
    return _noise(tone, time) * np.sin(np.pi * time / time[-1]) ** 2


def snap(tone: Tone) -> np.ndarray:
    time = _clock(0.15)
    return _noise(tone, time) * np.exp(-time / 0.022) * _gate(time, 0.001, 0.01)


def shaker(tone: Tone) -> np.ndarray:
    time = _clock(0.12)
    return _noise(tone, time) * np.exp(-time / 0.025) * _gate(time, 0.015, 0.01)


INSTRUMENTS = {
    voice.__name__: voice
    for voice in (sine, bell, marimba, pluck, wood, keys, bass, brass, whistle, pop, kick, whoosh, snap, shaker)
}
