"""Party members, the shadow clone and the accessories, drawn as SVG from one posable chibi figure.

The head is one group drawn in idle0 coordinates; every frame places it with a 2D affine transform.
Those transforms are written to assets/chars/acc_anchors.json as FRAMES, and the accessory rectangles
(in idle0 pixels) as RECT, so the accessories follow the head exactly.
Clothing is painted only with the kind's cloth colours, which lie in its hue band; every other colour
is kept out of that band, and build() checks it on the rendered pictures.
"""
import colorsys
import json
import math
import os
import struct
import subprocess

import lib
from lib import INK, fmt

# Hue bands [center, width, min_sat] the outfit shader recolours, by kind.
CLOTH = {
    "orig": (0.93, 0.07, 0.3), "tech": (0.115, 0.035, 0.8), "sport": (0.99, 0.05, 0.45),
    "mini": (0.29, 0.06, 0.45), "power": (0.07, 0.025, 0.72), "chaos": (0.78, 0.06, 0.35),
}

SKIN, SKIN_SH = "#ffd9bf", "#f0b99c"
BLUSH = "#ffc2b0"
EYE = "#2b2d52"
MOUTH = "#4a3a40"
WHITE = "#ffffff"

# Per kind: canvas, head (centre, radius), body build and colours. cloth = (base, shade).
KINDS = {
    "orig": dict(W=240, H=200, head=(121.4, 62.0, 48.0), cloth=("#f0509a", "#c93a7e"), hair=("#8a5236", "#6b3c26"),
                 style="bob", torso=(34, 44), leg=40, limb=13, legcol=SKIN, shoe="#6c4fc4", skirt=True, sleeve=True),
    "tech": dict(W=240, H=200, head=(120.0, 64.0, 47.0), cloth=("#ffa21a", "#e37d00"), hair=("#3d5a80", "#2c4261"),
                 style="tech", torso=(36, 44), leg=38, limb=13, legcol="#ffa21a", shoe="#5a6270", shirt="#47c5dc"),
    "sport": dict(W=240, H=204, head=(120.0, 62.0, 46.0), cloth=("#f2403f", "#c92b33"), hair=("#f5c542", "#d9a52a"),
                  style="ponytail", torso=(34, 42), leg=46, limb=13, legcol="#f2403f", shoe="#3fc7e8", stripe=True),
    "mini": dict(W=220, H=180, head=(110.0, 62.0, 48.0), cloth=("#62c93a", "#43a52a"), hair=("#ff9ccf", "#e57bb4"),
                 style="pigtails", torso=(30, 34), leg=26, limb=12, legcol=SKIN, shoe="#f3a5d0", skirt=True),
    "power": dict(W=260, H=250, head=(130.0, 96.0, 46.0), cloth=("#ff761f", "#d95a08"), hair=("#4a3028", "#33211b"),
                  style="short", torso=(50, 56), leg=44, limb=17, legcol="#3d5aa8", shoe="#2f3a66", belt=True),
    "chaos": dict(W=240, H=200, head=(120.0, 63.0, 47.0), cloth=("#9b4dde", "#7a33bd"), hair=("#3fd9b0", "#25b08c"),
                  style="messy", torso=(34, 42), leg=40, limb=13, legcol="#3b3f5c", shoe="#ffd23f", sleeve=True),
}
SHADOW = dict(KINDS["orig"], cloth=("#3b2a5c", "#2a1d45"), hair=("#231833", "#170f24"), shoe="#231833",
              skin=("#54437a", "#403363"), eye="#ff3b5c")

OWN_POSES = {"orig": ["dash", "push", "cheer"], "tech": ["repair", "happy", "wave"],
             "sport": ["dash", "cheer", "djump", "walljump"] + ["rs%d" % i for i in range(6)]}
# Frames only the story stage shows.
EXTRA_POSES = {"power": ["lift"]}
ACCS = ["chef", "sailor", "ears", "beanie", "headband", "bow", "star"]
BACKS = ["ears", "headband"]
# Accessory rectangles in orig idle0 pixels; the picture is drawn for this box. Headband is the drawn
# (fitted) box: the table gets the raw box that the game's fitting turns into it.
ORIG_RECT = {
    "chef": (73.4, -10.0, 96.0, 66.0), "sailor": (71.4, -2.0, 100.0, 44.0), "ears": (78.4, 0.8, 85.0, 54.0),
    "beanie": (71.4, 2.0, 100.0, 52.0), "headband": (72.4, 20.0, 98.0, 24.0), "bow": (122.0, 0.0, 52.0, 38.0),
    "star": (130.0, -8.0, 40.0, 40.0),
}
ORIG_BACK = {"ears": (75.4, 23.3, 19.5, 30.5), "headband": (62.0, 26.0, 26.0, 30.0)}
ACC_FIT = {"headband": (0.26, 0.84), "headband@power": (0.14, 0.86)}
ORIG_WALK = (0.9042, 0.103, -0.103, 0.9042, 33.78)
WALK_BOB = [0, 1, 0, -1, 0, 1, 0, -1]


def rot(p, c, a):
    s, co = math.sin(a), math.cos(a)
    x, y = p[0] - c[0], p[1] - c[1]
    return (c[0] + x * co - y * s, c[1] + x * s + y * co)


def apply(m, p):
    a, b, c, d, e, f = m
    return (a * p[0] + c * p[1] + e, b * p[0] + d * p[1] + f)


def head_matrix(pivot, deg=0.0, dx=0.0, dy=0.0, s=1.0):
    """Rotation and scale about the neck pivot, then a shift: maps idle0 head points to the frame."""
    a = math.radians(deg)
    ca, sa = math.cos(a) * s, math.sin(a) * s
    px, py = pivot
    return (ca, sa, -sa, ca, px + dx - (ca * px - sa * py), py + dy - (sa * px + ca * py))


def limb(p0, p1, bend, w, col, sh=None):
    """A bent capsule with a bold outline: outline stroke under the colour stroke."""
    mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    n = math.hypot(dx, dy) or 1
    cx, cy = mx - dy / n * bend, my + dx / n * bend
    d = f"M{fmt(p0[0])},{fmt(p0[1])} Q{fmt(cx)},{fmt(cy)} {fmt(p1[0])},{fmt(p1[1])}"
    out = (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fmt(w + 8)}" stroke-linecap="round"/>'
           f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{fmt(w)}" stroke-linecap="round"/>')
    if sh:
        out += (f'<path d="{d}" fill="none" stroke="{sh}" stroke-width="{fmt(w * 0.35)}" stroke-linecap="round" '
                f'transform="translate({fmt(w * 0.25)},{fmt(w * 0.12)})" opacity="0.9"/>')
    return out


def blob(d, fill, extra=""):
    return f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="4" stroke-linejoin="round" {extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=True, extra=""):
    st = f' stroke="{INK}" stroke-width="4"' if stroke else ""
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="{fill}"{st} {extra}/>'


# ---------------------------------------------------------------- head


