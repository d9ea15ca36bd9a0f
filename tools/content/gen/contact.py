"""Contact sheet: every kind's frames in a row, the accessories, the tile sets and background thumbnails.

Written to build/content/contact_sheet.png (a look at the content, not an asset of the game).
"""
import base64
import glob
import os
import struct

import lib

ROW_H = 110


def _size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", head[16:24])
    return (1, 1)


def _img(path, x, y, h=None, w=None):
    pw, ph = _size(path)
    if h is not None:
        w = pw * h / ph
    elif w is not None:
        h = ph * w / pw
    with open(path, "rb") as f:
        data = base64.b64encode(f.read()).decode()
    return (f'<image x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" preserveAspectRatio="none" '
            f'href="data:image/png;base64,{data}"/>'), w, h


def _label(x, y, text, size=16):
    return (f'<text x="{x}" y="{y}" font-family="DejaVu Sans" font-weight="bold" font-size="{size}" '
            f'fill="#ffffff">{text}</text>')


def sheet_parts():
    a = lambda p: os.path.join(lib.ROOT, "assets", p)  # noqa: E731
    rows = []
    order = ["idle0", "idle1"] + ["walk%d" % i for i in range(8)]
    for kind in ["orig", "tech", "tech_nog", "sport", "mini", "power", "chaos", "shadow"]:
        files = sorted(glob.glob(a(f"chars/{kind}/*.png")))
        files.sort(key=lambda p: (order.index(os.path.basename(p)[:-4]) if os.path.basename(p)[:-4] in order else 99, p))
        rows.append((kind, files, ROW_H))
    rows.append(("accessories", sorted(glob.glob(a("props114/acc/orig_*.png")) + glob.glob(a("props114/acc/power_*.png"))), 60))
    rows.append(("tiles", [p for p in (a("bg/tiles.png"), a("tiles4/atlas.png")) if os.path.exists(p)], 64))
    rows.append(("tile sets", [], 0))
    rows.append(("fills", sorted(glob.glob(a("tiles4/*_fill.png"))), 64))
    rows.append(("backgrounds", sorted(p for p in glob.glob(a("bg/*.png")) if not p.endswith("tiles.png")), 90))
    rows.append(("mid layers", sorted(glob.glob(a("props113/mid_*.png"))), 90))
    rows.append(("ui", sorted(glob.glob(a("ui/*.png"))), 80))
    rows.append(("icons", sorted(glob.glob(a("icons7/*.png")) + glob.glob(a("menu/*.png")) + glob.glob(a("scooter/*.png"))), 70))
    return rows


# Each set as a patch of ground: (atlas, surface, fill, platform).
SETS = [("bg/tiles.png", 0, 1, 2), ("bg/tiles.png", 4, 5, 7), ("bg/tiles.png", 6, 3, 7)] + \
    [("tiles4/atlas.png", 3 * n, 3 * n + 1, 3 * n + 2) for n in range(8)]


def tile_sets(x0, y0):
    """Every tile set put together as a patch of ground with a platform above it, to show the joins."""
    out, x = "", x0
    for atlas, surf, fill, plat in SETS:
        path = os.path.join(lib.ROOT, "assets", atlas)
        if not os.path.exists(path):
            continue
        img, _, _ = _img(path, 0, 0, h=64)

        def tile(i, tx, ty):
            return (f'<svg x="{tx}" y="{ty}" width="64" height="64" viewBox="{i * 64} 0 64 64">{img}</svg>')
        out += f'<rect x="{x}" y="{y0}" width="192" height="224" fill="#9cc8f0"/>'
        out += tile(plat, x + 32, y0 + 12) + tile(plat, x + 96, y0 + 12)
        for c in range(3):
            out += tile(surf, x + c * 64, y0 + 96) + tile(fill, x + c * 64, y0 + 160)
        x += 200
    return out, 224


def build(ctx):
    width = 2400
    body, y = "", 10
    for name, files, h in sheet_parts():
        if name == "tile sets":
            part, hh = tile_sets(10, y + 26)
            body += _label(10, y + 18, name) + part
            y += 26 + hh + 14
            continue
        if not files:
            continue
        body += _label(10, y + 18, name)
        y += 26
        x = 10
        for p in files:
            w = _size(p)[0] * h / _size(p)[1]
            if w > width - 20:
                h2 = h * (width - 20) / w
                w, hh = width - 20, h2
            else:
                hh = h
            if x + w > width - 10:
                x, y = 10, y + h + 8
            s, w, _ = _img(p, x, y, h=hh)
            body += s
            x += w + 8
        y += h + 14
    svg = lib.svg_doc(width, y, f'<rect width="{width}" height="{y}" fill="#3a2f5a"/>' + body)
    out = os.path.join("build", "content", "contact_sheet.png")
    lib.render_svg(out, svg, width, y)
    print("  contact sheet:", out)
