"""Sounds: a short tone whose pitch comes from the file's name (.wav written here, .mp3
through lame, .ogg through oggenc when present)."""

import hashlib
import math
import os
import shutil
import struct
import subprocess
import tempfile
import wave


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
