"""Tile atlases: assets/bg/tiles.png (8 early tiles), assets/tiles4/atlas.png (8 late sets of surface,
fill and one-way platform) and the 128 px ramp fills assets/tiles4/<theme>_fill.png.

Every pattern is drawn periodic: whatever crosses a tile edge is drawn again one period over, so a fill
joins itself on all four sides, a surface joins itself left and right and its lower part is the fill.
"""
import math

import numpy as np

import lib
from lib import INK, fmt, shade

T = 64


def wrap(fn, period=T, both=False):
    """Draws fn(dx, dy) at the neighbouring periods so shapes crossing an edge come back on the other side."""
    out = ""
    for dx in (-period, 0, period):
        for dy in ((-period, 0, period) if both else (0,)):
            out += fn(dx, dy)
    return out


# ---------------------------------------------------------------- fills (period 64 both ways unless said)


def fill_bricks(p, seed, period=T):
    base, mortar = p["fill"], p["mortar"]
    out = f'<rect x="0" y="0" width="{period}" height="{period}" fill="{mortar}"/>'
    rows = period // 16

    def bricks(dx, dy):
        s = ""
        for r in range(rows):
            off = 0 if r % 2 == 0 else 16
            for c in range(period // 32 + 1):
                x = c * 32 + off + dx
                y = r * 16 + dy
                k = 0.92 + 0.14 * ((r * 7 + c * 3 + seed) % 5) / 4
                col = shade(base, k)
                s += f'<rect x="{fmt(x + 1.5)}" y="{fmt(y + 1.5)}" width="29" height="13" rx="3" fill="{col}"/>'
                s += f'<rect x="{fmt(x + 3)}" y="{fmt(y + 2.5)}" width="22" height="3" rx="1.5" fill="{shade(col, 1.12)}" opacity="0.7"/>'
        return s
    out += wrap(bricks, period, both=True)
    return out


def fill_earth(p, seed, period=T):
    out = f'<rect x="0" y="0" width="{period}" height="{period}" fill="{p["fill"]}"/>'
    rng = np.random.default_rng(seed)
    stones = [(rng.uniform(0, period), rng.uniform(0, period), rng.uniform(3, 7), rng.uniform(0.6, 1.0))
              for _ in range(int(6 * (period / T) ** 2))]
    # Strata: a wavy darker band with a whole number of waves per period.
    for k, y0 in enumerate((18, 46)):
        pts = " ".join(f"{fmt(x)},{fmt(y0 + 4 * math.sin(2 * math.pi * x / period * 2 + k))}" for x in range(0, period + 1, 4))
        out += f'<polyline points="{pts}" fill="none" stroke="{p["fill_dark"]}" stroke-width="6" stroke-linecap="round" opacity="0.5"/>'

    def pebbles(dx, dy):
        s = ""
        for x, y, r, a in stones:
            s += (f'<ellipse cx="{fmt(x + dx)}" cy="{fmt(y + dy)}" rx="{fmt(r)}" ry="{fmt(r * 0.7)}" fill="{p["stone"]}" '
                  f'stroke="{p["fill_dark"]}" stroke-width="1.5" opacity="{fmt(a)}"/>')
        return s
    out += wrap(pebbles, period, both=True)
    return out


def fill_panels(p, seed, period=T):
    out = f'<rect x="0" y="0" width="{period}" height="{period}" fill="{p["mortar"]}"/>'
    n = period // T

    def panels(dx, dy):
        s = ""
        for i in range(n):
            for j in range(n):
                x, y = i * T + dx, j * T + dy
                s += f'<rect x="{x + 2}" y="{y + 2}" width="60" height="60" rx="5" fill="{p["fill"]}"/>'
                s += f'<rect x="{x + 2}" y="{y + 2}" width="60" height="8" rx="4" fill="{shade(p["fill"], 1.1)}"/>'
                s += f'<rect x="{x + 8}" y="{y + 44}" width="48" height="12" rx="3" fill="{p["fill_dark"]}" opacity="0.55"/>'
                for cx, cy in ((8, 16), (56, 16), (8, 36), (56, 36)):
                    s += f'<circle cx="{x + cx}" cy="{y + cy}" r="2.6" fill="{p["stone"]}"/>'
                if p.get("light"):
                    s += f'<rect x="{x + 20}" y="{y + 26}" width="24" height="5" rx="2.5" fill="{p["light"]}" opacity="0.9"/>'
        return s
    out += wrap(panels, period, both=True)
    return out


def fill_blocks(p, seed, period=T):
    out = f'<rect x="0" y="0" width="{period}" height="{period}" fill="{p["mortar"]}"/>'

    def blocks(dx, dy):
        s = ""
        for r in range(period // 32):
            off = 0 if r % 2 == 0 else 16
            for c in range(period // 32 + 1):
                x, y = c * 32 + off + dx, r * 32 + dy
                col = shade(p["fill"], 0.94 + 0.06 * ((r + c + seed) % 3))
                s += f'<rect x="{x + 1.5}" y="{y + 1.5}" width="29" height="29" rx="4" fill="{col}"/>'
                s += f'<path d="M{x + 4},{y + 26} L{x + 4},{y + 5} L{x + 26},{y + 5}" fill="none" stroke="{shade(col, 1.15)}" stroke-width="2.5" stroke-linecap="round"/>'
                if p.get("vein"):
                    s += f'<path d="M{x + 8},{y + 22} q6,-6 10,-2 t8,-8" fill="none" stroke="{p["vein"]}" stroke-width="1.5" opacity="0.6"/>'
        return s
    out += wrap(blocks, period, both=True)
    return out


def fill_sand(p, seed, period=T):
    out = f'<rect x="0" y="0" width="{period}" height="{period}" fill="{p["fill"]}"/>'
    rng = np.random.default_rng(seed)
    dots = [(rng.uniform(0, period), rng.uniform(0, period), rng.uniform(1.2, 2.6)) for _ in range(int(22 * (period / T) ** 2))]
    shells = [(rng.uniform(0, period), rng.uniform(0, period)) for _ in range(int(2 * (period / T) ** 2))]
    for y0 in (22, 52):
        pts = " ".join(f"{fmt(x)},{fmt(y0 + 3 * math.sin(2 * math.pi * x / period * 2))}" for x in range(0, period + 1, 4))
        out += f'<polyline points="{pts}" fill="none" stroke="{p["fill_dark"]}" stroke-width="3" opacity="0.35"/>'

    def grains(dx, dy):
        s = ""
        for x, y, r in dots:
            s += f'<circle cx="{fmt(x + dx)}" cy="{fmt(y + dy)}" r="{fmt(r)}" fill="{p["stone"]}" opacity="0.6"/>'
        for x, y in shells:
            s += f'<path d="M{fmt(x + dx - 4)},{fmt(y + dy + 2)} q4,-8 8,0 z" fill="{p["light"]}" stroke="{p["fill_dark"]}" stroke-width="1"/>'
        return s
    out += wrap(grains, period, both=True)
    return out


def fill_rock(p, seed, period=T):
    out = f'<rect x="0" y="0" width="{period}" height="{period}" fill="{p["mortar"]}"/>'
    rng = np.random.default_rng(seed)
    n = period // 32
    cells = []
    for i in range(n):
        for j in range(n):
            cells.append((i * 32 + 16 + rng.uniform(-4, 4), j * 32 + 16 + rng.uniform(-4, 4), rng.uniform(0.9, 1.05)))

    def rocks(dx, dy):
        s = ""
        for cx, cy, k in cells:
            col = shade(p["fill"], k)
            s += f'<rect x="{fmt(cx - 15 + dx)}" y="{fmt(cy - 14 + dy)}" width="30" height="28" rx="10" fill="{col}"/>'
            s += f'<path d="M{fmt(cx - 9 + dx)},{fmt(cy - 6 + dy)} q6,-6 14,-4" fill="none" stroke="{shade(col, 1.18)}" stroke-width="3" stroke-linecap="round"/>'
        return s
    out += wrap(rocks, period, both=True)
    return out


def fill_wood(p, seed, period=T):
    out = f'<rect x="0" y="0" width="{period}" height="{period}" fill="{p["mortar"]}"/>'

    def boards(dx, dy):
        s = ""
        for r in range(period // 16):
            y = r * 16 + dy
            col = shade(p["fill"], 0.93 + 0.05 * (r % 3))
            s += f'<rect x="{dx}" y="{y + 1}" width="{period}" height="14" fill="{col}"/>'
            s += f'<rect x="{dx}" y="{y + 2}" width="{period}" height="3" fill="{shade(col, 1.1)}" opacity="0.7"/>'
            cut = (r * 24 + 8) % 64
            s += f'<rect x="{cut + dx}" y="{y + 1}" width="2" height="14" fill="{p["mortar"]}"/>'
            s += f'<circle cx="{cut + dx + 7}" cy="{y + 8}" r="1.6" fill="{p["fill_dark"]}"/>'
        return s
    out += wrap(boards, period, both=True)
    return out


FILLS = {"bricks": fill_bricks, "earth": fill_earth, "panels": fill_panels, "blocks": fill_blocks,
         "sand": fill_sand, "rock": fill_rock, "wood": fill_wood}


# ---------------------------------------------------------------- surface caps (periodic in x)


def wave(y0, amp, n, period=T, step=2):
    return [(x, y0 + amp * math.sin(2 * math.pi * n * x / period)) for x in range(0, period + 1, step)]


def cap(p, style):
    c, cd = p["cap"], p["cap_dark"]
    out = ""
    if style in ("grass", "snow", "moss", "sand"):
        depth = {"grass": 17, "snow": 19, "moss": 15, "sand": 14}[style]
        n = {"grass": 4, "snow": 2, "moss": 3, "sand": 2}[style]
        amp = {"grass": 3.5, "snow": 4.5, "moss": 5, "sand": 2.5}[style]
        edge = wave(depth, amp, n)
        d = "M0,0 L64,0 " + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in reversed(edge)) + " Z"
        out += f'<path d="{d}" fill="{c}"/>'
        lower = wave(depth - 5, amp * 0.8, n)
        d2 = "M0,{0} ".format(fmt(lower[0][1])) + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in lower) + " " + \
            " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in reversed(edge)) + " Z"
        out += f'<path d="{d2}" fill="{cd}"/>'
        out += f'<polyline points="{" ".join(f"{fmt(x)},{fmt(y)}" for x, y in edge)}" fill="none" stroke="{INK}" stroke-width="3"/>'
        out += f'<rect x="0" y="4" width="64" height="3" fill="{shade(c, 1.2)}" opacity="0.8"/>'
        if style == "grass":
            for x in (10, 30, 50):
                out += f'<path d="M{x - 3},5 l3,-6 l3,6" fill="{shade(c, 1.1)}" stroke="{INK}" stroke-width="1.5" stroke-linejoin="round"/>'
        if style == "snow":
            for x in (14, 46):
                out += f'<circle cx="{x}" cy="9" r="2" fill="#ffffff"/>'
    elif style in ("plate", "marble", "tech", "neon", "paving", "wood"):
        h = {"plate": 16, "marble": 14, "tech": 14, "neon": 12, "paving": 14, "wood": 14}[style]
        out += f'<rect x="0" y="0" width="64" height="{h}" fill="{c}"/>'
        out += f'<rect x="0" y="{h - 4}" width="64" height="4" fill="{cd}"/>'
        out += f'<rect x="0" y="3" width="64" height="3" fill="{shade(c, 1.2)}" opacity="0.85"/>'
        out += f'<rect x="0" y="{h}" width="64" height="3" fill="{INK}"/>'
        if style == "plate":
            for x in (8, 40):
                out += f'<circle cx="{x}" cy="9" r="2.2" fill="{cd}"/>'
            for i in range(-1, 5):
                out += f'<path d="M{i * 16 + 4},{h - 4} l6,0 l-4,4 l-6,0 z" fill="{INK}" opacity="0.55"/>'
        elif style == "marble":
            out += f'<rect x="0" y="{h - 5}" width="64" height="2" fill="{p["trim"]}"/>'
            for x in (16, 48):
                out += f'<circle cx="{x}" cy="{h - 4}" r="2" fill="{p["trim"]}"/>'
        elif style == "tech":
            out += f'<rect x="6" y="7" width="20" height="3" rx="1.5" fill="{p["light"]}"/><rect x="38" y="7" width="20" height="3" rx="1.5" fill="{p["light"]}"/>'
        elif style == "neon":
            out += f'<rect x="0" y="0" width="64" height="3" fill="{p["light"]}"/>'
            out += f'<rect x="0" y="3" width="64" height="3" fill="{p["light"]}" opacity="0.35"/>'
        elif style == "paving":
            for x in (0, 21, 43):
                out += f'<rect x="{x}" y="0" width="2" height="{h - 4}" fill="{cd}"/>'
        elif style == "wood":
            for x in (20, 52):
                out += f'<rect x="{x}" y="0" width="2" height="{h}" fill="{cd}"/>'
    # The outline at the very top: the terrain's silhouette against the sky.
    out += f'<rect x="0" y="0" width="64" height="3" fill="{INK}"/>'
    return out


def platform(p, style):
    """One-way platforms are continuous strips: square ends, so a run of them reads as one deck."""
    c, cd = p["plat"], p.get("plat_dark", shade(p["plat"], 0.75))
    out = ""
    if style == "plank":
        out += f'<rect x="0" y="2" width="64" height="16" fill="{c}"/>'
        out += f'<rect x="0" y="12" width="64" height="5" fill="{cd}"/>'
        out += f'<rect x="0" y="5" width="64" height="3" fill="{shade(c, 1.2)}"/>'
        out += f'<rect x="31" y="2" width="2" height="16" fill="{INK}" opacity="0.7"/>'
        for x in (6, 26, 38, 58):
            out += f'<circle cx="{x}" cy="10" r="1.8" fill="{INK}"/>'
        out += f'<path d="M18,19 L32,30 L46,19" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        out += f'<path d="M18,19 L32,30 L46,19" fill="none" stroke="{cd}" stroke-width="2.5" stroke-linejoin="round"/>'
    elif style == "grate":
        out += f'<rect x="0" y="2" width="64" height="12" fill="{c}"/>'
        for x in range(4, 64, 8):
            out += f'<rect x="{x}" y="6" width="4" height="5" fill="{INK}" opacity="0.6"/>'
        out += f'<path d="M0,14 L16,26 L32,14 L48,26 L64,14" fill="none" stroke="{INK}" stroke-width="5"/>'
        out += f'<path d="M0,14 L16,26 L32,14 L48,26 L64,14" fill="none" stroke="{cd}" stroke-width="2"/>'
        out += f'<rect x="0" y="13" width="64" height="3" fill="{INK}"/>'
    elif style in ("glass", "ice", "gold"):
        out += f'<rect x="0" y="2" width="64" height="15" fill="{c}"/>'
        out += '<rect x="0" y="5" width="64" height="3" fill="#ffffff" opacity="0.6"/>'
        out += f'<rect x="0" y="12" width="64" height="4" fill="{cd}"/>'
        for x in (0, 32):
            out += f'<rect x="{x}" y="2" width="2" height="14" fill="#ffffff" opacity="0.45"/>'
        if style == "gold":
            out += f'<circle cx="16" cy="9" r="3" fill="{p["trim"]}" stroke="{INK}" stroke-width="1.5"/><circle cx="48" cy="9" r="3" fill="{p["trim"]}" stroke="{INK}" stroke-width="1.5"/>'
        out += f'<rect x="0" y="16" width="64" height="3" fill="{INK}"/>'
    if style == "plank":
        out += f'<rect x="0" y="17" width="64" height="3" fill="{INK}"/>'
    out += f'<rect x="0" y="0" width="64" height="3" fill="{INK}"/>'
    return out


# ---------------------------------------------------------------- themes

EARLY = [
    # (name, kind, palette, fill style, cap style or platform style)
    ("factory surface", "surface", dict(fill="#7d6e91", fill_dark="#5b4d70", mortar="#4a3f5e", stone="#a699b8",
                                         cap="#b9c2d6", cap_dark="#8690a8"), "panels", "plate"),
    ("factory fill", "fill", dict(fill="#7d6e91", fill_dark="#5b4d70", mortar="#4a3f5e", stone="#a699b8"), "panels", None),
    ("factory catwalk", "platform", dict(plat="#f2b33d", plat_dark="#b57e1c"), None, "grate"),
    ("workshop wall", "fill", dict(fill="#c98a5c", fill_dark="#8f5a3a", mortar="#7a4a30", stone="#e3b38a"), "wood", None),
    ("outdoor surface", "surface", dict(fill="#b07850", fill_dark="#84553a", mortar="#6e4730", stone="#d19a6e",
                                         cap="#7bd36a", cap_dark="#4ea84a"), "earth", "grass"),
    ("outdoor fill", "fill", dict(fill="#b07850", fill_dark="#84553a", mortar="#6e4730", stone="#d19a6e"), "earth", None),
    ("workshop floor", "surface", dict(fill="#c98a5c", fill_dark="#8f5a3a", mortar="#7a4a30", stone="#e3b38a",
                                        cap="#e9b872", cap_dark="#b98748"), "wood", "wood"),
    ("plank platform", "platform", dict(plat="#d9935a", plat_dark="#9c6236"), None, "plank"),
]

# Late sets in atlas order: wohn, night, strand, labor, palace, falls, snow, control.
LATE = [
    ("wohn", dict(fill="#e58a7a", fill_dark="#b55f55", mortar="#9c4f4a", stone="#f6b8a8", cap="#f3d7a0",
                  cap_dark="#d4a86a", plat="#9ad1c8", plat_dark="#5fa39a"), "bricks", "paving", "plank"),
    ("night", dict(fill="#4b3f78", fill_dark="#2f2752", mortar="#241d40", stone="#7d6fb0", cap="#3a3456",
                   cap_dark="#262140", light="#ff5cc8", plat="#6a5ca8", plat_dark="#3f3578"), "bricks", "neon", "glass"),
    ("strand", dict(fill="#f2cf86", fill_dark="#c9a25c", mortar="#d4ad68", stone="#fff0c4", light="#ffe3f0",
                    cap="#fbe6ad", cap_dark="#e6c37c", plat="#c98d58", plat_dark="#8f5c33"), "sand", "sand", "plank"),
    ("labor", dict(fill="#c9d6ea", fill_dark="#8a9bbd", mortar="#6f7f9f", stone="#8fa3c8", light="#5ef0ff",
                   cap="#eef3fb", cap_dark="#b9c6dc", plat="#8fe6f2", plat_dark="#4fb1c4"), "panels", "tech", "glass"),
    ("palace", dict(fill="#efe3f5", fill_dark="#c6b3d6", mortar="#b59fc8", stone="#d8c6e6", vein="#c6a8dc",
                    cap="#fff8ff", cap_dark="#dccbe8", trim="#f2c443", plat="#ffffff", plat_dark="#d9c6e8"),
     "blocks", "marble", "gold"),
    ("falls", dict(fill="#8c9ab0", fill_dark="#5f6d85", mortar="#4f5b70", stone="#b3c0d4", cap="#6fcf78",
                   cap_dark="#3e9c57", plat="#b98a5a", plat_dark="#7e5a36"), "rock", "moss", "plank"),
    ("snow", dict(fill="#9fb8db", fill_dark="#6f8bb8", mortar="#5c74a0", stone="#cfe0f5", cap="#ffffff",
                  cap_dark="#d6e6f8", plat="#c9ecff", plat_dark="#86bfe0"), "rock", "snow", "ice"),
    ("control", dict(fill="#3c4a78", fill_dark="#27315a", mortar="#1c2444", stone="#6f83c0", light="#4ff0ff",
                     cap="#56648f", cap_dark="#38436b", plat="#4ff0ff", plat_dark="#2a9fb8"), "panels", "tech", "glass"),
]

RAMP_FILLS = ["wohn", "night", "strand", "labor"]


def tile_svg(kind, pal, fill_style, top_style, seed):
    if kind == "platform":
        return platform(pal, top_style)
    body = FILLS[fill_style](pal, seed)
    if kind == "surface":
        body += cap(pal, top_style)
    return body


def atlas(tiles):
    body = ""
    for i, t in enumerate(tiles):
        body += (f'<svg x="{i * T}" y="0" width="{T}" height="{T}" viewBox="0 0 {T} {T}" overflow="hidden">'
                 f"{t}</svg>")
    return lib.svg_doc(T * len(tiles), T, body)


def build(ctx):
    early = [tile_svg(k, pal, f, top, 7 + i) for i, (_, k, pal, f, top) in enumerate(EARLY)]
    ctx.svg("assets/bg/tiles.png", atlas(early), T * 8, T)
    late = []
    for i, (name, pal, f, top, plat) in enumerate(LATE):
        late += [tile_svg("surface", pal, f, top, 30 + i), tile_svg("fill", pal, f, top, 30 + i),
                 tile_svg("platform", pal, f, plat, 30 + i)]
    ctx.svg("assets/tiles4/atlas.png", atlas(late), T * 24, T)
    for name, pal, f, top, plat in LATE:
        if name in RAMP_FILLS:
            ctx.svg(f"assets/tiles4/{name}_fill.png", lib.svg_doc(128, 128, FILLS[f](pal, 60, period=128)), 128, 128)
