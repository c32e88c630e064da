#!/usr/bin/env python3
"""Writes the placeholder asset pack.

Sources, all under assets/:
  pack/        hand-written files copied as they are (layouts, sprite sheets, armatures,
               skeletons, particles, tool tables, ...), keeping their relative paths.
  manifest/*.txt  one asset a line:
                   picture PATH WxH [#rrggbb]      a picture that shows its own name and size
                   mask PATH WxH                    an opaque white ellipse on transparency
                                                    (stencils of clipping nodes)
                   brush PATH WxH [#rrggbb] [hardness]  a soft-alpha dot (painting brushes):
                                                    full alpha within hardness (0..1, default
                                                    0.5) of the radius, fading to 0 at the edge
                   clear PATH WxH                   a fully transparent picture
                   sound PATH [seconds]             a short tone (.mp3 through lame, .wav, .ogg)
               PATH may hold a numbered family: "content/launcher/{1..49}.png".
               Blank lines and lines starting with '#' are skipped.
  describe/**/*.json  one asset a file: a JSON object with "kind" and "path" (the file to
               write, relative to the pack) and the kind's own fields (docs/formats.md,
               "The asset generator"): armature, skeleton, table, particle, regions, and the
               manifest's kinds (picture, mask, brush, clear, sound).
Last, one scan of every reference in the layouts, tool tables, armatures, atlases and property
lists: a missing picture is made (at the size of the node, atlas page or sheet that shows it);
a missing file of any other kind is reported and the generator fails.

Usage: generate.py SOURCE_DIR OUTPUT_DIR
"""

import json
import os
import re
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True  # the build must not write into the source tree
from generator import armatures, particles, pictures, references, skeletons, sounds, tables

FAMILY = re.compile(r"\{(\d+)\.\.(\d+)\}")


def expand(path):
    match = FAMILY.search(path)
    if not match:
        return [path]
    first, last = int(match.group(1)), int(match.group(2))
    return [p for n in range(first, last + 1)
            for p in expand(path[:match.start()] + str(n) + path[match.end():])]


def read_manifests(source):
    entries = []
    folder = os.path.join(source, "manifest")
    if not os.path.isdir(folder):
        return entries
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        with open(os.path.join(folder, name), encoding="utf-8") as handle:
            for number, line in enumerate(handle, 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                fields = line.split("\t") if "\t" in line else line.split()
                entries.append((name, number, fields))
    return entries


def manifest_description(fields):
    """A manifest line as the description of its kind."""
    kind = fields[0]
    if kind in ("picture", "mask", "brush", "clear"):
        description = {"kind": kind, "path": fields[1], "size": fields[2]}
        extra = fields[3:]
        if extra and extra[0].startswith("#"):
            description["colour"] = extra.pop(0)
        if kind == "brush" and extra:
            description["hardness"] = float(extra.pop(0))
        return description
    if kind == "sound":
        return {"kind": kind, "path": fields[1], "seconds": float(fields[2]) if len(fields) > 2
                else 0.3}
    raise ValueError("unknown kind '%s'" % kind)


def read_descriptions(source):
    """(file, description) for every describe/**/*.json, in path order; a file that cannot
    be read gives its error in place of the description."""
    folder = os.path.join(source, "describe")
    found = []
    for root, _dirs, files in os.walk(folder):
        for name in files:
            if name.endswith(".json"):
                found.append(os.path.join(root, name))
    for path in sorted(found):
        try:
            with open(path, encoding="utf-8") as handle:
                description = json.load(handle)
        except (OSError, ValueError) as error:
            description = error  # reported with the file's name, the others still run
        yield os.path.relpath(path, source), description


def picture_size(description):
    return pictures.parse_size(description.get("size", [64, 64]))


# kind -> writer(output file, its path in the pack, description, pack root)
KINDS = {
    "picture": lambda out, rel, d, root: pictures.make_picture(
        out, rel, *picture_size(d), pictures.parse_colour(d.get("colour"))),
    "mask": lambda out, rel, d, root: pictures.make_mask(out, *picture_size(d)),
    "brush": lambda out, rel, d, root: pictures.make_brush(
        out, *picture_size(d), pictures.parse_colour(d.get("colour")), float(d.get("hardness", 0.5))),
    "clear": lambda out, rel, d, root: pictures.make_clear(out, *picture_size(d)),
    "regions": lambda out, rel, d, root: pictures.make_regions(out, d),
    "sound": lambda out, rel, d, root: sounds.make_sound(out, rel, float(d.get("seconds", 0.3))),
    "table": lambda out, rel, d, root: tables.make_table(out, d),
    "armature": lambda out, rel, d, root: armatures.make_armature(out, d),
    "skeleton": lambda out, rel, d, root: skeletons.make_skeleton(out, d, root),
    "particle": lambda out, rel, d, root: particles.make_particle(out, d, root),
}


def make(description, output):
    """Writes one described asset (every member of a numbered family); returns the paths."""
    if not isinstance(description, dict):
        raise ValueError("a description must be a JSON object")
    kind, path = description.get("kind"), description.get("path")
    if kind not in KINDS:
        raise ValueError("unknown kind '%s'" % kind)
    if not isinstance(path, str) or not path or path.startswith("/") or ".." in path.split("/"):
        raise ValueError("'path' must be a file inside the pack")
    made = []
    for rel in expand(path):
        out = os.path.join(output, rel)
        os.makedirs(os.path.dirname(out), exist_ok=True)
        KINDS[kind](out, rel, description, output)
        made.append(rel)
    return made


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    source, output = sys.argv[1], sys.argv[2]
    os.makedirs(output, exist_ok=True)

    copied = 0
    pack = os.path.join(source, "pack")
    for root, _dirs, files in os.walk(pack):
        for name in files:
            src = os.path.join(root, name)
            rel = os.path.relpath(src, pack)
            dst = os.path.join(output, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)
            copied += 1

    made = set()
    failures = 0
    errors = (ValueError, KeyError, IndexError, TypeError, OSError, subprocess.CalledProcessError)
    for manifest, number, fields in read_manifests(source):
        try:
            made.update(make(manifest_description(fields), output))
        except errors as error:
            print("assets: %s line %d: %s" % (manifest, number, error), file=sys.stderr)
            failures += 1
    for name, description in read_descriptions(source):
        try:
            if isinstance(description, Exception):
                raise description
            made.update(make(description, output))
        except errors as error:
            print("assets: %s: %s" % (name, error), file=sys.stderr)
            failures += 1

    pictures_made, problems = references.scan(output)
    made.update(pictures_made)
    for problem in problems:
        print("assets: %s" % problem, file=sys.stderr)
    failures += len(problems)

    print("assets: %d files copied, %d made, into %s" % (copied, len(made), output))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
