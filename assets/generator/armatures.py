"""Bone armatures: from a short description, the .ExportJson, its sprite-sheet property list
and the sheet picture, all in the .ExportJson's folder (NAME0.plist, NAME0.png)."""

import json
import math
import os
from xml.sax.saxutils import escape

from . import pictures, sheets


def sheet_plist(picture_name, rects, size):
    frames = []
    for name, (x, y, w, h) in sorted(rects.items()):
        frames.append(
            "    <key>%s</key><dict>\n"
            "      <key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
            "      <key>offset</key><string>{0,0}</string>\n"
            "      <key>rotated</key><false/>\n"
            "      <key>sourceSize</key><string>{%d,%d}</string>\n"
            "    </dict>\n" % (escape(name), x, y, w, h, w, h))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
            "  <key>frames</key><dict>\n%s  </dict>\n"
            "  <key>metadata</key><dict>\n"
            "    <key>format</key><integer>2</integer>\n"
            "    <key>size</key><string>{%d,%d}</string>\n"
            "    <key>textureFileName</key><string>%s</string>\n"
            "  </dict>\n</dict>\n</plist>\n" % ("".join(frames), size[0], size[1],
                                                  escape(picture_name)))


def transform(entry):
    """x, y, rotation (degrees, counter-clockwise) and scale of an entry as file fields."""
    scale = entry.get("scale", 1)
    sx, sy = (scale, scale) if not isinstance(scale, (list, tuple)) else scale
    angle = math.radians(float(entry.get("rotation", 0)))
    return {"x": float(entry.get("x", 0)), "y": float(entry.get("y", 0)),
            "cX": float(sx), "cY": float(sy), "kX": angle, "kY": angle}


def make_armature(out_path, description):
    name = description.get("name") or os.path.splitext(os.path.basename(out_path))[0]
    stem = os.path.splitext(os.path.basename(out_path))[0]
    bones = description.get("bones")
    if not bones:
        raise ValueError("an armature needs bones")
    known = {b.get("name") for b in bones}
    entries, texture_data, bone_data = [], {}, []
    for bone in bones:
        if not bone.get("name"):
            raise ValueError("a bone without a name")
        parent = bone.get("parent", "")
        if parent and parent not in known:
            raise ValueError("bone '%s': parent '%s' is not a bone" % (bone["name"], parent))
        displays = []
        for display in bone.get("displays", []):
            frame = display["name"]
            width, height = pictures.parse_size(display.get("size", [64, 64]))
            entries.append((frame, width, height, pictures.parse_colour(display.get("colour"))))
            pivot = display.get("pivot", [0.5, 0.5])
            texture_data[os.path.splitext(frame)[0]] = {
                "name": os.path.splitext(frame)[0], "width": width, "height": height,
                "pX": pivot[0], "pY": pivot[1]}
            at = display.get("at", [0, 0])
            displays.append({"name": frame, "displayType": 0, "skin_data": [
                transform({"x": at[0], "y": at[1], "rotation": display.get("rotation", 0),
                           "scale": display.get("scale", 1)})]})
        entry = {"name": bone["name"], "parent": parent, "z": int(bone.get("z", 0)),
                 "display_data": displays}
        entry.update(transform(bone))
        bone_data.append(entry)

    movements = []
    for movement in description.get("movements", []):
        tracks = []
        for bone_name, keys in sorted(movement.get("bones", {}).items()):
            if bone_name not in known:
                raise ValueError("movement '%s' moves unknown bone '%s'" %
                                 (movement.get("name"), bone_name))
            frames = []
            for key in keys:
                frame = {"fi": int(key.get("frame", 0)), "twE": int(key.get("easing", 0))}
                frame.update(transform({"x": key.get("x", 0), "y": key.get("y", 0),
                                        "rotation": key.get("rotation", 0),
                                        "scale": key.get("scale", 1)}))
                frame["dI"] = int(key.get("display", 0))
                if "event" in key:
                    frame["evt"] = key["event"]
                frames.append(frame)
            tracks.append({"name": bone_name, "dl": 0, "frame_data": frames})
        movements.append({"name": movement["name"], "dr": int(movement.get("frames", 30)),
                          "lp": bool(movement.get("loop", False)),
                          "to": int(movement.get("blend", 0)), "twE": 0,
                          "mov_bone_data": tracks})

    folder = os.path.dirname(out_path)
    sheet, rects = sheets.pack(entries)
    sheet_png, sheet_plist_name = stem + "0.png", stem + "0.plist"
    pictures.save(sheet, os.path.join(folder, sheet_png))
    with open(os.path.join(folder, sheet_plist_name), "w", encoding="utf-8") as handle:
        handle.write(sheet_plist(sheet_png, rects, sheet.size))
    document = {
        "content_scale": 1,
        "armature_data": [{"name": name, "strVersion": "1.6.0.0", "bone_data": bone_data}],
        "animation_data": [{"name": name, "mov_data": movements}],
        "texture_data": [texture_data[k] for k in sorted(texture_data)],
        "config_file_path": [sheet_plist_name],
        "config_png_path": [sheet_png],
    }
    with open(out_path, "w", encoding="utf-8") as handle:
        json.dump(document, handle, indent=1)
