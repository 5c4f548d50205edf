"""Plays a score into samples, brings it to the common loudness and encodes it."""

import io
import subprocess
import tempfile
import wave
from pathlib import Path

import numpy as np

from .instruments import INSTRUMENTS, RATE
from .score import Score
from .storage import Cache

LOUDNESS = -17  # LUFS of a sound's loudest moment
MOMENT = 0.2  # seconds over which the ear sums up a short sound
CEILING = 0.84  # leaves room for the peaks that MP3 adds
SILENCE = 0.002  # of the peak
ROOM_DECAY = 0.13  # seconds
BITRATE = "96"  # kbit/s


def render_sound(cache: Cache, score: Score, suffix: str) -> bytes:
    """The score as a ".wav" or ".mp3" file."""
    encode = {".wav": _wav, ".mp3": _mp3}[suffix]
    return cache.get((score, suffix), lambda: encode(synthesize(score)))


def synthesize(score: Score) -> np.ndarray:
    samples = _mix(score)
    if score.reverb:
        samples = _reverberate(samples, score.reverb)
    samples = _wrap(samples, round(score.loop * RATE)) if score.loop else _trim(samples)
    gain = 10 ** ((LOUDNESS + score.level - loudness(samples)) / 20)
    return samples * min(gain, CEILING / np.abs(samples).max())


def loudness(samples: np.ndarray) -> float:
    """The loudest moment in LUFS, through a close likeness of the broadcast K-weighting."""
    window = round(MOMENT * RATE)
    size = _fft_size(len(samples) + window)
    squared = np.fft.rfftfreq(size, 1 / RATE) ** 2
    weight = squared / (squared + 38**2) * np.sqrt((1700**4 + 2.5 * squared**2) / (1700**4 + squared**2))
    energy = np.cumsum(np.fft.irfft(np.fft.rfft(samples, size) * weight) ** 2)
    energy = np.concatenate(([0], energy))
    return -0.691 + 10 * np.log10((energy[window:] - energy[:-window]).max() / window)


def _fft_size(length: int) -> int:
    return 1 << length.bit_length()


def _mix(score: Score) -> np.ndarray:
    voices = {voice: INSTRUMENTS[voice[0]](voice[1]) for voice in {(note.instrument, note.tone) for note in score.notes}}
    placed = [(round(note.start * RATE), voices[note.instrument, note.tone], note.gain) for note in score.notes]
    samples = np.zeros(max(start + len(voice) for start, voice, _ in placed))
    for start, voice, gain in placed:
        samples[start : start + len(voice)] += voice * gain
    return samples


def _reverberate(samples: np.ndarray, amount: float) -> np.ndarray:
    time = np.arange(round(ROOM_DECAY * 6 * RATE)) / RATE
    soft_noise = np.convolve(np.random.RandomState(0).standard_normal(len(time)), np.hanning(9), "same")
    response = soft_noise * np.exp(-time / ROOM_DECAY) * np.minimum(time / 0.02, 1)
    response *= 0.5 * amount / np.sqrt(np.sum(response**2))
    response[0] = 1
    length = len(samples) + len(response)
    size = _fft_size(length)
    return np.fft.irfft(np.fft.rfft(samples, size) * np.fft.rfft(response, size))[:length]


def _wrap(samples: np.ndarray, length: int) -> np.ndarray:
    """Lays whatever rings past the loop's end over its start, so the seam cannot be heard."""
    return np.pad(samples, (0, -len(samples) % length)).reshape(-1, length).sum(axis=0)


def _trim(samples: np.ndarray) -> np.ndarray:
    audible = np.flatnonzero(np.abs(samples) > SILENCE * np.abs(samples).max())
    kept = samples[: audible[-1] + 1]
    return kept * np.minimum(np.arange(len(kept))[::-1] / (0.005 * RATE), 1)


def _wav(samples: np.ndarray) -> bytes:
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(np.round(samples * 32767).astype("<i2").tobytes())
    return buffer.getvalue()


def _mp3(samples: np.ndarray) -> bytes:
    # Only into a file does the encoder write the header by which players cut its padding.
    with tempfile.TemporaryDirectory() as folder:
        path = Path(folder, "sound.mp3")
        command = ["lame", "--quiet", "--noreplaygain", "--scale", "1.05", "-b", BITRATE, "-", path]
        subprocess.run(command, input=_wav(samples), check=True)
        return path.read_bytes()
