#!/usr/bin/python3
"""Turns the sources in this folder into the game's packaged assets. See docs/content.md."""

import argparse
import os
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from pipeline.package import DEFAULT_HOST, build
from pipeline.source import SourceError


def main() -> int:
    user_cache = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache")
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", type=Path, required=True, metavar="DIR", help="folder to fill")
    parser.add_argument("--host", default=DEFAULT_HOST, metavar="URL", help="address at which DIR/content is served")
    parser.add_argument("--variant", metavar="NAME", help="serve each NAME.json in place of the config.json beside it")
    parser.add_argument("--cache", type=Path, default=user_cache / "brisko-assets", metavar="DIR")
    options = parser.parse_args()
    try:
        build(Path(__file__).resolve().parent, options.out, options.cache, options.host, options.variant)
    except (SourceError, OSError) as error:
        print(error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