def bangs_path(cx, cy, r, n=4, low=0.22, side=1.03):
    """Hair cap over the top of the head with a scalloped fringe above the eyes."""
    left, right = (cx - r * side, cy + r * 0.1), (cx + r * side, cy + r * 0.1)
    d = f"M{fmt(left[0])},{fmt(left[1])} C{fmt(cx - r * 1.12)},{fmt(cy - r * 1.35)} {fmt(cx + r * 1.12)},{fmt(cy - r * 1.35)} {fmt(right[0])},{fmt(right[1])}"
    xs = [right[0] - (right[0] - left[0]) * i / n for i in range(n + 1)]
    for i in range(n):
        x0, x1 = xs[i], xs[i + 1]
        ytop = cy - r * low - r * 0.12 * (1 - abs((x0 + x1) / 2 - cx) / r)
        ybot = cy - r * (low - 0.3) if i in (0, n - 1) else cy - r * (low - 0.16)
        d += f" Q{fmt((x0 + x1) / 2)},{fmt(ybot if i % 2 == 0 else ybot - r * 0.05)} {fmt(x1)},{fmt(ytop if i < n - 1 else left[1])}"
    return d + " Z"


def head_back(k, cx, cy, r):
    hair, hsh = k["hair"]
    st = k["style"]
    out = ""
    if st == "bob":
        out += blob(f"M{fmt(cx - r * 1.08)},{fmt(cy)} C{fmt(cx - r * 1.2)},{fmt(cy - r * 1.3)} {fmt(cx + r * 1.2)},{fmt(cy - r * 1.3)} {fmt(cx + r * 1.08)},{fmt(cy)} "
                    f"L{fmt(cx + r * 1.1)},{fmt(cy + r * 0.78)} Q{fmt(cx + r * 0.8)},{fmt(cy + r * 0.92)} {fmt(cx + r * 0.6)},{fmt(cy + r * 0.7)} "
                    f"L{fmt(cx - r * 0.6)},{fmt(cy + r * 0.7)} Q{fmt(cx - r * 0.8)},{fmt(cy + r * 0.92)} {fmt(cx - r * 1.1)},{fmt(cy + r * 0.78)} Z", hair)
    elif st == "ponytail":
        out += blob(f"M{fmt(cx - r * 0.7)},{fmt(cy - r * 0.7)} C{fmt(cx - r * 1.9)},{fmt(cy - r * 1.0)} {fmt(cx - r * 2.0)},{fmt(cy + r * 0.6)} {fmt(cx - r * 1.55)},{fmt(cy + r * 1.05)} "
                    f"C{fmt(cx - r * 1.45)},{fmt(cy + r * 0.45)} {fmt(cx - r * 1.2)},{fmt(cy - r * 0.1)} {fmt(cx - r * 0.8)},{fmt(cy - r * 0.1)} Z", hair)
        out += ellipse(cx - r * 0.86, cy - r * 0.62, r * 0.16, r * 0.2, "#3fc7e8")
    elif st == "pigtails":
        for s in (-1, 1):
            out += ellipse(cx + s * r * 1.1, cy + r * 0.05, r * 0.36, r * 0.5, hair)
            out += ellipse(cx + s * r * 0.95, cy - r * 0.45, r * 0.16, r * 0.16, "#fff3a8")
    elif st == "messy":
        pts = []
        for i in range(9):
            a = math.pi * (0.95 + 1.1 * i / 8)
            rr = r * (1.32 if i % 2 else 1.05)
            pts.append((cx + math.cos(a) * rr, cy + r * 0.05 + math.sin(a) * rr))
        d = f"M{fmt(cx - r * 1.0)},{fmt(cy + r * 0.55)} " + " ".join(f"L{fmt(x)},{fmt(y)}" for x, y in pts) + f" L{fmt(cx + r * 1.0)},{fmt(cy + r * 0.55)} Z"
        out += blob(d, hair)
    elif st == "short":
        out += blob(f"M{fmt(cx - r * 1.06)},{fmt(cy + r * 0.2)} C{fmt(cx - r * 1.2)},{fmt(cy - r * 1.3)} {fmt(cx + r * 1.2)},{fmt(cy - r * 1.3)} {fmt(cx + r * 1.06)},{fmt(cy + r * 0.2)} Z", hair)
    elif st == "tech":
        out += blob(f"M{fmt(cx - r * 1.06)},{fmt(cy + r * 0.35)} C{fmt(cx - r * 1.2)},{fmt(cy - r * 1.3)} {fmt(cx + r * 1.2)},{fmt(cy - r * 1.3)} {fmt(cx + r * 1.06)},{fmt(cy + r * 0.35)} Z", hair)
    return out


def eyes(cx, cy, r, expr, eye_col):
    ex, ey = r * 0.38, cy + r * 0.1
    ox = cx + r * 0.08
    out = ""
    if expr in ("happy", "cheer"):
        for s in (-1, 1):
            x = ox + s * ex
            out += f'<path d="M{fmt(x - r * 0.15)},{fmt(ey + r * 0.04)} Q{fmt(x)},{fmt(ey - r * 0.2)} {fmt(x + r * 0.15)},{fmt(ey + r * 0.04)}" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    elif expr == "hurt":
        for s in (-1, 1):
            x = ox + s * ex
            out += (f'<path d="M{fmt(x - s * r * 0.13)},{fmt(ey - r * 0.13)} L{fmt(x + s * r * 0.12)},{fmt(ey)} L{fmt(x - s * r * 0.13)},{fmt(ey + r * 0.13)}" '
                    f'fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>')
    elif expr == "wink":
        x = ox - ex
        out += f'<path d="M{fmt(x - r * 0.15)},{fmt(ey)} Q{fmt(x)},{fmt(ey - r * 0.16)} {fmt(x + r * 0.15)},{fmt(ey)}" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        out += _eye(ox + ex, ey, r, eye_col, 1.05)
    else:
        squint = {"focus": 0.7, "angry": 0.7, "smug": 0.6, "surprised": 1.2}.get(expr, 1.0)
        for s in (-1, 1):
            out += _eye(ox + s * ex, ey, r, eye_col, squint)
        if expr == "sad":
            for s in (-1, 1):
                x = ox + s * ex
                out += f'<path d="M{fmt(x - s * r * 0.17)},{fmt(ey - r * 0.24)} L{fmt(x + s * r * 0.15)},{fmt(ey - r * 0.36)}" stroke="{INK}" stroke-width="4.5" stroke-linecap="round"/>'
        elif expr == "smug":
            for s in (-1, 1):
                x = ox + s * ex
                out += f'<path d="M{fmt(x - r * 0.16)},{fmt(ey - r * 0.1)} L{fmt(x + r * 0.16)},{fmt(ey - r * 0.1)}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
        elif expr == "surprised":
            for s in (-1, 1):
                x = ox + s * ex
                out += f'<path d="M{fmt(x - r * 0.14)},{fmt(ey - r * 0.38)} Q{fmt(x)},{fmt(ey - r * 0.48)} {fmt(x + r * 0.14)},{fmt(ey - r * 0.38)}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
        if expr == "angry":
            for s in (-1, 1):
                x = ox + s * ex
                out += f'<path d="M{fmt(x - r * 0.17)},{fmt(ey - r * (0.3 if s > 0 else 0.22))} L{fmt(x + r * 0.17)},{fmt(ey - r * (0.22 if s > 0 else 0.3))}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    return out


def _eye(x, y, r, col, squint):
    ry = r * 0.2 * squint
    return (f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r * 0.13)}" ry="{fmt(ry)}" fill="{col}"/>'
            f'<ellipse cx="{fmt(x + r * 0.04)}" cy="{fmt(y - ry * 0.4)}" rx="{fmt(r * 0.055)}" ry="{fmt(r * 0.065 * squint)}" fill="{WHITE}"/>'
            f'<circle cx="{fmt(x - r * 0.05)}" cy="{fmt(y + ry * 0.45)}" r="{fmt(r * 0.025)}" fill="{WHITE}"/>')


