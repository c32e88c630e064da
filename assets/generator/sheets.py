"""Packing labelled pictures into one sheet (armatures' sprite sheets, skeleton atlas pages)."""

from PIL import Image

from . import pictures

PADDING = 2
MAX_ROW = 1024


def pack(entries):
    """entries: [(name, width, height, colour)]. Returns (sheet image, {name: (x, y, w, h)})
    with rows filled left to right, top-left origin, the same name packed once."""
    placed, order = {}, []
    for name, width, height, colour in entries:
        if name not in placed:
            placed[name] = (width, height, colour)
            order.append(name)
    rects, x, y, row_height, sheet_width = {}, PADDING, PADDING, 0, 1
    for name in order:
        width, height, _colour = placed[name]
        if x + width + PADDING > MAX_ROW and x > PADDING:
            x, y, row_height = PADDING, y + row_height + PADDING, 0
        rects[name] = (x, y, width, height)
        x += width + PADDING
        row_height = max(row_height, height)
        sheet_width = max(sheet_width, x)
    sheet_height = y + row_height + PADDING
    sheet = Image.new("RGBA", (sheet_width, max(1, sheet_height)), (0, 0, 0, 0))
    for name in order:
        width, height, colour = placed[name]
        rx, ry, _w, _h = rects[name]
        sheet.paste(pictures.labelled(name, width, height, colour), (rx, ry))
    return sheet, rects
