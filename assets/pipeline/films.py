"""Animated SVG to a looping MP4 film that the game's video player shows."""

import subprocess
import tempfile
from pathlib import Path

from .source import SourceError

QUALITY = "30"  # constant rate factor; flat art stays clean at this and the file stays small


def encode_film(frames: list[bytes], fps: int) -> bytes:
    """The PNG frames as H.264 in MP4, made the same byte for byte on every run."""
    with tempfile.TemporaryDirectory() as folder:
        for number, frame in enumerate(frames):
            Path(folder, f"{number:05}.png").write_bytes(frame)
        out = Path(folder, "film.mp4")
        command = ["ffmpeg", "-nostdin", "-loglevel", "error", "-framerate", str(fps), "-i", Path(folder, "%05d.png"),
                   "-vf", "format=yuv420p", "-c:v", "libx264", "-preset", "slow", "-crf", QUALITY, "-tune", "animation",
                   "-threads", "1", "-x264-params", "threads=1", "-map_metadata", "-1", "-fflags", "+bitexact",
                   "-flags:v", "+bitexact", "-movflags", "+faststart", out]
        result = subprocess.run(command, capture_output=True)
        if result.returncode != 0:
            raise SourceError(out, 1, result.stderr.decode(errors="replace").strip())
        return out.read_bytes()
