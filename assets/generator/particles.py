"""Particle property lists from a few templates (burst, trail, sparkle, bubbles); a
description picks one and may change any key. The texture is a soft white dot made beside the
list when no other kind makes it."""

import os
from xml.sax.saxutils import escape

from . import pictures

COMMON = {
    "emitterType": 0, "angle": 90, "angleVariance": 0, "speed": 0, "speedVariance": 0,
    "gravityx": 0, "gravityy": 0, "startParticleSize": 24, "startParticleSizeVariance": 0,
    "finishParticleSize": 8, "finishParticleSizeVariance": 0,
    "startColorRed": 1, "startColorGreen": 1, "startColorBlue": 1, "startColorAlpha": 1,
    "finishColorRed": 1, "finishColorGreen": 1, "finishColorBlue": 1, "finishColorAlpha": 0,
    "sourcePositionx": 0, "sourcePositiony": 0, "sourcePositionVariancex": 0,
    "sourcePositionVariancey": 0, "positionType": 0, "blendFuncSource": 770,
    "blendFuncDestination": 1,
}

TEMPLATES = {
    # One puff: everything born at once, flying out in every direction and falling.
    "burst": {"maxParticles": 60, "duration": 0.1, "emissionRate": 600,
              "particleLifespan": 0.8, "particleLifespanVariance": 0.2, "angleVariance": 180,
              "speed": 160, "speedVariance": 40, "gravityy": -200},
    # Follows a moving emitter: particles stay where they were born and fade.
    "trail": {"maxParticles": 80, "duration": -1, "emissionRate": 60,
              "particleLifespan": 0.6, "particleLifespanVariance": 0.1, "angleVariance": 180,
              "speed": 10, "speedVariance": 5, "startParticleSize": 20, "finishParticleSize": 2,
              "positionType": 0},
    # Twinkles around a spot, spinning as they shrink.
    "sparkle": {"maxParticles": 30, "duration": -1, "emissionRate": 15,
                "particleLifespan": 0.9, "particleLifespanVariance": 0.3, "angleVariance": 180,
                "speed": 20, "speedVariance": 10, "sourcePositionVariancex": 40,
                "sourcePositionVariancey": 40, "startParticleSize": 28, "finishParticleSize": 0,
                "rotationStart": 0, "rotationEnd": 180, "positionType": 2},
    # Rise slowly, swaying, and grow as they go.
    "bubbles": {"maxParticles": 40, "duration": 2.0, "emissionRate": 20,
                "particleLifespan": 1.6, "particleLifespanVariance": 0.4, "angle": 90,
                "angleVariance": 20, "speed": 60, "speedVariance": 20, "gravityy": 30,
                "tangentialAccelVariance": 30, "sourcePositionVariancex": 30,
                "startParticleSize": 12, "startParticleSizeVariance": 6,
                "finishParticleSize": 30, "finishColorAlpha": 0.2, "blendFuncSource": 1,
                "blendFuncDestination": 771},
}


def value_xml(value):
    if isinstance(value, bool):
        return "<true/>" if value else "<false/>"
    if isinstance(value, int):
        return "<integer>%d</integer>" % value
    if isinstance(value, float):
        return "<real>%s</real>" % repr(value)
    return "<string>%s</string>" % escape(str(value))


def make_particle(out_path, description, output_root):
    template = description.get("template")
    if template not in TEMPLATES:
        raise ValueError("unknown particle template '%s' (one of %s)" %
                         (template, ", ".join(sorted(TEMPLATES))))
    keys = dict(COMMON)
    keys.update(TEMPLATES[template])
    keys.update(description.get("set", {}))
    texture = description.get("texture",
                              os.path.splitext(os.path.basename(out_path))[0] + ".png")
    keys["textureFileName"] = texture
    body = "".join("  <key>%s</key>%s\n" % (escape(k), value_xml(keys[k])) for k in sorted(keys))
    os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
    with open(out_path, "w", encoding="utf-8") as handle:
        handle.write('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0">\n<dict>\n'
                     "%s</dict>\n</plist>\n" % body)
    # A bare name lies beside the list; a path with folders is a path of the pack.
    folder = output_root if "/" in texture else os.path.dirname(out_path)
    picture = os.path.join(folder, texture)
    if not os.path.exists(picture):
        pictures.make_brush(picture, 32, 32, None, 0.3)
