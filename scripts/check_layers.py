"""Checks that every folder of src/ is one layer and includes only the folders it uses, and that only the engine includes
libraries."""

import re
import sys
from pathlib import Path

SRC = Path(__file__).resolve().parent.parent / "src"
ENGINE_ONLY = re.compile(
    r"SDL|GLES|EGL|curl/|lib(av|sw|exif|v4l)|ft2build|freetype/|hb[.-]|openssl/|plist/|zip\.h|png\.h|turbojpeg"
    r"|mosquitto|unicode/|linux/"
)


def read_modules():
    """Maps each folder, from the bottom up, to all that it may include, itself among them."""
    modules = {}
    for arguments in re.findall(r"^brisko_module\(([^)]*)\)", (SRC / "CMakeLists.txt").read_text(), re.MULTILINE):
        folder, *words = arguments.split()
        modules[folder] = {folder}.union(*(modules[word] for word in words if word in modules))
    return modules


def module_of(path, modules):
    """A header beside several folders, such as framework/norvane.h, counts as part of the lowest of them."""
    inside = (folder for folder in modules if path.startswith(folder + "/"))
    beside = (folder for folder in modules if Path(folder).parent == Path(path).parent != Path("."))
    return next(inside, None) or next(beside, None)


def faults_of(file, modules):
    path = file.relative_to(SRC).as_posix()
    module = module_of(path, modules)
    for number, line in enumerate(file.read_text().splitlines(), 1):
        match = re.match(r'\s*#\s*include\s*([<"])([^>"]+)', line)
        if not match:
            continue
        bracket, included = match.groups()
        if bracket == '"' and module and module_of(included, modules) not in modules[module]:
            yield f"src/{path}:{number}: {module} may not include {included}"
        if bracket == "<" and ENGINE_ONLY.match(included) and not path.startswith("engine/"):
            yield f"src/{path}:{number}: only the engine may include <{included}>"


def folder_faults(modules):
    """A folder that holds several layers, as engine/ does, holds them one after another: no other layer stands
    between two of them, so the folder reads as one room."""
    order = list(modules)
    for parent in sorted({Path(folder).parent for folder in order} - {Path(".")}):
        places = [place for place, folder in enumerate(order) if Path(folder).parent == parent]
        between = [folder for folder in order[places[0] : places[-1] + 1] if Path(folder).parent != parent]
        if between:
            yield f"src/{parent.as_posix()}: its layers stand apart, with {', '.join(between)} between them"


def stray_faults(files, modules):
    """Every source below src/ belongs to a layer; only the programs' own files stand at the top."""
    for file in files:
        path = file.relative_to(SRC).as_posix()
        if "/" in path and not module_of(path, modules):
            yield f"src/{path}: belongs to no layer of src/CMakeLists.txt"


def main():
    modules = read_modules()
    files = sorted([*SRC.rglob("*.h"), *SRC.rglob("*.cpp")])
    faults = [fault for file in files for fault in faults_of(file, modules)]
    faults += [*folder_faults(modules), *stray_faults(files, modules)]
    print("\n".join(faults) or f"The layers hold in {len(files)} files.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
