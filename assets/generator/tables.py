"""Tool tables: CSV whose rows end with a carriage return alone, as the game's table reader
splits them (or CR LF, with "row_end": "crlf": the reader drops the LF that then starts each
row). Written here, byte for byte, so no editor or checkout setting can change them."""

import os

ROW_END = "\r"
ROW_ENDS = {"cr": ROW_END, "crlf": "\r\n"}


def cell_text(value, row, column):
    text = "" if value is None else str(value)
    if '"' in text or "\r" in text or "\n" in text:
        raise ValueError("row %d, column %s: quotes and line breaks cannot be written (the "
                         "reader has no escapes)" % (row, column))
    # A cell holding the separator (a point such as {0.5,0.2}) must be quoted.
    return '"%s"' % text if "," in text else text


def make_table(out_path, description):
    columns = description.get("columns")
    if not columns or not all(isinstance(c, str) and c for c in columns):
        raise ValueError("a table needs its column names")
    row_end = ROW_ENDS.get(description.get("row_end", "cr"))
    if row_end is None:
        raise ValueError("row_end is one of %s" % ", ".join(sorted(ROW_ENDS)))
    lines = [",".join(cell_text(c, 0, c) for c in columns)]
    for number, row in enumerate(description.get("rows", []), 1):
        if isinstance(row, dict):
            unknown = sorted(set(row) - set(columns))
            if unknown:
                raise ValueError("row %d names unknown columns %s" % (number, ", ".join(unknown)))
            cells = [row.get(c, "") for c in columns]
        else:
            cells = list(row)
            if len(cells) > len(columns):
                raise ValueError("row %d has %d cells for %d columns" % (number, len(cells),
                                                                          len(columns)))
        lines.append(",".join(cell_text(v, number, columns[i]) for i, v in enumerate(cells)))
    os.makedirs(os.path.dirname(out_path) or ".", exist_ok=True)
    with open(out_path, "w", encoding="utf-8", newline="") as handle:
        handle.write("".join(line + row_end for line in lines))


def cells(path):
    """Every cell of a written table (for the reference scan)."""
    with open(path, encoding="utf-8", newline="") as handle:
        text = handle.read()
    for row in text.split(ROW_END):
        # As the reader does: a row's last LF goes (the one starting it in a CR LF table).
        cut = row.rfind("\n")
        row = row if cut < 0 else row[:cut] + row[cut + 1:]
        i = 0
        while i < len(row):
            if row[i] == '"':
                end = row.find('"', i + 1)
                if end < 0:
                    break
                yield row[i + 1:end]
                i = end + 2
            else:
                end = row.find(",", i)
                end = len(row) if end < 0 else end
                yield row[i:end]
                i = end + 1