def mouth(cx, cy, r, expr):
    mx, my = cx + r * 0.1, cy + r * 0.45
    if expr in ("happy", "cheer", "wink"):
        w = r * (0.2 if expr != "wink" else 0.24)
        return (f'<path d="M{fmt(mx - w)},{fmt(my - r * 0.04)} Q{fmt(mx)},{fmt(my + r * 0.32)} {fmt(mx + w)},{fmt(my - r * 0.04)} Z" '
                f'fill="{MOUTH}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')
    if expr == "hurt":
        return f'<path d="M{fmt(mx - r * 0.16)},{fmt(my + r * 0.04)} q{fmt(r * 0.08)},{fmt(-r * 0.08)} {fmt(r * 0.16)},0 t{fmt(r * 0.16)},0" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    if expr == "sad":
        return f'<path d="M{fmt(mx - r * 0.14)},{fmt(my + r * 0.08)} Q{fmt(mx)},{fmt(my - r * 0.08)} {fmt(mx + r * 0.14)},{fmt(my + r * 0.08)}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    if expr == "surprised":
        return f'<ellipse cx="{fmt(mx)}" cy="{fmt(my + r * 0.04)}" rx="{fmt(r * 0.08)}" ry="{fmt(r * 0.11)}" fill="{MOUTH}" stroke="{INK}" stroke-width="3"/>'
    if expr == "smug":
        return f'<path d="M{fmt(mx - r * 0.14)},{fmt(my + r * 0.02)} Q{fmt(mx + r * 0.02)},{fmt(my + r * 0.1)} {fmt(mx + r * 0.18)},{fmt(my - r * 0.08)}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    if expr in ("focus", "angry"):
        return f'<path d="M{fmt(mx - r * 0.12)},{fmt(my + r * 0.02)} L{fmt(mx + r * 0.12)},{fmt(my)}" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    return f'<path d="M{fmt(mx - r * 0.12)},{fmt(my - r * 0.02)} Q{fmt(mx)},{fmt(my + r * 0.12)} {fmt(mx + r * 0.12)},{fmt(my - r * 0.02)}" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'


def head_front(k, cx, cy, r, expr, headgear=True, cloth=None):
    hair, hsh = k["hair"]
    skin, skin_sh = k.get("skin", (SKIN, SKIN_SH))
    st = k["style"]
    out = ""
    # Face with a cel-shaded lower side.
    out += f'<clipPath id="face"><ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(r)}" ry="{fmt(r * 0.96)}"/></clipPath>'
    out += ellipse(cx, cy, r, r * 0.96, skin, stroke=False)
    out += f'<ellipse clip-path="url(#face)" cx="{fmt(cx - r * 0.25)}" cy="{fmt(cy - r * 0.3)}" rx="{fmt(r * 1.12)}" ry="{fmt(r * 1.08)}" fill="none" stroke="{skin_sh}" stroke-width="{fmt(r * 0.35)}"/>'
    out += ellipse(cx, cy, r, r * 0.96, "none")
    # Ear on the near side.
    out += ellipse(cx - r * 0.88, cy + r * 0.18, r * 0.16, r * 0.2, skin)
    if "eye" not in k:
        for s in (-1, 1):
            out += ellipse(cx + r * 0.08 + s * r * 0.58, cy + r * 0.38, r * 0.14, r * 0.08, BLUSH, stroke=False, extra='opacity="0.8"')
    out += eyes(cx, cy, r, expr, k.get("eye", EYE))
    out += mouth(cx, cy, r, expr)
    # Hair on top of the face.
    if st == "bob":
        out += blob(bangs_path(cx, cy, r, 4), hair)
        out += f'<path d="M{fmt(cx + r * 0.05)},{fmt(cy - r * 0.98)} q{fmt(r * 0.05)},{fmt(-r * 0.45)} {fmt(r * 0.38)},{fmt(-r * 0.35)}" fill="none" stroke="{INK}" stroke-width="{fmt(r * 0.12 + 8)}" stroke-linecap="round"/>'
        out += f'<path d="M{fmt(cx + r * 0.05)},{fmt(cy - r * 0.98)} q{fmt(r * 0.05)},{fmt(-r * 0.45)} {fmt(r * 0.38)},{fmt(-r * 0.35)}" fill="none" stroke="{hair}" stroke-width="{fmt(r * 0.12)}" stroke-linecap="round"/>'
        out += _star(cx - r * 0.62, cy - r * 0.42, r * 0.17, "#ffd23f")
    elif st == "ponytail":
        out += blob(bangs_path(cx, cy, r, 3, low=0.3), hair)
    elif st == "pigtails":
        out += blob(bangs_path(cx, cy, r, 5, low=0.2), hair)
    elif st == "short":
        out += blob(bangs_path(cx, cy, r, 3, low=0.34, side=1.05), hair)
        if k.get("trim", True):  # power's own headband; other people have plain hair
            out += f'<path d="M{fmt(cx - r * 0.95)},{fmt(cy - r * 0.38)} Q{fmt(cx)},{fmt(cy - r * 0.62)} {fmt(cx + r * 0.95)},{fmt(cy - r * 0.38)}" fill="none" stroke="{INK}" stroke-width="{fmt(r * 0.2 + 8)}" stroke-linecap="round"/>'
            out += f'<path d="M{fmt(cx - r * 0.95)},{fmt(cy - r * 0.38)} Q{fmt(cx)},{fmt(cy - r * 0.62)} {fmt(cx + r * 0.95)},{fmt(cy - r * 0.38)}" fill="none" stroke="#f2f2f2" stroke-width="{fmt(r * 0.2)}" stroke-linecap="round"/>'
    elif st == "messy":
        out += blob(bangs_path(cx, cy, r, 5, low=0.28), hair)
        if k.get("trim", True):  # chaos's lightning clip
            out += _bolt(cx + r * 0.55, cy - r * 0.55, r * 0.3)
    elif st == "tech":
        out += blob(bangs_path(cx, cy, r, 3, low=0.3), hair)
        if headgear:
            c0, c1 = cloth or k["cloth"]
            # Cap with the brim toward the front, goggles on the crown.
            out += blob(f"M{fmt(cx - r * 1.02)},{fmt(cy - r * 0.28)} C{fmt(cx - r * 1.05)},{fmt(cy - r * 1.35)} {fmt(cx + r * 1.05)},{fmt(cy - r * 1.35)} {fmt(cx + r * 1.02)},{fmt(cy - r * 0.28)} Z", c0)
            out += blob(f"M{fmt(cx + r * 0.4)},{fmt(cy - r * 0.36)} Q{fmt(cx + r * 1.2)},{fmt(cy - r * 0.5)} {fmt(cx + r * 1.45)},{fmt(cy - r * 0.22)} Q{fmt(cx + r * 0.95)},{fmt(cy - r * 0.12)} {fmt(cx + r * 0.4)},{fmt(cy - r * 0.22)} Z", c1)
            out += f'<path d="M{fmt(cx - r * 0.98)},{fmt(cy - r * 0.58)} Q{fmt(cx)},{fmt(cy - r * 0.85)} {fmt(cx + r * 0.98)},{fmt(cy - r * 0.58)}" fill="none" stroke="{INK}" stroke-width="12"/>'
            out += f'<path d="M{fmt(cx - r * 0.98)},{fmt(cy - r * 0.58)} Q{fmt(cx)},{fmt(cy - r * 0.85)} {fmt(cx + r * 0.98)},{fmt(cy - r * 0.58)}" fill="none" stroke="#6f7787" stroke-width="5"/>'
            for s in (-1, 1):
                out += ellipse(cx + r * 0.1 + s * r * 0.3, cy - r * 0.76, r * 0.2, r * 0.17, "#9befff")
                out += ellipse(cx + r * 0.05 + s * r * 0.3, cy - r * 0.8, r * 0.07, r * 0.05, WHITE, stroke=False)
        else:
            out += f'<path d="M{fmt(cx - r * 0.1)},{fmt(cy - r * 0.95)} q{fmt(r * 0.1)},{fmt(-r * 0.3)} {fmt(r * 0.35)},{fmt(-r * 0.25)}" fill="none" stroke="{INK}" stroke-width="{fmt(r * 0.1 + 8)}" stroke-linecap="round"/>'
            out += f'<path d="M{fmt(cx - r * 0.1)},{fmt(cy - r * 0.95)} q{fmt(r * 0.1)},{fmt(-r * 0.3)} {fmt(r * 0.35)},{fmt(-r * 0.25)}" fill="none" stroke="{hair}" stroke-width="{fmt(r * 0.1)}" stroke-linecap="round"/>'
    return out


