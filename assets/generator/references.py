"""One scan of every file reference in the pack: layouts (.csb), tool tables (.csv), armatures
(.ExportJson and their sheets), skeleton atlases and property lists (sprite sheets and
particles). A missing picture is made (a labelled placeholder, or a soft dot for particles);
a missing file of any other kind is reported, and the generator then fails."""

import json
import os
import re

from . import pictures, tables

# The folders the game searches, in order, after a name's own folder; then the pack's root.
SEARCH_PATHS = ("content", "studio", "animation", "sounds")
PICTURE = (".png", ".jpg", ".jpeg")
FILE_SUFFIXES = PICTURE + (".mp3", ".wav", ".ogg", ".csb", ".plist", ".json", ".atlas",
                           ".ExportJson", ".csv", ".ttf")
PLIST_STRING = re.compile(r"<key>(textureFileName|realTextureFileName)</key>\s*"
                          r"<string>([^<]*)</string>")
PLIST_SIZE = re.compile(r"<key>size</key>\s*<string>\{(\d+),(\d+)\}</string>")


class Reference:
    def __init__(self, owner, name, beside=False, size=(64, 64), particle=False):
        self.owner, self.name, self.beside = owner, name, beside
        self.size, self.particle = size, particle


def found(output, ref):
    owner_folder = os.path.dirname(os.path.join(output, ref.owner))
    candidates = [os.path.join(owner_folder, ref.name)] if ref.beside else []
    candidates += [os.path.join(output, p, ref.name) for p in SEARCH_PATHS]
    candidates.append(os.path.join(output, ref.name))
    return any(os.path.isfile(c) for c in candidates)


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for item in value.values():
            yield from strings_in(item)
    elif isinstance(value, list):
        for item in value:
            yield from strings_in(item)


def layout_sizes(node, sizes):
    """The size of the node showing each picture, so a made picture fits its place."""
    if not isinstance(node, dict):
        return
    images = node.get("images")
    if isinstance(images, dict):
        for value in images.values():
            if isinstance(value, str) and value:
                sizes.setdefault(value, tuple(node.get("size") or (64, 64)))
    for child in node.get("children", []) or []:
        layout_sizes(child, sizes)


def names_file(text):
    return text.endswith(FILE_SUFFIXES)


def layout_refs(rel, path):
    with open(path, encoding="utf-8") as handle:
        document = json.load(handle)
    sizes = {}
    if isinstance(document, dict):
        layout_sizes(document.get("root"), sizes)
    for text in sorted(set(strings_in(document))):
        if names_file(text):
            yield Reference(rel, text, size=sizes.get(text, (64, 64)))


def table_refs(rel, path):
    for cell in sorted(set(tables.cells(path))):
        if names_file(cell):
            yield Reference(rel, cell, size=(100, 100))


def armature_refs(rel, path):
    with open(path, encoding="utf-8") as handle:
        document = json.load(handle)
    for name in document.get("config_file_path", []) if isinstance(document, dict) else []:
        yield Reference(rel, name, beside=True)


def atlas_refs(rel, path):
    with open(path, encoding="utf-8") as handle:
        lines = [line.strip() for line in handle.read().splitlines()]
    expect_page = True
    for number, line in enumerate(lines):
        if not line:
            expect_page = True
            continue
        if expect_page and ":" not in line:
            size = (64, 64)
            for follow in lines[number + 1:]:
                if follow.startswith("size:"):
                    w, h = (int(v) for v in follow[5:].split(","))
                    size = (w, h) if w > 0 and h > 0 else size
                    break
                if ":" not in follow:
                    break
            yield Reference(rel, line, beside=True, size=size)
        expect_page = False


def plist_refs(rel, path):
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    particle = "<key>maxParticles</key>" in text
    size = PLIST_SIZE.search(text)
    size = (int(size.group(1)), int(size.group(2))) if size else (256, 256)
    for match in PLIST_STRING.finditer(text):
        if match.group(2):
            yield Reference(rel, match.group(2), beside=True, size=size, particle=particle)


SCANNERS = {".csb": layout_refs, ".csv": table_refs, ".ExportJson": armature_refs,
            ".atlas": atlas_refs, ".plist": plist_refs}


def scan(output):
    """Makes the missing pictures; returns (made picture paths, problem lines)."""
    made, problems = [], []
    for root, _dirs, files in os.walk(output):
        for name in sorted(files):
            scanner = SCANNERS.get(os.path.splitext(name)[1])
            if not scanner:
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, output)
            try:
                refs = list(scanner(rel, path))
            except (OSError, ValueError, UnicodeDecodeError) as error:
                problems.append("%s: cannot be read (%s)" % (rel, error))
                continue
            for ref in refs:
                if found(output, ref):
                    continue
                if not ref.name.lower().endswith(PICTURE):
                    problems.append("%s names %s, which is not in the pack" % (rel, ref.name))
                    continue
                folder = os.path.dirname(path) if ref.beside else output
                target = os.path.join(folder, ref.name)
                if ref.particle:
                    pictures.make_brush(target, 32, 32, None, 0.3)
                else:
                    pictures.make_picture(target, ref.name, ref.size[0], ref.size[1])
                made.append(os.path.relpath(target, output))
    return made, problems
