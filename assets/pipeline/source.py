"""Reading source files so that every complaint can name a file and a line."""

import json
import re
import tomllib
from collections.abc import Iterator
from pathlib import Path


class SourceError(Exception):
    """A mistake in a source, worded like a compiler's so that editors can jump to it."""

    def __init__(self, path: Path, line: int, message: str):
        super().__init__(f"{path}:{line}: {message}")


def read_text(path: Path) -> str:
    try:
        return path.read_text(encoding="utf-8-sig")
    except FileNotFoundError:
        raise SourceError(path, 1, "this file is missing") from None
    except UnicodeDecodeError as error:
        raise SourceError(path, error.object.count(b"\n", 0, error.start) + 1, "not UTF-8 text") from None


class JsonSource:
    """A JSON file read whole, whose complaints point at the line where the value they name is written."""

    def __init__(self, path: Path):
        self.path = path
        self.text = read_text(path)
        try:
            self.value = json.loads(self.text)
        except json.JSONDecodeError as error:
            raise SourceError(path, error.lineno, error.msg) from None

    def complain(self, value: str, problem: str) -> SourceError:
        quoted = json.dumps(value, ensure_ascii=False)
        return SourceError(self.path, line_at(self.text, max(self.text.find(quoted), 0)), f"{quoted} {problem}")


def content_lines(path: Path) -> Iterator[tuple[int, str]]:
    """Yields the number and text of each line that is neither blank nor a comment."""
    for number, line in enumerate(read_text(path).splitlines(), start=1):
        if (text := line.strip()) and not text.startswith("#"):
            yield number, text


def line_at(text: str, offset: int) -> int:
    return text.count("\n", 0, offset) + 1


class Table:
    """A table of a TOML file that hands out checked values and notices the keys nobody asked for."""

    def __init__(self, path: Path, text: str, values: dict, offset: int = 0):
        self._path = path
        self._text = text
        self._values = values
        self._offset = offset
        self._asked: set[str] = set()
        self._children: list[Table] = []

    @staticmethod
    def load(path: Path) -> "Table":
        text = read_text(path)
        try:
            return Table(path, text, tomllib.loads(text))
        except tomllib.TOMLDecodeError as error:
            line = re.search(r"at line (\d+)", str(error))
            raise SourceError(path, int(line[1]) if line else line_at(text, len(text)), str(error)) from None

    def keys(self) -> list[str]:
        return list(self._values)

    def optional(self, key: str, kind: type):
        self._asked.add(key)
        value = self._values.get(key)
        if value is not None and type(value) is not kind:
            raise self.error(key, f"'{key}' must be of type {kind.__name__}")
        return value

    def required(self, key: str, kind: type):
        value = self.optional(key, kind)
        if value is None:
            raise self.error(key, f"'{key}' is missing")
        return value

    def table(self, key: str) -> "Table":
        """The table under `key`; an absent one reads as empty."""
        child = Table(self._path, self._text, self.optional(key, dict) or {}, self._find(key))
        self._children.append(child)
        return child

    def reject_unknown_keys(self) -> None:
        for key in self._values:
            if key not in self._asked:
                raise self.error(key, f"unknown key '{key}'")
        for child in self._children:
            child.reject_unknown_keys()

    def error(self, key: str, message: str) -> SourceError:
        return SourceError(self._path, line_at(self._text, self._find(key)), message)

    def _find(self, key: str) -> int:
        match = re.compile(rf"^[ \t]*\[?{re.escape(key)}[ \t]*[=\]]", re.MULTILINE).search(self._text, self._offset)
        return match.start() if match and key in self._values else self._offset