def _star(x, y, r, col, rot_deg=-10):
    pts = []
    for i in range(10):
        a = math.radians(rot_deg - 90 + i * 36)
        rr = r if i % 2 == 0 else r * 0.48
        pts.append(f"{fmt(x + math.cos(a) * rr)},{fmt(y + math.sin(a) * rr)}")
    return f'<polygon points="{" ".join(pts)}" fill="{col}" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'


def _bolt(x, y, s):
    p = [(0, -1), (0.55, -1), (0.2, -0.15), (0.6, -0.15), (-0.25, 1.1), (0.0, 0.15), (-0.4, 0.15)]
    return f'<polygon points="{" ".join(f"{fmt(x + a * s)},{fmt(y + b * s)}" for a, b in p)}" fill="#ffd23f" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'


# ---------------------------------------------------------------- body and poses


def pose_table(name, kd):
    """Pose parameters: hip point, torso lean (deg), legs and arms as end points relative to the joints."""
    H = kd["H"]
    cx, cy, r = kd["head"]
    foot_y = H - 4
    L = kd["leg"]
    hip = (cx - 2, foot_y - L - 6)
    base = dict(hip=hip, lean=0.0, head=dict(), expr="normal",
                legs=[((-9, L + 2), 0), ((9, L + 2), 0)],   # (foot offset from hip joint, knee bend) back, front
                arms=[((-20, 34), -4), ((22, 34), 4)],     # (hand offset from shoulder, elbow bend) back, front
                extra=None, dy=0.0)
    p = dict(base)
    if name == "idle1":
        p.update(dy=1.5, head=dict(dy=1.5), arms=[((-21, 33), -5), ((23, 33), 5)])
    elif name.startswith("walk"):
        i = int(name[4:])
        ph = i / 8 * 2 * math.pi
        bob = WALK_BOB[i]
        sw, lift = math.sin(ph), math.cos(ph)
        p.update(lean=7.0, dy=bob * 0.8, head=dict(deg=6.5, dx=8, dy=-3 + bob),
                 legs=[((-sw * 20, L - max(0, -lift) * 8), -6), ((sw * 20, L - max(0, lift) * 8), 6)],
                 arms=[((sw * 18 - 4, 32), -6), ((-sw * 18 + 6, 32), 6)])
    elif name.startswith("rs"):
        # The sport clone's sprint: six phases, leaning in, long strides and pumping arms.
        i = int(name[2:])
        ph = i / 6 * 2 * math.pi
        sw, lift = math.sin(ph), math.cos(ph)
        up = abs(math.sin(ph)) * 3
        p.update(lean=15.0, dy=-up, head=dict(deg=11, dx=13, dy=-2 - up), expr="happy",
                 legs=[((-sw * 30, L - max(0, -lift) * 18), -12), ((sw * 30, L - max(0, lift) * 18), 12)],
                 arms=[((sw * 26 - 2, 18), -12), ((-sw * 26 + 8, 18), 12)])
    elif name in ("jump", "run2", "djump"):
        p.update(dy=-6, head=dict(deg=-4, dy=-6), expr="happy" if name == "djump" else "normal",
                 legs=[((-14, L - 16), -12), ((16, L - 20), 14)], arms=[((-26, -22), -8), ((28, 14), 8)])
        if name == "djump":
            p.update(lean=-18, head=dict(deg=-18, dy=-8, dx=-4), legs=[((-18, L - 22), -14), ((12, L - 26), 14)],
                     arms=[((-30, -4), -10), ((30, -10), 10)])
    elif name == "run0":
        p.update(dy=-4, head=dict(deg=3, dy=-4), expr="normal",
                 legs=[((-12, L + 2), -4), ((12, L - 2), 6)], arms=[((-30, -18), -6), ((30, -20), 6)])
    elif name == "hurt":
        p.update(lean=-10, head=dict(deg=-12, dx=-6, dy=2), expr="hurt",
                 legs=[((-16, L), -6), ((10, L - 4), 8)], arms=[((-28, -10), -10), ((26, -14), 10)])
    elif name == "dash":
        p.update(lean=24, dy=4, head=dict(deg=14, dx=22, dy=4), expr="focus",
                 legs=[((-28, L - 8), -10), ((22, L - 6), 10)], arms=[((-34, 10), -6), ((-26, 22), 6)])
    elif name == "push":
        p.update(lean=18, head=dict(deg=10, dx=14, dy=3), expr="focus",
                 legs=[((-24, L - 2), -6), ((8, L), 10)], arms=[((30, 2), -6), ((36, 6), 6)])
    elif name in ("cheer", "happy"):
        p.update(dy=-4, head=dict(deg=-3, dy=-4), expr="cheer",
                 legs=[((-12, L), -3), ((12, L), 3)], arms=[((-22, -38), -6), ((26, -38), 6)])
        if name == "cheer" and kd.get("stripe"):
            p.update(arms=[((-22, 30), -6), ((16, -40), 6)])
    elif name == "wave":
        p.update(head=dict(deg=-4, dy=0), expr="happy", arms=[((-20, 34), -4), ((30, -34), -12)])
    elif name == "repair":
        p.update(lean=14, dy=6, head=dict(deg=9, dx=10, dy=6), expr="focus",
                 legs=[((-16, L - 8), -14), ((18, L - 8), 14)], arms=[((22, 14), -4), ((34, 8), 4)], extra="wrench")
    elif name == "walljump":
        p.update(lean=-8, head=dict(deg=-8, dx=-4), expr="focus",
                 legs=[((-6, L), -8), ((22, L - 18), 12)], arms=[((-26, -30), -8), ((30, -4), 6)])
    elif name == "special":
        p.update(expr="wink")
        if kd is KINDS.get("power"):
            p.update(head=dict(dy=4), expr="focus", dy=2,
                     legs=[((-20, L), -6), ((20, L), 6)], arms=[((-30, -50), -8), ((32, -50), 8)], extra="crate")
        elif kd is KINDS.get("mini"):
            p.update(dy=2, head=dict(deg=-6, dy=2), expr="happy", legs=[((-6, L), 4), ((6, L), -4)],
                     arms=[((-10, 16), -16), ((12, 16), 16)], extra="sparkle")
        else:
            p.update(lean=-4, head=dict(deg=-8, dx=-2), expr="wink",
                     legs=[((-16, L), -6), ((14, L), 6)], arms=[((-34, -20), -8), ((36, -24), 8)], extra="magic")
    elif name == "throw":
        p.update(lean=10, head=dict(deg=6, dx=8), expr="angry", arms=[((-30, 6), -6), ((36, -22), 10)])
    elif name == "defeated":
        p.update(lean=-4, dy=8, head=dict(deg=12, dx=-2, dy=12), expr="hurt",
                 legs=[((-22, L - 14), -16), ((22, L - 14), 16)], arms=[((-22, 26), -8), ((22, 28), 8)])
    elif name == "scoot":
        # Riding the scooter: feet together on the deck, both hands forward on the grip.
        p.update(lean=6, head=dict(deg=4, dx=6, dy=-1), expr="happy",
                 legs=[((-8, L + 2), -5), ((12, L + 2), 6)], arms=[((30, 8), -10), ((36, 6), 8)])
    elif name == "scoot_fast":
        p.update(lean=20, dy=6, head=dict(deg=12, dx=20, dy=6), expr="focus",
                 legs=[((-18, L - 6), -16), ((10, L - 6), 14)], arms=[((40, 16), -6), ((46, 14), 6)])
    elif name == "scoot_jump":
        p.update(lean=-6, dy=-2, head=dict(deg=-6, dx=0, dy=-3), expr="cheer",
                 legs=[((-14, L - 16), -16), ((14, L - 18), 16)], arms=[((30, -4), -10), ((38, -6), 8)])
    elif name == "lift":
        # Arms up as in the power clone's special, with empty hands: the stage puts the van in them.
        p = pose_table("special", kd)
        p.update(extra=None, expr="happy")
    elif name == "run1":
        p = pose_table("walk4", kd)
        p.update(lean=14, head=dict(deg=10, dx=14, dy=0))
    return p


