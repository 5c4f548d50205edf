"""The game's faces, by the names that code, decks and pictures use."""

from pathlib import Path
from xml.sax.saxutils import escape

from .source import Table
from .storage import digest


class Fonts:
    def __init__(self, listing: Path):
        table = Table.load(listing)
        self.files: dict[str, bytes] = {}
        for name in table.keys():
            path = Path(table.required(name, str))
            if not path.is_file():
                raise table.error(name, f"{path} is not installed; see packages.txt")
            self.files[name] = path.read_bytes()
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
