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
    rows.append(("icons", sorted(glob.glob(a("icons7/*.png")) + glob.glob(a("menu/*.png")) + glob.glob(a("ui/icons/*.png"))
                                 + glob.glob(a("map/*.png"))), 70))
    rows.append(("people", sorted(glob.glob(a("props/npc_*.png")) + glob.glob(a("npc/*.png")) + glob.glob(a("npc7/*.png"))), 110))
    rows.append(("props and scooter", sorted([p for p in glob.glob(a("props/*.png")) if "/npc_" not in p] + glob.glob(a("scooter/*.png"))
                                             + glob.glob(a("boss2/*.png"))), 110))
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
    build_screens()


# ---------------------------------------------------------------- assembled screens

# (far picture, its scale, atlas, surface, fill, platform, mid picture, mid y, mid scale)
SCREENS = [("bg/far.png", "bg/tiles.png", 0, 1, 2, "bg/mid.png", 40, 1.6),
           ("bg/harbor.png", "bg/tiles.png", 4, 5, 7, None, 0, 0),
           ("bg/night.png", "tiles4/atlas.png", 3, 4, 5, "props113/mid_night.png", 150, 2.0)]
CAST = [("orig", "idle0", 0), ("tech", "walk2", 0), ("sport", "jump", 60), ("power", "special", 0),
        ("mini", "idle0", 0), ("chaos", "walk5", 0)]


def _pic(rel, x, y, sc):
    s, _, _ = _img(os.path.join(lib.ROOT, "assets", rel), x, y, h=_size(os.path.join(lib.ROOT, "assets", rel))[1] * sc)
    return s


def screen(far, atlas, surf, fill, plat, mid, mid_y, mid_sc):
    """One 1280 x 720 view put together at the game's own scales: far layer, mid layer, ground, party."""
    a = lambda p: os.path.join(lib.ROOT, "assets", p)  # noqa: E731
    s = _pic(far, -100, -60, 1.7)
    if mid:
        s += _pic(mid, -200, mid_y, mid_sc)
    img, _, _ = _img(a(atlas), 0, 0, h=64)
    ground = 576

    def tile(i, tx, ty):
        return f'<svg x="{tx}" y="{ty}" width="64" height="64" viewBox="{i * 64} 0 64 64">{img}</svg>'
    for c in range(21):
        s += tile(surf, c * 64, ground) + tile(fill, c * 64, ground + 64) + tile(fill, c * 64, ground + 128)
    for c in (14, 15, 16):
        s += tile(plat, c * 64, ground - 192)
    s += _pic("props/checkpoint.png", 1076, ground - 139, 0.55)
    s += _pic("props/terminal.png", 100, ground - 140, 0.6)
    x = 300
    for kind, fr, up in CAST:
        k = 0.6 * (0.55 if kind == "mini" else 1.0)
        w, h = _size(a(f"chars/{kind}/{fr}.png"))
        s += _pic(f"chars/{kind}/{fr}.png", x - w * k / 2, ground - h * k + 4 * k - up, k)
        x += 130
    w, h = _size(a("scooter/fast.png"))
    k = 140 / h
    s += _pic("scooter/fast.png", 1000 - w * k / 2, ground - 192 - 140 + 4 * k, k)
    return s


def build_screens():
    body = ""
    for i, row in enumerate(SCREENS):
        body += f'<svg x="0" y="{i * 360}" width="640" height="360" viewBox="0 0 1280 720">{screen(*row)}</svg>'
    out = os.path.join("build", "content", "screens.png")
    lib.render_svg(out, lib.svg_doc(640, 360 * len(SCREENS), body), 640, 360 * len(SCREENS))
    print("  assembled screens:", out)
