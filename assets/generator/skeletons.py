"""Skeletons: from a short description, the skeleton JSON, its text atlas and one atlas page
picture holding every region (each showing its own name).

Animations are written short: bone timelines as lists of [time, ...values] and slot
timelines as [time, value]; they become the JSON's keyed timelines."""

import json
import os

from . import pictures, sheets


def colour_hex(text):
    """'#rrggbb[aa]' or 'rrggbb[aa]' to the skeleton format's 'RRGGBBAA'."""
    r, g, b, a = pictures.parse_colour("#" + str(text).lstrip("#"))
    return "%02X%02X%02X%02X" % (r, g, b, a)


BONE_KEYS = {
    "rotate": lambda k: {"time": k[0], "angle": k[1]},
    "translate": lambda k: {"time": k[0], "x": k[1], "y": k[2]},
    "scale": lambda k: {"time": k[0], "x": k[1], "y": k[2]},
    "shear": lambda k: {"time": k[0], "x": k[1], "y": k[2]},
}


def animation(name, short, bones, slots):
    out = {}
    for bone, timelines in short.get("bones", {}).items():
        if bone not in bones:
            raise ValueError("animation '%s' moves unknown bone '%s'" % (name, bone))
        for kind, keys in timelines.items():
            if kind not in BONE_KEYS:
                raise ValueError("animation '%s': unknown bone timeline '%s'" % (name, kind))
            out.setdefault("bones", {}).setdefault(bone, {})[kind] = [BONE_KEYS[kind](k)
                                                                      for k in keys]
    for slot, timelines in short.get("slots", {}).items():
        if slot not in slots:
            raise ValueError("animation '%s' changes unknown slot '%s'" % (name, slot))
        for kind, keys in timelines.items():
            if kind == "attachment":
                converted = [{"time": k[0], "name": k[1]} for k in keys]
            elif kind == "color":
                converted = [{"time": k[0], "color": colour_hex(k[1])} for k in keys]
            else:
                raise ValueError("animation '%s': unknown slot timeline '%s'" % (name, kind))
            out.setdefault("slots", {}).setdefault(slot, {})[kind] = converted
    return out


def atlas_text(page, size, rects):
    lines = [page, "size: %d,%d" % size, "format: RGBA8888", "filter: Linear,Linear",
             "repeat: none"]
    for name, (x, y, w, h) in sorted(rects.items()):
        lines += [name, "  rotate: false", "  xy: %d, %d" % (x, y), "  size: %d, %d" % (w, h),
                  "  orig: %d, %d" % (w, h), "  offset: 0, 0", "  index: -1"]
    return "\n" + "\n".join(lines) + "\n"


def make_skeleton(out_path, description, output_root):
    bones = description.get("bones")
    if not bones:
        raise ValueError("a skeleton needs bones")
    bone_names = {b.get("name") for b in bones}
    slots = description.get("slots", [])
    slot_names = set()
    for slot in slots:
        if slot.get("bone") not in bone_names:
            raise ValueError("slot '%s' is on unknown bone '%s'" % (slot.get("name"),
                                                                    slot.get("bone")))
        slot_names.add(slot["name"])
    written_slots = []
    for slot in slots:
        slot = dict(slot)
        if "color" in slot:
            slot["color"] = colour_hex(slot["color"])
        written_slots.append(slot)

    entries, skins = [], {}
    for skin_name, skin in description.get("skins", {"default": {}}).items():
        for slot_name, attachments in skin.items():
            if slot_name not in slot_names:
                raise ValueError("skin '%s' names unknown slot '%s'" % (skin_name, slot_name))
            for attachment_name, attachment in attachments.items():
                width, height = pictures.parse_size(attachment.get("size", [64, 64]))
                region = attachment.get("path", attachment_name)
                entries.append((region, width, height,
                                pictures.parse_colour(attachment.get("colour"))))
                written = {k: v for k, v in attachment.items() if k not in ("size", "colour")}
                written.update({"width": width, "height": height})
                skins.setdefault(skin_name, {}).setdefault(slot_name, {})[attachment_name] = written

    animations = {name: animation(name, short, bone_names, slot_names)
                  for name, short in description.get("animations", {}).items()}

    atlas_path = os.path.join(output_root, description["atlas"]) if "atlas" in description \
        else os.path.splitext(out_path)[0] + ".atlas"
    page = os.path.splitext(os.path.basename(atlas_path))[0] + ".png"
    sheet, rects = sheets.pack(entries)
    pictures.save(sheet, os.path.join(os.path.dirname(atlas_path), page))
    os.makedirs(os.path.dirname(atlas_path), exist_ok=True)
    with open(atlas_path, "w", encoding="utf-8") as handle:
        handle.write(atlas_text(page, sheet.size, rects))
    document = {"skeleton": {"spine": "3.6.0", "width": sheet.size[0], "height": sheet.size[1]},
                "bones": bones, "slots": written_slots, "skins": skins,
                "animations": animations}
    with open(out_path, "w", encoding="utf-8") as handle:
        json.dump(document, handle, indent=1)
