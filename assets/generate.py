#!/usr/bin/env python3
"""Writes the placeholder asset pack.

Sources, all under assets/:
  pack/        hand-written files copied as they are (layouts, sprite sheets, armatures,
               skeletons, particles, tool tables, ...), keeping their relative paths.
  manifest/*.txt  one asset a line:
                   picture PATH WxH [#rrggbb]      a picture that shows its own name and size
                   mask PATH WxH                    an opaque white ellipse on transparency
                                                    (stencils of clipping nodes)
                   sound PATH [seconds]             a short tone (.mp3 through lame, .wav, .ogg)
               PATH may hold a numbered family: "content/launcher/{1..49}.png".
               Blank lines and lines starting with '#' are skipped.
Pictures that layouts (.csb) name but no manifest lists are made too, at the size of the
node that shows them, so a layout never points at a missing picture.

Usage: generate.py SOURCE_DIR OUTPUT_DIR
"""

import hashlib
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

from PIL import Image, ImageDraw, ImageFont

FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FAMILY = re.compile(r"\{(\d+)\.\.(\d+)\}")


def expand(path):
    match = FAMILY.search(path)
    if not match:
        return [path]
    first, last = int(match.group(1)), int(match.group(2))
    return [p for n in range(first, last + 1)
            for p in expand(path[:match.start()] + str(n) + path[match.end():])]


def colour_for(name):
    digest = hashlib.md5(name.encode("utf-8")).digest()
    # Light, readable pastel backgrounds so black text stays legible.
    return tuple(140 + b % 100 for b in digest[:3])


def make_picture(out_path, rel_path, width, height, colour=None):
    width, height = max(1, int(width)), max(1, int(height))
    colour = colour or colour_for(rel_path)
    image = Image.new("RGBA", (width, height), colour + (255,))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, width - 1, height - 1], outline=(40, 40, 40, 255),
                   width=max(1, min(width, height) // 40))
    folder, base = os.path.split(rel_path)
    lines = [line for line in (folder + "/" if folder else "", base, "%dx%d" % (width, height))
             if line]
    longest = max(len(line) for line in lines)
    size = max(6, min(28, int(width * 1.6 / max(8, longest)), height // (len(lines) + 1)))
    try:
        font = ImageFont.truetype(FONT_PATH, size)
    except OSError:
        font = ImageFont.load_default()
    draw.multiline_text((width / 2, height / 2), "\n".join(lines), fill=(0, 0, 0, 255),
                        font=font, anchor="mm", align="center")
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    if out_path.lower().endswith((".jpg", ".jpeg")):
        image.convert("RGB").save(out_path, "JPEG", quality=85)
    else:
        image.save(out_path, "PNG")


def make_mask(out_path, width, height):
    image = Image.new("RGBA", (max(1, width), max(1, height)), (0, 0, 0, 0))
    ImageDraw.Draw(image).ellipse([0, 0, width - 1, height - 1], fill=(255, 255, 255, 255))
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    image.save(out_path, "PNG")


def write_tone_wav(path, seconds, frequency):
    rate = 22050
    frames = int(rate * seconds)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        data = bytearray()
        for i in range(frames):
            envelope = min(1.0, i / 200.0, (frames - i) / 200.0)
            value = int(9000 * envelope * math.sin(2 * math.pi * frequency * i / rate))
            data += struct.pack("<h", value)
        out.writeframes(bytes(data))


def make_sound(out_path, rel_path, seconds):
    frequency = 330 + int(hashlib.md5(rel_path.encode("utf-8")).hexdigest()[:4], 16) % 550
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    lower = out_path.lower()
    if lower.endswith(".wav"):
        write_tone_wav(out_path, seconds, frequency)
        return
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "tone.wav")
        write_tone_wav(wav, seconds, frequency)
        if lower.endswith(".mp3"):
            subprocess.run(["lame", "--quiet", "-b", "64", wav, out_path], check=True)
        elif lower.endswith(".ogg") and shutil.which("oggenc"):
            subprocess.run(["oggenc", "-Q", "-o", out_path, wav], check=True)
        else:
            shutil.copyfile(wav, out_path)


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


def layout_pictures(node, sizes):
    """Collects (picture, size) pairs named by a layout's node tree and its timeline."""
    if not isinstance(node, dict):
        return
    size = node.get("size") or [64, 64]
    images = node.get("images")
    if isinstance(images, dict):
        for value in images.values():
            if isinstance(value, str) and value:
                sizes.setdefault(value, size)
    for child in node.get("children", []) or []:
        layout_pictures(child, sizes)


def timeline_pictures(timeline, sizes):
    if not isinstance(timeline, dict):
        return
    for track in timeline.get("tracks", []) or []:
        if not isinstance(track, dict) or track.get("property") != "image":
            continue
        for frame in track.get("frames", []) or []:
            if isinstance(frame, dict) and isinstance(frame.get("value"), str):
                sizes.setdefault(frame["value"], [64, 64])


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
    for manifest, number, fields in read_manifests(source):
        kind = fields[0]
        try:
            if kind == "picture":
                width, height = (int(v) for v in fields[2].lower().split("x"))
                colour = None
                if len(fields) > 3 and fields[3].startswith("#"):
                    colour = tuple(int(fields[3][i:i + 2], 16) for i in (1, 3, 5))
                for rel in expand(fields[1]):
                    make_picture(os.path.join(output, rel), rel, width, height, colour)
                    made.add(rel)
            elif kind == "mask":
                width, height = (int(v) for v in fields[2].lower().split("x"))
                for rel in expand(fields[1]):
                    make_mask(os.path.join(output, rel), width, height)
                    made.add(rel)
            elif kind == "sound":
                seconds = float(fields[2]) if len(fields) > 2 else 0.3
                for rel in expand(fields[1]):
                    make_sound(os.path.join(output, rel), rel, seconds)
                    made.add(rel)
            else:
                raise ValueError("unknown kind '%s'" % kind)
        except (ValueError, IndexError, OSError, subprocess.CalledProcessError) as error:
            print("assets: %s line %d: %s" % (manifest, number, error), file=sys.stderr)
            failures += 1

    # Pictures the layouts name, at the size of the node that shows them.
    wanted = {}
    for root, _dirs, files in os.walk(output):
        for name in files:
            if not name.endswith(".csb"):
                continue
            path = os.path.join(root, name)
            try:
                with open(path, encoding="utf-8") as handle:
                    document = json.load(handle)
            except (OSError, ValueError) as error:
                print("assets: %s: %s" % (os.path.relpath(path, output), error), file=sys.stderr)
                failures += 1
                continue
            if isinstance(document, dict):
                layout_pictures(document.get("root"), wanted)
                timeline_pictures(document.get("timeline"), wanted)
    for rel, size in sorted(wanted.items()):
        candidates = [rel] + [os.path.join(p, rel) for p in ("content", "studio", "animation")]
        if any(os.path.exists(os.path.join(output, c)) for c in candidates):
            continue
        make_picture(os.path.join(output, rel), rel, size[0], size[1])
        made.add(rel)

    print("assets: %d files copied, %d made, into %s" % (copied, len(made), output))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