def frame_matrix(kind, name, kd, pose):
    cx, cy, r = kd["head"]
    pivot = (cx, cy + r)
    if kind == "orig" and name.startswith("walk"):
        a, b, c, d, e = ORIG_WALK
        return (a, b, c, d, e, -7.71 + WALK_BOB[int(name[4:])])
    if name == "idle0":
        return (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
    h = pose["head"]
    return head_matrix(pivot, h.get("deg", 0), h.get("dx", 0), h.get("dy", 0), h.get("s", 1.0))


def draw_frame(kind, name, kd, headgear=True, palette=None, info=None):
    """SVG text of one frame and its head transform. palette overrides the cloth colours."""
    W, H = kd["W"], kd["H"]
    cx, cy, r = kd["head"]
    pose = pose_table(name, kd)
    m = frame_matrix(kind, name, kd, pose)
    c0, c1 = palette or kd["cloth"]
    skin, skin_sh = kd.get("skin", (SKIN, SKIN_SH))
    legcol = c0 if kd["legcol"] == kd["cloth"][0] else kd["legcol"]
    if kd["legcol"] == SKIN:
        legcol = skin
    tw, bw = kd["torso"]
    limb_w = kd["limb"]
    dy = pose["dy"]
    hip = (pose["hip"][0], pose["hip"][1] + dy)
    neck = apply(m, (cx, cy + r * 0.92))
    # The torso runs from the hip to just under the neck, so it follows the head.
    top = (neck[0], neck[1] + 2)
    axis = (top[0] - hip[0], top[1] - hip[1])
    length = math.hypot(*axis)
    ang = math.degrees(math.atan2(axis[0], -axis[1]))
    shoulder_y = 8
    mat = f'transform="translate({fmt(hip[0])},{fmt(hip[1])}) rotate({fmt(ang)})"'
    torso_d = (f"M{fmt(-bw / 2)},6 C{fmt(-bw / 2 - 2)},{fmt(-length * 0.5)} {fmt(-tw / 2)},{fmt(-length + 4)} {fmt(-tw / 2 + 6)},{fmt(-length)} "
               f"L{fmt(tw / 2 - 6)},{fmt(-length)} C{fmt(tw / 2)},{fmt(-length + 4)} {fmt(bw / 2 + 2)},{fmt(-length * 0.5)} {fmt(bw / 2)},6 Z")
    shoulders = [rot((hip[0] + s * (tw / 2 - 3), hip[1] - length + shoulder_y), hip, math.radians(ang)) for s in (-1, 1)]
    hips = [rot((hip[0] + s * 8, hip[1]), hip, math.radians(ang) * 0.3) for s in (-1, 1)]

    def leg(i, back):
        (fx, fy), bend = pose["legs"][i]
        h = hips[i]
        foot = (h[0] + fx, h[1] + fy)
        col = shade(legcol, 0.86) if back else legcol
        s = limb(h, foot, bend, limb_w, col)
        shoe = kd["shoe"]
        s += ellipse(foot[0] + 4, foot[1] - 1, limb_w * 0.85, limb_w * 0.55, shade(shoe, 0.85) if back else shoe)
        return s

    def arm(i, back):
        (hx, hy), bend = pose["arms"][i]
        s0 = shoulders[i]
        hand = (s0[0] + hx, s0[1] + hy)
        sleeve = kd.get("sleeve")
        col = skin
        if kd.get("shirt"):
            col = kd["shirt"]
        s = limb(s0, hand, bend, limb_w - 2, shade(col, 0.88) if back else col)
        if sleeve:
            mid = (s0[0] + hx * 0.42, s0[1] + hy * 0.42)
            s += limb(s0, mid, bend * 0.4, limb_w + 2, c1 if back else c0)
        s += f'<circle cx="{fmt(hand[0])}" cy="{fmt(hand[1])}" r="{fmt(limb_w * 0.62)}" fill="{skin_sh if back else skin}" stroke="{INK}" stroke-width="4"/>'
        return s, hand

    svg = ""
    hb = head_back(kd, cx, cy, r)
    svg += f'<g transform="matrix({",".join("%.5f" % v for v in m)})">{hb}</g>'
    a_back, _ = arm(0, True)
    svg += a_back
    svg += leg(0, True) + leg(1, False)
    # Torso, two-tone: the shade on the back half.
    torso = f'<clipPath id="torso"><path d="{torso_d}"/></clipPath>'
    torso += f'<path d="{torso_d}" fill="{c0}"/>'
    torso += f'<rect clip-path="url(#torso)" x="{fmt(-bw)}" y="{fmt(-length - 4)}" width="{fmt(bw * 0.6)}" height="{fmt(length + 12)}" fill="{c1}"/>'
    if kd.get("skirt"):
        sk = f"M{fmt(-bw / 2 - 2)},-14 L{fmt(-bw / 2 - 14)},14 Q0,22 {fmt(bw / 2 + 14)},14 L{fmt(bw / 2 + 2)},-14 Z"
        torso += f'<path d="{sk}" fill="{c0}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        torso += f'<path d="M{fmt(-bw / 2 - 6)},-6 L{fmt(-bw / 2 - 14)},14 Q{fmt(-bw * 0.3)},19 {fmt(-bw * 0.15)},18 Z" fill="{c1}"/>'
    if kd.get("shirt"):
        # Overall bib over a shirt.
        torso += f'<path d="M{fmt(-tw / 2 + 6)},{fmt(-length)} L{fmt(tw / 2 - 6)},{fmt(-length)} L{fmt(tw / 2 - 2)},{fmt(-length * 0.55)} L{fmt(-tw / 2 + 2)},{fmt(-length * 0.55)} Z" fill="{kd["shirt"]}"/>'
        torso += f'<rect x="{fmt(-tw / 2 + 8)}" y="{fmt(-length * 0.62)}" width="{fmt(tw - 16)}" height="{fmt(length * 0.3)}" rx="4" fill="{c0}" stroke="{INK}" stroke-width="3"/>'
        for s in (-1, 1):
            torso += f'<circle cx="{fmt(s * (tw / 2 - 11))}" cy="{fmt(-length * 0.58)}" r="3" fill="#ffe9a8" stroke="{INK}" stroke-width="2"/>'
    if kd.get("stripe"):
        torso += f'<path d="M{fmt(-2)},{fmt(-length + 2)} L{fmt(-2)},4" stroke="{WHITE}" stroke-width="5"/>'
        torso += f'<path d="M{fmt(tw / 2 - 4)},{fmt(-length * 0.75)} L{fmt(bw / 2 - 4)},-4" stroke="{WHITE}" stroke-width="4" clip-path="url(#torso)"/>'
    if kd.get("belt"):
        torso += f'<rect x="{fmt(-bw / 2 - 1)}" y="-6" width="{fmt(bw + 2)}" height="10" fill="#5a4a3a" stroke="{INK}" stroke-width="3"/>'
        torso += f'<rect x="-6" y="-7" width="12" height="12" rx="2" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
        torso += f'<path d="M-9,{fmt(-length * 0.62)} l9,-9 l9,9 l-9,9 Z" fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    if kd.get("style") == "bob" and "eye" not in kd:
        torso += f'<path d="M-11,{fmt(-length + 1)} Q0,{fmt(-length + 14)} 11,{fmt(-length + 1)}" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
        torso += _heart(4, -length * 0.45, 7, "#ffd23f")
    if kd.get("style") == "messy" and kd.get("trim", True):
        torso += _bolt(2, -length * 0.45, 10)
    torso += f'<path d="{torso_d}" fill="none" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    svg += f"<g {mat}>{torso}</g>"
    hf = head_front(kd, cx, cy, r, pose["expr"], headgear, (c0, c1))
    front_arm, hand = arm(1, False)
    raised = pose["arms"][1][0][1] < -20
    if raised:
        svg += f'<g transform="matrix({",".join("%.5f" % v for v in m)})">{hf}</g>' + front_arm
    else:
        svg += front_arm + f'<g transform="matrix({",".join("%.5f" % v for v in m)})">{hf}</g>'
    if info is not None:
        info["hand"] = hand
    ex = pose["extra"]
    if ex == "wrench":
        svg += _wrench(hand[0], hand[1])
    elif ex == "crate":
        svg += crate_svg(kd)
    elif ex == "sparkle":
        for (x, y, s) in ((cx + r * 1.3, cy - r * 0.6, 12), (cx - r * 1.35, cy - r * 0.2, 9), (cx + r * 1.15, cy + r * 1.1, 8)):
            svg += _sparkle(x, y, s, "#fff3a8")
    elif ex == "magic":
        svg += _sparkle(hand[0] + 8, hand[1] - 10, 13, "#66ebff") + _sparkle(hand[0] - 16, hand[1] - 24, 8, "#fff3a8")
    return lib.svg_doc(W, H, svg), m


def shadow_rim(svg):
    """A thin magenta glow around the dark clone, so she reads on the night and lab backgrounds."""
    head, body = svg[:svg.index(">") + 1], svg[svg.index(">") + 1:svg.rindex("</svg>")]
    rim = ('<defs><filter id="rim" x="-10%" y="-10%" width="120%" height="120%">'
           '<feMorphology in="SourceAlpha" operator="dilate" radius="2.5" result="grown"/>'
           '<feGaussianBlur in="grown" stdDeviation="1.8" result="soft"/>'
           '<feFlood flood-color="#ff4da6" flood-opacity="0.85"/><feComposite in2="soft" operator="in" result="glow"/>'
           '<feMerge><feMergeNode in="glow"/><feMergeNode in="SourceGraphic"/></feMerge></filter></defs>')
    return f'{head}{rim}<g filter="url(#rim)">{body}</g></svg>'


def crate_svg(kd):
    """The crate carried overhead on power's special frame; its bottom rests on the head."""
    cx, cy, r = kd["head"]
    x0, y0, w, h = cx - 54, cy - r - 38, 108, 70
    wood, dark = "#c8955a", "#9a6c3c"
    s = f'<rect x="{fmt(x0)}" y="{fmt(y0)}" width="{w}" height="{h}" rx="6" fill="{wood}" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="{fmt(x0 + 2)}" y="{fmt(y0 + h - 16)}" width="{w - 4}" height="14" fill="{dark}"/>'
    s += f'<path d="M{fmt(x0 + 8)},{fmt(y0 + 8)} L{fmt(x0 + w - 8)},{fmt(y0 + h - 8)} M{fmt(x0 + w - 8)},{fmt(y0 + 8)} L{fmt(x0 + 8)},{fmt(y0 + h - 8)}" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
    s += f'<path d="M{fmt(x0 + 8)},{fmt(y0 + 8)} L{fmt(x0 + w - 8)},{fmt(y0 + h - 8)} M{fmt(x0 + w - 8)},{fmt(y0 + 8)} L{fmt(x0 + 8)},{fmt(y0 + h - 8)}" stroke="{dark}" stroke-width="4" stroke-linecap="round"/>'
    s += f'<rect x="{fmt(x0)}" y="{fmt(y0)}" width="{w}" height="{h}" rx="6" fill="none" stroke="{INK}" stroke-width="4"/>'
    for (hx, hy) in ((x0 + 6, y0 + h * 0.55), (x0 + w - 6, y0 + h * 0.55)):
        s += f'<circle cx="{fmt(hx)}" cy="{fmt(hy)}" r="{fmt(kd["limb"] * 0.62)}" fill="{SKIN}" stroke="{INK}" stroke-width="4"/>'
    return s


def _heart(x, y, s, col):
    return (f'<path d="M{fmt(x)},{fmt(y + s)} C{fmt(x - s * 1.6)},{fmt(y - s * 0.2)} {fmt(x - s * 0.6)},{fmt(y - s * 1.3)} {fmt(x)},{fmt(y - s * 0.4)} '
            f'C{fmt(x + s * 0.6)},{fmt(y - s * 1.3)} {fmt(x + s * 1.6)},{fmt(y - s * 0.2)} {fmt(x)},{fmt(y + s)} Z" fill="{col}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>')


def _sparkle(x, y, s, col):
    d = f"M{fmt(x)},{fmt(y - s)} Q{fmt(x + s * 0.2)},{fmt(y - s * 0.2)} {fmt(x + s)},{fmt(y)} Q{fmt(x + s * 0.2)},{fmt(y + s * 0.2)} {fmt(x)},{fmt(y + s)} Q{fmt(x - s * 0.2)},{fmt(y + s * 0.2)} {fmt(x - s)},{fmt(y)} Q{fmt(x - s * 0.2)},{fmt(y - s * 0.2)} {fmt(x)},{fmt(y - s)} Z"
    return f'<path d="{d}" fill="{col}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'


def _wrench(x, y):
    g = (f'<path d="M0,0 L30,-22" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
         f'<path d="M0,0 L30,-22" stroke="#b8c0cc" stroke-width="6" stroke-linecap="round"/>'
         f'<circle cx="34" cy="-25" r="9" fill="#b8c0cc" stroke="{INK}" stroke-width="4"/>'
         f'<circle cx="38" cy="-29" r="4" fill="{INK}"/>')
    return f'<g transform="translate({fmt(x)},{fmt(y)})">{g}</g>'


def shade(col, f):
    return lib.shade(col, f)


# ---------------------------------------------------------------- accessories


def acc_svg(acc, back, box):
    """Accessory drawn in orig head coordinates into box (x, y, w, h); white-ish so the tint shows."""
    x, y, w, h = box
    cx, cy, r = KINDS["orig"]["head"]
    s = ""
    if acc == "chef":
        s += blob(f"M{fmt(cx - 38)},{fmt(cy - 40)} C{fmt(cx - 62)},{fmt(cy - 48)} {fmt(cx - 52)},{fmt(cy - 82)} {fmt(cx - 26)},{fmt(cy - 74)} "
                  f"C{fmt(cx - 20)},{fmt(cy - 92)} {fmt(cx + 20)},{fmt(cy - 92)} {fmt(cx + 26)},{fmt(cy - 74)} "
                  f"C{fmt(cx + 52)},{fmt(cy - 82)} {fmt(cx + 62)},{fmt(cy - 48)} {fmt(cx + 38)},{fmt(cy - 40)} Z", "#ffffff")
        s += f'<path d="M{fmt(cx - 16)},{fmt(cy - 70)} Q{fmt(cx - 10)},{fmt(cy - 56)} {fmt(cx - 14)},{fmt(cy - 44)} M{fmt(cx + 14)},{fmt(cy - 70)} Q{fmt(cx + 8)},{fmt(cy - 56)} {fmt(cx + 12)},{fmt(cy - 44)}" fill="none" stroke="#d8dbe6" stroke-width="4" stroke-linecap="round"/>'
        s += blob(f"M{fmt(cx - 44)},{fmt(cy - 44)} Q{fmt(cx)},{fmt(cy - 56)} {fmt(cx + 44)},{fmt(cy - 44)} L{fmt(cx + 46)},{fmt(cy - 22)} Q{fmt(cx)},{fmt(cy - 34)} {fmt(cx - 46)},{fmt(cy - 22)} Z", "#eceef6")
    elif acc == "sailor":
        s += blob(f"M{fmt(cx - 46)},{fmt(cy - 30)} C{fmt(cx - 44)},{fmt(cy - 68)} {fmt(cx + 44)},{fmt(cy - 68)} {fmt(cx + 46)},{fmt(cy - 30)} Z", "#ffffff")
        s += blob(f"M{fmt(cx - 50)},{fmt(cy - 32)} Q{fmt(cx)},{fmt(cy - 42)} {fmt(cx + 50)},{fmt(cy - 32)} L{fmt(cx + 48)},{fmt(cy - 22)} Q{fmt(cx)},{fmt(cy - 30)} {fmt(cx - 48)},{fmt(cy - 22)} Z", "#3a5fb8")
        s += _anchor_mark(cx, cy - 50)
    elif acc == "ears":
        if back:
            s += blob(f"M{fmt(x + w * 0.9)},{fmt(y + h)} L{fmt(x + w * 0.1)},{fmt(y + h * 0.95)} Q{fmt(x)},{fmt(y + h * 0.3)} {fmt(x + w * 0.5)},{fmt(y + 2)} Z", "#c98a4a")
        else:
            for sgn in (-1, 1):
                bx = cx + sgn * 28
                s += blob(f"M{fmt(bx - 18)},{fmt(cy - 12)} L{fmt(bx + sgn * 6)},{fmt(cy - 58)} L{fmt(bx + 20)},{fmt(cy - 14)} Z", "#f0a860")
                s += f'<path d="M{fmt(bx - 9)},{fmt(cy - 17)} L{fmt(bx + sgn * 5)},{fmt(cy - 46)} L{fmt(bx + 11)},{fmt(cy - 18)} Z" fill="#ffe3cc"/>'
    elif acc == "beanie":
        s += blob(f"M{fmt(cx - 50)},{fmt(cy - 14)} C{fmt(cx - 52)},{fmt(cy - 70)} {fmt(cx + 52)},{fmt(cy - 70)} {fmt(cx + 50)},{fmt(cy - 14)} Z", "#ffffff")
        for i in range(-3, 4):
            s += f'<path d="M{fmt(cx + i * 13)},{fmt(cy - 52 + abs(i) * 2)} L{fmt(cx + i * 14)},{fmt(cy - 22)}" stroke="#d9dbe4" stroke-width="4" stroke-linecap="round"/>'
        s += blob(f"M{fmt(cx - 52)},{fmt(cy - 26)} Q{fmt(cx)},{fmt(cy - 36)} {fmt(cx + 52)},{fmt(cy - 26)} L{fmt(cx + 50)},{fmt(cy - 10)} Q{fmt(cx)},{fmt(cy - 20)} {fmt(cx - 50)},{fmt(cy - 10)} Z", "#eceef6")
        s += f'<circle cx="{fmt(cx)}" cy="{fmt(cy - 54)}" r="9" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
    elif acc == "headband":
        if back:
            s += blob(f"M{fmt(x + w)},{fmt(y + 6)} Q{fmt(x + w * 0.3)},{fmt(y)} {fmt(x + 2)},{fmt(y + h * 0.45)} L{fmt(x + w * 0.35)},{fmt(y + h * 0.6)} Q{fmt(x + w * 0.45)},{fmt(y + h * 0.3)} {fmt(x + w)},{fmt(y + h * 0.4)} Z", "#ffffff")
            s += blob(f"M{fmt(x + w)},{fmt(y + h * 0.35)} Q{fmt(x + w * 0.4)},{fmt(y + h * 0.55)} {fmt(x + w * 0.25)},{fmt(y + h - 2)} L{fmt(x + w * 0.55)},{fmt(y + h - 4)} Q{fmt(x + w * 0.6)},{fmt(y + h * 0.7)} {fmt(x + w)},{fmt(y + h * 0.65)} Z", "#eceef6")
        else:
            s += blob(f"M{fmt(x + 2)},{fmt(y + h * 0.75)} Q{fmt(x + w / 2)},{fmt(y - h * 0.35)} {fmt(x + w - 2)},{fmt(y + h * 0.75)} "
                      f"L{fmt(x + w - 4)},{fmt(y + h - 2)} Q{fmt(x + w / 2)},{fmt(y + h * 0.05)} {fmt(x + 4)},{fmt(y + h - 2)} Z", "#ffffff")
            s += f'<path d="M{fmt(x + 10)},{fmt(y + h * 0.68)} Q{fmt(x + w / 2)},{fmt(y - h * 0.1)} {fmt(x + w - 10)},{fmt(y + h * 0.68)}" fill="none" stroke="#d9dbe4" stroke-width="3"/>'
    elif acc == "bow":
        bx, by = x + w / 2, y + h / 2
        for sgn in (-1, 1):
            s += blob(f"M{fmt(bx)},{fmt(by)} C{fmt(bx + sgn * 14)},{fmt(by - 22)} {fmt(bx + sgn * 26)},{fmt(by - 14)} {fmt(bx + sgn * 23)},{fmt(by)} C{fmt(bx + sgn * 26)},{fmt(by + 14)} {fmt(bx + sgn * 14)},{fmt(by + 20)} {fmt(bx)},{fmt(by)} Z", "#ffffff")
            s += f'<path d="M{fmt(bx + sgn * 6)},{fmt(by - 5)} Q{fmt(bx + sgn * 14)},{fmt(by - 10)} {fmt(bx + sgn * 18)},{fmt(by - 3)}" fill="none" stroke="#d9dbe4" stroke-width="3" stroke-linecap="round"/>'
        s += ellipse(bx, by, 7, 8, "#eceef6")
    elif acc == "star":
        s += _star(x + w / 2, y + h / 2 + 2, w * 0.46, "#fff2b0", rot_deg=8)
        s += _sparkle(x + w * 0.86, y + h * 0.14, 5, "#ffffff")
    return lib.svg_doc(int(round(w * 2)), int(round(h * 2)), s, vb=f"{fmt(x)} {fmt(y)} {fmt(w)} {fmt(h)}")


def _anchor_mark(x, y):
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y - 6)}" r="3" fill="none" stroke="#3a5fb8" stroke-width="2.5"/>'
            f'<path d="M{fmt(x)},{fmt(y - 3)} L{fmt(x)},{fmt(y + 8)} M{fmt(x - 7)},{fmt(y + 3)} Q{fmt(x)},{fmt(y + 12)} {fmt(x + 7)},{fmt(y + 3)}" fill="none" stroke="#3a5fb8" stroke-width="2.5" stroke-linecap="round"/>')


