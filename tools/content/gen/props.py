"""World pictures of the game scene itself: the checkpoint lantern, the terminal, the lever switch,
the door and the harbour dog. Each stands on its bottom edge, the way the game places it.
"""
import lib
from lib import INK, shade


def checkpoint():
    """A lamp post whose lantern hangs left of the pole, where the game puts the warm glow when lit."""
    w, h = 160, 260
    lx, ly = w / 2 - 0.18 * w, h - 0.45 * h
    s = f'<ellipse cx="{w / 2}" cy="{h - 10}" rx="54" ry="10" fill="#000000" opacity="0.15"/>'
    s += f'<rect x="{w / 2 - 40}" y="{h - 34}" width="80" height="28" rx="10" fill="#9a8cb8" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="{w / 2 - 32}" y="{h - 30}" width="64" height="8" rx="4" fill="#b8acd4"/>'
    s += f'<rect x="{w / 2 + 6}" y="40" width="16" height="{h - 72}" rx="6" fill="#5a4a7a" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M{w / 2 + 14},{ly - 58} Q{w / 2 + 14},{ly - 80} {lx + 20},{ly - 78} L{lx},{ly - 78}" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
    s += f'<path d="M{w / 2 + 14},{ly - 58} Q{w / 2 + 14},{ly - 80} {lx + 20},{ly - 78} L{lx},{ly - 78}" fill="none" stroke="#5a4a7a" stroke-width="5" stroke-linecap="round"/>'
    s += f'<rect x="{lx - 2}" y="{ly - 78}" width="4" height="18" fill="{INK}"/>'
    # Lantern: roof, glass with a flame, base.
    s += f'<path d="M{lx - 26},{ly - 44} L{lx},{ly - 62} L{lx + 26},{ly - 44} Z" fill="{lib.PINK}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<rect x="{lx - 20}" y="{ly - 46}" width="40" height="50" rx="8" fill="#fff2b0" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M{lx},{ly - 32} q10,14 0,26 q-10,-12 0,-26 z" fill="#ffb030"/><path d="M{lx},{ly - 22} q5,7 0,14 q-5,-7 0,-14 z" fill="#fff8e0"/>'
    s += f'<rect x="{lx - 24}" y="{ly + 2}" width="48" height="10" rx="4" fill="{lib.PINK}" stroke="{INK}" stroke-width="4"/>'
    # A little flag on top of the post.
    s += f'<path d="M{w / 2 + 22},{44} L{w / 2 + 66},{58} L{w / 2 + 22},{74} Z" fill="{lib.CYAN}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    s += f'<circle cx="{w / 2 + 14}" cy="38" r="9" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>'
    return s, w, h


def terminal():
    w, h = 200, 240
    s = f'<ellipse cx="100" cy="{h - 8}" rx="80" ry="9" fill="#000000" opacity="0.15"/>'
    s += f'<path d="M40,{h - 8} L52,120 L148,120 L160,{h - 8} Z" fill="#6f7fa8" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<path d="M118,124 L126,{h - 12} L156,{h - 12} L146,124 Z" fill="#5a6890"/>'
    s += '<rect x="68" y="150" width="64" height="12" rx="6" fill="#3a4466"/>'
    for i, c in enumerate(("#ff5c8a", "#ffd23f", "#6bd157")):
        s += f'<circle cx="{80 + i * 20}" cy="190" r="7" fill="{c}" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="20" y="16" width="160" height="112" rx="18" fill="#8f9fc8" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="34" y="30" width="132" height="80" rx="10" fill="#1d2a4a" stroke="{INK}" stroke-width="4"/>'
    for i, ln in enumerate((84, 60, 100)):
        s += f'<rect x="46" y="{44 + i * 18}" width="{ln}" height="7" rx="3.5" fill="{lib.CYAN}" opacity="{0.9 - i * 0.2}"/>'
    s += '<rect x="40" y="34" width="50" height="8" rx="4" fill="#ffffff" opacity="0.25"/>'
    s += f'<rect x="96" y="2" width="8" height="16" fill="{INK}"/><circle cx="100" cy="4" r="6" fill="{lib.PINK}" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def switch():
    w, h = 160, 200
    s = f'<ellipse cx="80" cy="{h - 8}" rx="62" ry="8" fill="#000000" opacity="0.15"/>'
    s += f'<path d="M84,112 L120,30" stroke="{INK}" stroke-width="18" stroke-linecap="round"/><path d="M84,112 L120,30" stroke="#c0c8d8" stroke-width="9" stroke-linecap="round"/>'
    s += f'<circle cx="122" cy="26" r="18" fill="#ff5c5c" stroke="{INK}" stroke-width="5"/><circle cx="116" cy="20" r="6" fill="#ffc0c0"/>'
    s += f'<rect x="24" y="100" width="112" height="{h - 108}" rx="16" fill="#ffb347" stroke="{INK}" stroke-width="6"/>'
    s += '<rect x="32" y="106" width="96" height="14" rx="7" fill="#ffd28a"/>'
    s += f'<rect x="58" y="126" width="44" height="14" rx="7" fill="{INK}"/>'
    for i in range(4):
        s += f'<path d="M{40 + i * 22},{h - 40} l12,-18 l12,18 z" fill="{INK}" opacity="0.75"/>'
    return s, w, h


