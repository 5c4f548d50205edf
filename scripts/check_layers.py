"""Checks that every folder of src/ (or of the folder given) is one layer and includes only the folders it uses, and that
only the engine includes libraries."""

import re
import sys
from pathlib import Path

# Outside the engine, a header in angle brackets is the C++ library's, one of the C and POSIX headers, or {fmt}'s,
# with which every layer formats. Any other library is the engine's to wrap.
SYSTEM = re.compile(
    r"[a-z_]+$|(sys|net|arpa|netinet)/\w+\.h$|fmt/"
    r"|(cxxabi|dirent|dlfcn|errno|execinfo|fcntl|fnmatch|ifaddrs|malloc|poll|pwd|signal|spawn|time|unistd)\.h$"
)


def read_modules(src):
    """Maps each folder, from the bottom up, to all that it may include, itself among them, and each program's file at
    the top of src/ to the folder that its program is built on."""
    text = (src / "CMakeLists.txt").read_text()
    modules = {}
    for arguments in re.findall(r"^brisko_module\(([^)]*)\)", text, re.MULTILINE):
        folder, *words = arguments.split()
        modules[folder] = {folder}.union(*(modules[word] for word in words if word in modules))
    built_on = dict(re.findall(r"^target_link_libraries\((\S+) PRIVATE (\S+)\)", text, re.MULTILINE))
    programs = {
        file: built_on[target]
        for target, file in re.findall(r"^add_executable\((\S+) (\S+)\)", text, re.MULTILINE)
        if target in built_on
    }
    return modules, programs


def module_of(path, modules):
    """A header beside several folders, such as framework/norvane.h, counts as part of the lowest of them."""
    inside = (folder for folder in modules if path.startswith(folder + "/"))
    beside = (folder for folder in modules if Path(folder).parent == Path(path).parent != Path("."))
    return next(inside, None) or next(beside, None)


def faults_of(file, src, modules, programs):
    path = file.relative_to(src).as_posix()
    module = module_of(path, modules) or programs.get(path)
    for number, line in enumerate(file.read_text().splitlines(), 1):
        match = re.match(r'\s*#\s*include\s*([<"])([^>"]+)', line)
        if not match:
            continue
        bracket, included = match.groups()
        # The project's own headers are held to the layers whichever way they are written.
        if target := module_of(included, modules):
            if module and target not in modules[module]:
                yield f"src/{path}:{number}: {module} may not include {included}"
        elif bracket == "<" and not SYSTEM.match(included) and not path.startswith("engine/"):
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


def stray_faults(files, src, modules, programs):
    """Every source below src/ belongs to a layer; only the programs' own files stand at the top."""
    for file in files:
        path = file.relative_to(src).as_posix()
        if not module_of(path, modules) and path not in programs:
            yield f"src/{path}: belongs to no layer of src/CMakeLists.txt"


def main():
    src = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    modules, programs = read_modules(src)
    files = sorted([*src.rglob("*.h"), *src.rglob("*.cpp")])
    faults = [fault for file in files for fault in faults_of(file, src, modules, programs)]
    faults += [*folder_faults(modules), *stray_faults(files, src, modules, programs)]
    print("\n".join(faults) or f"The layers hold in {len(files)} files.")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