def kind_rect(kind, box):
    ocx, ocy, orr = KINDS["orig"]["head"]
    cx, cy, r = KINDS[kind]["head"]
    s = r / orr
    x, y, w, h = box
    return (cx + (x - ocx) * s, cy + (y - ocy) * s, w * s, h * s)


def raw_rect(kind, acc, drawn):
    """The table's box that the game's fitting turns into the drawn box."""
    fit = ACC_FIT.get(acc + "@" + kind) or ACC_FIT.get(acc)
    if not fit:
        return drawn
    raise_, f = fit
    x, y, w, hd = drawn
    h = hd / f
    return (x, y + h * raise_ - h * (1 - f) * 0.5, w, h)


def r1(v):
    return round(v + 0.0, 1)


# ---------------------------------------------------------------- checks and build


def frames_of(kind):
    names = ["idle0", "idle1"] + ["walk%d" % i for i in range(8)]
    if kind in OWN_POSES:
        return names + ["jump", "hurt"] + OWN_POSES[kind]
    return names + ["run0", "run2", "special"] + EXTRA_POSES.get(kind, [])


def read_png_rgba(path):
    """Decodes a PNG to an RGBA array (through ffmpeg, which the pipeline has anyway)."""
    import numpy as np
    with open(path, "rb") as f:
        head = f.read(24)
    w, h = struct.unpack(">II", head[16:24])
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "rawvideo", "-pix_fmt", "rgba", "-"],
                         check=True, capture_output=True).stdout
    return np.frombuffer(raw, dtype=np.uint8).reshape(h, w, 4)


