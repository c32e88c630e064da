"""Pictures: labelled placeholders, masks, soft-alpha brushes, fully transparent pictures and
flat-colour region keys."""

import hashlib
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


def parse_colour(text, default=None):
    """'#rrggbb' or '#rrggbbaa' to a 4-tuple; None gives the default."""
    if text is None:
        return default
    value = str(text).lstrip("#")
    if len(value) not in (6, 8) or any(c not in "0123456789abcdefABCDEF" for c in value):
        raise ValueError("bad colour '%s' (want #rrggbb or #rrggbbaa)" % text)
    channels = [int(value[i:i + 2], 16) for i in range(0, len(value), 2)]
    return tuple(channels + [255] * (4 - len(channels)))


def parse_size(text):
    """'WxH' or [w, h] to two positive ints."""
    if isinstance(text, (list, tuple)):
        width, height = (int(v) for v in text)
    else:
        width, height = (int(v) for v in str(text).lower().split("x"))
    if width <= 0 or height <= 0:
        raise ValueError("bad size %s" % (text,))
    return width, height


def colour_for(name):
    digest = hashlib.md5(name.encode("utf-8")).digest()
    # Light, readable pastel backgrounds so black text stays legible.
    return tuple(140 + b % 100 for b in digest[:3])


def save(image, out_path):
    os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
    if out_path.lower().endswith((".jpg", ".jpeg")):
        image.convert("RGB").save(out_path, "JPEG", quality=85)
    else:
        image.save(out_path, "PNG")


def labelled(name, width, height, colour=None):
    """A picture that shows its own name and size on a flat colour with a dark frame."""
    width, height = max(1, int(width)), max(1, int(height))
    colour = tuple(colour[:3]) if colour else colour_for(name)
    image = Image.new("RGBA", (width, height), colour + (255,))
    draw = ImageDraw.Draw(image)
    draw.rectangle([0, 0, width - 1, height - 1], outline=(40, 40, 40, 255),
                   width=max(1, min(width, height) // 40))
    folder, base = os.path.split(name)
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
    return image


def make_picture(out_path, rel_path, width, height, colour=None):
    save(labelled(rel_path, width, height, colour), out_path)


def make_mask(out_path, width, height):
    image = Image.new("RGBA", (max(1, width), max(1, height)), (0, 0, 0, 0))
    ImageDraw.Draw(image).ellipse([0, 0, width - 1, height - 1], fill=(255, 255, 255, 255))
    save(image, out_path)


def soft_dot(width, height, colour=(255, 255, 255, 255), hardness=0.5):
    """An ellipse filling the picture: full alpha inside `hardness` of the radius, then a
    smooth (cosine) fall to alpha 0 at the edge; the colour is the same everywhere."""
    if not 0.0 <= hardness <= 1.0:
        raise ValueError("brush hardness %s is not within 0..1" % hardness)
    image = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    pixels = image.load()
    cx, cy = width / 2.0, height / 2.0
    for y in range(height):
        for x in range(width):
            dx, dy = (x + 0.5 - cx) / cx, (y + 0.5 - cy) / cy
            r = math.sqrt(dx * dx + dy * dy)
            if r <= hardness:
                alpha = 1.0
            elif r >= 1.0:
                alpha = 0.0
            else:
                alpha = 0.5 + 0.5 * math.cos(math.pi * (r - hardness) / (1.0 - hardness))
            pixels[x, y] = colour[:3] + (int(round(colour[3] * alpha)),)
    return image


def make_brush(out_path, width, height, colour=None, hardness=0.5):
    save(soft_dot(width, height, colour or (255, 255, 255, 255), hardness), out_path)


def make_clear(out_path, width, height):
    save(Image.new("RGBA", (width, height), (0, 0, 0, 0)), out_path)


def make_regions(out_path, description):
    """A region key: flat, unblended colours (no anti-aliasing) so a colour picked anywhere in
    a region is exactly the region's colour."""
    width, height = parse_size(description["size"])
    background = parse_colour(description.get("background"), (0, 0, 0, 0))
    image = Image.new("RGBA", (width, height), background)
    draw = ImageDraw.Draw(image)
    for number, region in enumerate(description.get("regions", []), 1):
        shape = region.get("shape", "rect")
        x, y, w, h = (int(v) for v in region["box"])
        if w <= 0 or h <= 0:
            raise ValueError("region %d: empty box" % number)
        box = [x, y, x + w - 1, y + h - 1]
        fill = parse_colour(region.get("colour"))
        if fill is None:
            raise ValueError("region %d has no colour" % number)
        if shape == "rect":
            draw.rectangle(box, fill=fill)
        elif shape == "ellipse":
            draw.ellipse(box, fill=fill)
        else:
            raise ValueError("region %d: unknown shape '%s'" % (number, shape))
    save(image, out_path)
