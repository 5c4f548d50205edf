"""The game's faces, by the names that code, decks and pictures use."""

import io
from pathlib import Path
from xml.sax.saxutils import escape

from .source import Table
from .storage import Cache, digest

DISPLAY_NAME = "Brisko Display"
NAME_RECORDS = (1, 3, 4, 6, 16)  # those that spell the family's name


class Fonts:
    def __init__(self, listing: Path, cache: Cache):
        table = Table.load(listing)
        self.files: dict[str, bytes] = {}
        for name in table.keys():
            path = Path(table.required(name, str))
            if not path.is_file():
                raise table.error(name, f"{path} is not installed; see packages.txt")
            self.files[name] = path.read_bytes()
        display = self.files["display"]
        self.files["display"] = cache.get((display,), lambda: _retouch_display(display))
        self.checksum = digest(list(self.files), *self.files.values())

    def write_fontconfig(self, folder: Path) -> Path:
        """Writes a configuration that knows only these faces, so that no machine's other fonts get into a picture."""
        rules = []
        for name, data in self.files.items():
            path = folder / f"{name}.ttf"
            path.write_bytes(data)
            rules.append(
                f'<match target="scan"><test name="file"><string>{escape(str(path))}</string></test>'
                f'<edit name="family" mode="assign_replace"><string>{name}</string></edit></match>'
            )
        place = escape(str(folder))
        config = folder / "fonts.conf"
        config.write_text(
            f"<fontconfig><dir>{place}</dir><cachedir>{place}/cache</cachedir>{''.join(rules)}</fontconfig>", encoding="utf-8"
        )
        return config


def _retouch_display(font_file: bytes) -> bytes:
    """Hangs ¡ and ¿ from the x-height and empties the dotted zero: across a room, ¡ reads as i and that 0 as 8."""
    # Imported here because it is slow to load and a warm build never gets this far.
    from fontTools.pens.recordingPen import RecordingPen
    from fontTools.pens.t2CharStringPen import T2CharStringPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont

    font = TTFont(io.BytesIO(font_file), recalcTimestamp=False)
    glyphs = font.getGlyphSet()
    outlines = font["CFF "].cff.topDictIndex[0]

    def contours(name: str) -> list[RecordingPen]:
        whole = RecordingPen()
        glyphs[name].draw(whole)
        parts = []
        for step in whole.value:
            if step[0] == "moveTo":
                parts.append(RecordingPen())
            parts[-1].value.append(step)
        return parts

    def top(*parts: RecordingPen) -> float:
        return max(y for part in parts for _, points in part.value for _, y in points)

    def redraw(name: str, parts: list[RecordingPen], rise: float) -> None:
        pen = T2CharStringPen(glyphs[name].width - outlines.Private.nominalWidthX, glyphs)
        for part in parts:
            part.replay(TransformPen(pen, (1, 0, 0, 1, 0, rise)))
        outlines.CharStrings[name] = pen.getCharString(outlines.Private, outlines.GlobalSubrs)

    for mark in ("exclamdown", "questiondown"):
        redraw(mark, contours(mark), rise=top(*contours("x")) - top(*contours(mark)))
    _dot, *ring = sorted(contours("zero"), key=top)
    redraw("zero", ring, rise=0)

    # The Open Font License lets a changed face keep its notices but not a reserved name.
    postscript_name = DISPLAY_NAME.replace(" ", "")
    for record in font["name"].names:
        if record.nameID in NAME_RECORDS:
            record.string = postscript_name if record.nameID == 6 else DISPLAY_NAME
    font["CFF "].cff.fontNames = [postscript_name]
    outlines.FullName = outlines.FamilyName = DISPLAY_NAME
    buffer = io.BytesIO()
    font.save(buffer)
    return buffer.getvalue()