def door():
    w, h = 128, 192
    s = f'<rect x="4" y="4" width="{w - 8}" height="{h - 6}" rx="16" fill="#c07a48" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="{w * 0.55}" y="8" width="{w * 0.38}" height="{h - 14}" rx="12" fill="{shade("#c07a48", 0.85)}"/>'
    for y0 in (20, 104):
        s += f'<rect x="18" y="{y0}" width="{w - 36}" height="70" rx="10" fill="#d89660" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="30" y="28" width="{w - 60}" height="30" rx="8" fill="#9fe8ff" stroke="{INK}" stroke-width="3"/>'
    s += f'<circle cx="{w - 26}" cy="{h / 2 + 8}" r="8" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>'
    return s, w, h


def corgi():
    """The harbour dog, looking left."""
    w, h = 300, 240
    body, light, dark = "#f0a050", "#fff0de", "#c97a34"
    s = f'<ellipse cx="150" cy="{h - 8}" rx="110" ry="10" fill="#000000" opacity="0.15"/>'
    s += f'<path d="M240,118 q40,-26 44,-4 q-6,20 -40,22 z" fill="{body}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    for x in (96, 200):
        s += f'<rect x="{x - 16}" y="170" width="32" height="{h - 186}" rx="12" fill="{light}" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="70" y="100" width="190" height="96" rx="48" fill="{body}" stroke="{INK}" stroke-width="6"/>'
    s += f'<path d="M86,170 Q160,206 240,170 Q200,196 160,196 Q110,196 86,170 Z" fill="{light}"/>'
    s += f'<rect x="70" y="100" width="190" height="96" rx="48" fill="none" stroke="{INK}" stroke-width="6"/>'
    for x in (120, 232):
        s += f'<rect x="{x - 15}" y="176" width="30" height="{h - 190}" rx="12" fill="{light}" stroke="{INK}" stroke-width="5"/>'
    # Head with big ears, white blaze and muzzle, looking left.
    s += f'<path d="M60,70 L48,8 L96,46 Z" fill="{body}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<path d="M118,60 L142,4 L150,66 Z" fill="{dark}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<ellipse cx="96" cy="96" rx="60" ry="52" fill="{body}" stroke="{INK}" stroke-width="6"/>'
    s += f'<path d="M96,48 Q104,80 96,110 Q60,140 40,116 Q52,90 96,48 Z" fill="{light}"/>'
    s += f'<ellipse cx="50" cy="116" rx="30" ry="20" fill="{light}" stroke="{INK}" stroke-width="5"/>'
    s += f'<ellipse cx="30" cy="106" rx="10" ry="8" fill="{INK}"/><circle cx="27" cy="103" r="3" fill="#ffffff"/>'
    s += f'<path d="M40,128 q12,10 26,0" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    s += f'<path d="M50,132 q4,14 12,0" fill="#ff7f9c" stroke="{INK}" stroke-width="3"/>'
    for x in (70, 112):
        s += f'<ellipse cx="{x}" cy="86" rx="8" ry="10" fill="#2b2d52"/><circle cx="{x + 2}" cy="82" r="3" fill="#ffffff"/>'
    s += '<ellipse cx="128" cy="108" rx="10" ry="6" fill="#ffc2b0" opacity="0.8"/>'
    s += f'<path d="M66,150 Q96,164 126,150" fill="none" stroke="{lib.PINK}" stroke-width="10" stroke-linecap="round"/>'
    s += f'<circle cx="96" cy="162" r="8" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


PROPS = {"checkpoint": checkpoint, "terminal": terminal, "switch": switch, "door": door, "npc_corgi": corgi}


def build(ctx):
    for name, fn in PROPS.items():
        s, w, h = fn()
        ctx.svg(f"assets/props/{name}.png", lib.svg_doc(w, h, s), w, h)
