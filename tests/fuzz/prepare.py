#!/usr/bin/env python3
"""Seeds a fuzz target's corpus and writes the shared dictionary.

usage: prepare.py TARGET PACK_DIR CORPUS_DIR DICT_FILE

Seeds: the asset pack's own files of the kind the target reads, the examples of docs/formats.md
in that format, and a few files made here for formats the pack has no file of. The dictionary
holds the names docs/formats.md gives (keys, tags, words in quotes and backticks).
"""
import hashlib
import io
import math
import os
import re
import struct
import sys
import wave
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FORMATS = ROOT / "docs" / "formats.md"
LARGEST_SEED = 1 << 20  # bigger files slow every mutation down
SYSTEM_FONT = Path("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")


def pack_files(pack, *patterns):
    for pattern in patterns:
        yield from sorted(pack.glob("**/" + pattern))


def doc_examples(section_word, language):
    """The fenced examples in `language` under the ## sections whose title holds the word."""
    text = FORMATS.read_text(encoding="utf-8")
    for section in re.split(r"^## ", text, flags=re.M)[1:]:
        title = section.splitlines()[0]
        if section_word.lower() in title.lower():
            for block in re.findall(r"^```" + language + r"\n(.*?)^```", section, re.M | re.S):
                yield block.encode()
            # Examples indented as code, told apart by their first character.
            first = {"json": "{", "xml": "<"}[language]
            for block in re.findall(r"\n\n((?:    .*\n|\n)+)", section):
                lines = [line[4:] for line in block.splitlines()]
                if lines and lines[0].startswith(first):
                    yield ("\n".join(lines).strip() + "\n").encode()


def tone_wav(bits, channels, rate):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(bits // 8)
        w.setframerate(rate)
        frames = bytearray()
        for i in range(200):
            v = math.sin(i * 0.3)
            for _ in range(channels):
                frames += struct.pack("<h", int(v * 12000)) if bits == 16 else bytes([int(128 + v * 100)])
        w.writeframes(bytes(frames))
    return out.getvalue()


def seeds(target, pack):
    """(name, bytes) pairs of the target's seeds."""
    def files(*patterns):
        for path in pack_files(pack, *patterns):
            yield path.name, path.read_bytes()

    def examples(word, language):
        for i, block in enumerate(doc_examples(word, language)):
            yield f"formats-{i}", block

    if target == "fuzz_image":
        yield from files("*.png", "*.jpg")
    elif target in ("fuzz_layout", "fuzz_layout_builder"):
        yield from files("*.csb")
        yield from examples("Layout", "json")
    elif target == "fuzz_atlas":
        yield from files("*.atlas")
    elif target == "fuzz_skeleton_json":
        yield from files("skeleton.json")
        yield from examples("Skeleton", "json")
    elif target == "fuzz_armature":
        yield from files("*.ExportJson")
        yield from examples("armature", "json")
    elif target == "fuzz_particle_plist":
        yield from examples("Particle", "xml")
    elif target == "fuzz_sprite_sheet":
        yield from files("*.plist")
        yield from examples("Sprite sheet", "xml")
    elif target == "fuzz_tour":
        for path in sorted((ROOT / "assets" / "tours").glob("*.tour")):
            yield path.name, path.read_bytes()
    elif target == "fuzz_user_default":
        yield from examples("key-value store", "json")
        yield "typed", b'{"coins": 12, "music_on": false, "rate": 0.25, "name": "7"}'
    elif target == "fuzz_font":
        # The target takes a size and a box from the first three bytes, then the font.
        if SYSTEM_FONT.exists():
            yield "dejavu", bytes([24, 100, 40]) + SYSTEM_FONT.read_bytes()
    elif target == "fuzz_sound":
        yield from files("*.mp3", "*.ogg", "*.wav")
        for bits, channels, rate in ((16, 1, 22050), (8, 2, 44100)):
            yield f"tone-{bits}-{channels}-{rate}.wav", tone_wav(bits, channels, rate)


def dictionary():
    text = FORMATS.read_text(encoding="utf-8")
    words = set(re.findall(r'"([^"\n]{1,40})"', text))
    words |= set(re.findall(r"`([^`\n]{1,40})`", text))
    words |= set(re.findall(r"</?[A-Za-z]+/?>", text))
    words |= {w.strip('"') for w in list(words)}
    escaped = (w.replace("\\", "\\\\").replace('"', '\\"') for w in sorted(words) if w)
    return "".join(f'"{w}"\n' for w in escaped if w.isprintable())


def main():
    target, pack, corpus, dict_file = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3]), Path(sys.argv[4])
    corpus.mkdir(parents=True, exist_ok=True)
    added = 0
    for name, data in seeds(target, pack):
        if len(data) > LARGEST_SEED:
            continue
        # Named by content, as libFuzzer names what it finds: a seed is added once.
        path = corpus / ("seed-" + hashlib.sha1(data).hexdigest())
        if not path.exists():
            path.write_bytes(data)
            added += 1
    # Written aside and renamed: a fuzzer starting meanwhile reads the old file or the new one.
    staged = dict_file.with_name(f"{dict_file.name}.{os.getpid()}")
    staged.write_text(dictionary(), encoding="utf-8")
    os.replace(staged, dict_file)
    print(f"prepare: {target}: {added} new seeds in {corpus}")


if __name__ == "__main__":
    main()