def band_pixels(img, band):
    import numpy as np
    center, width, min_sat = band
    rgb = img[..., :3].astype(np.float64) / 255
    a = img[..., 3]
    mx, mn = rgb.max(-1), rgb.min(-1)
    sat = np.where(mx > 0, (mx - mn) / np.maximum(mx, 1e-9), 0)
    d = np.maximum(mx - mn, 1e-9)
    r, g, b = rgb[..., 0], rgb[..., 1], rgb[..., 2]
    hue = np.where(mx == r, ((g - b) / d) % 6, np.where(mx == g, (b - r) / d + 2, (r - g) / d + 4)) / 6
    dist = np.abs(((hue - center) + 0.5) % 1.0 - 0.5)
    return (dist <= width) & (sat >= min_sat) & (a > 24) & (mx - mn > 0.02)


def build(ctx):
    anchors = {"RECT": {}, "FRAMES": {}, "COVER": {"power": {"special": "assets/chars/power/special_crate.png"}},
               "COVER_FIT": {"power": {"special": [11.0, 0.8], "special@ears": [17.0, 0.62]}}}
    checks = []
    for kind, kd in KINDS.items():
        anchors["FRAMES"][kind] = {}
        for fr in frames_of(kind):
            svg, m = draw_frame(kind, fr, kd)
            ctx.svg(f"assets/chars/{kind}/{fr}.png", svg, kd["W"], kd["H"])
            anchors["FRAMES"][kind][fr] = [round(m[0], 4), round(m[1], 4), round(m[2], 4), round(m[3], 4),
                                           round(m[4], 2), round(m[5], 2)]
            grey, _ = draw_frame(kind, fr, kd, palette=("#808080", "#6a6a6a"))
            checks.append((kind, fr, grey, kd, True))
            if kind == "tech":
                nog, _ = draw_frame(kind, fr, kd, headgear=False)
                ctx.svg(f"assets/chars/tech_nog/{fr}.png", nog, kd["W"], kd["H"])
        anchors["RECT"][kind] = {}
        for acc in ACCS:
            drawn = kind_rect(kind, ORIG_RECT[acc])
            e = {"front": [r1(v) for v in raw_rect(kind, acc, drawn)]}
            if acc in BACKS:
                e["back"] = [r1(v) for v in raw_rect(kind, acc, kind_rect(kind, ORIG_BACK[acc]))]
            anchors["RECT"][kind][acc] = e
            ctx.svg(f"assets/props114/acc/{kind}_{acc}.png", acc_svg(acc, False, ORIG_RECT[acc]),
                    round(ORIG_RECT[acc][2] * 2), round(ORIG_RECT[acc][3] * 2))
            if acc in BACKS:
                ctx.svg(f"assets/props114/acc/{kind}_{acc}_back.png", acc_svg(acc, True, ORIG_BACK[acc]),
                        round(ORIG_BACK[acc][2] * 2), round(ORIG_BACK[acc][3] * 2))
    pk = KINDS["power"]
    ctx.svg("assets/chars/power/special_crate.png", lib.svg_doc(pk["W"], pk["H"], crate_svg(pk)), pk["W"], pk["H"])
    for pose in ["idle", "run0", "run1", "jump", "throw", "defeated"]:
        fr = {"idle": "idle0", "run0": "walk2", "jump": "jump"}.get(pose, pose)
        svg, _ = draw_frame("shadow", fr, SHADOW)
        ctx.svg(f"assets/chars/shadow/{pose}.png", shadow_rim(svg), SHADOW["W"], SHADOW["H"])
    svg, _ = draw_frame("shadow", "walk2", SHADOW)
    ctx.svg("assets/props/shadow_pexo.png", shadow_rim(svg), SHADOW["W"], SHADOW["H"])
    ctx.write("assets/chars/acc_anchors.json", (json.dumps(anchors, indent=1) + "\n").encode())
    ctx.flush()
    _check_bands(ctx, checks)


def _check_bands(ctx, checks):
    """Fails the build when anything but the clothing of a kind falls into its hue band."""
    import tempfile
    bad = []
    tmpdir = tempfile.mkdtemp()
    for i, (kind, fr, svg, kd, _) in enumerate(checks):
        p = os.path.join(tmpdir, f"{kind}_{fr}.png")
        with open(p[:-4] + ".svg", "w") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-o", p, p[:-4] + ".svg"], check=True)
        n = int(band_pixels(read_png_rgba(p), CLOTH[kind]).sum())
        if n:
            bad.append(f"{kind}/{fr}: {n} px")
    if bad:
        raise SystemExit("colours outside the clothing fall into the clothing band: " + ", ".join(bad))
    # And the clothing itself must be in its band.
    for kind, kd in KINDS.items():
        for col in kd["cloth"]:
            r, g, b = lib.rgb01(col)
            h, s, v = colorsys.rgb_to_hsv(r, g, b)
            c, w, ms = CLOTH[kind]
            assert abs(((h - c) + 0.5) % 1 - 0.5) <= w and s >= ms, (kind, col)
