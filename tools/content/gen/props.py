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


def lamp():
    w, h = 120, 300
    s = f'<rect x="{w / 2 - 30}" y="{h - 24}" width="60" height="20" rx="8" fill="#5a4a7a" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="{w / 2 - 7}" y="70" width="14" height="{h - 92}" rx="6" fill="#6b5a90" stroke="{INK}" stroke-width="5"/>'
    s += f'<circle cx="{w / 2}" cy="52" r="40" fill="#fff2b0" opacity="0.35"/>'
    s += f'<path d="M{w / 2 - 26},74 L{w / 2 - 18},30 L{w / 2 + 18},30 L{w / 2 + 26},74 Z" fill="#fff2b0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<path d="M{w / 2 - 30},32 Q{w / 2},4 {w / 2 + 30},32 Z" fill="{lib.PINK}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<rect x="{w / 2 - 30}" y="72" width="60" height="10" rx="4" fill="{lib.PINK}" stroke="{INK}" stroke-width="4"/>'
    s += f'<circle cx="{w / 2}" cy="6" r="6" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def tank():
    """A tall glass tank of glowing violet liquid; the game puts a violet glow above it."""
    w, h = 200, 300
    s = f'<rect x="30" y="{h - 46}" width="140" height="40" rx="10" fill="#4a3a80" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="44" y="50" width="112" height="{h - 100}" rx="40" fill="#b48cff" opacity="0.55" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="50" y="120" width="100" height="{h - 176}" rx="34" fill="#9a6bff" opacity="0.8"/>'
    for i, (x, y, r) in enumerate(((80, 200, 8), (112, 170, 6), (96, 140, 5), (122, 226, 7))):
        s += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#ffffff" opacity="0.6"/>'
    s += f'<rect x="58" y="62" width="12" height="{h - 130}" rx="6" fill="#ffffff" opacity="0.35"/>'
    s += f'<rect x="30" y="24" width="140" height="36" rx="10" fill="#4a3a80" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="90" y="4" width="20" height="22" fill="#6b5a90" stroke="{INK}" stroke-width="5"/>'
    return s, w, h


def door_city():
    w, h = 180, 240
    s = f'<rect x="10" y="40" width="{w - 20}" height="{h - 44}" rx="8" fill="#ffd8a8" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="48" y="96" width="84" height="{h - 100}" rx="10" fill="#6fc3a8" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="60" y="108" width="60" height="50" rx="8" fill="#bff0ff" stroke="{INK}" stroke-width="4"/>'
    s += f'<circle cx="120" cy="180" r="6" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
    for i in range(6):
        c = lib.PINK if i % 2 == 0 else "#ffffff"
        s += f'<path d="M{4 + i * 29},20 L{33 + i * 29},20 L{33 + i * 29},56 Q{18.5 + i * 29},66 {4 + i * 29},56 Z" fill="{c}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    s += f'<rect x="0" y="10" width="{w}" height="14" rx="6" fill="{lib.PINK}" stroke="{INK}" stroke-width="5"/>'
    return s, w, h


def crate_w():
    w, h = 160, 150
    wood, dark = "#e0a868", "#b07a40"
    s = f'<rect x="8" y="10" width="{w - 16}" height="{h - 16}" rx="8" fill="{wood}" stroke="{INK}" stroke-width="6"/>'
    for y in (40, 76, 112):
        s += f'<rect x="12" y="{y}" width="{w - 24}" height="4" fill="{dark}"/>'
    s += f'<rect x="8" y="10" width="{w - 16}" height="24" rx="8" fill="{dark}" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M40,60 L120,120 M120,60 L40,120" stroke="{dark}" stroke-width="8" stroke-linecap="round"/>'
    return s, w, h


def signpost():
    w, h = 180, 220
    s = f'<rect x="82" y="30" width="16" height="{h - 34}" rx="5" fill="#a8784a" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M20,40 L140,40 L166,62 L140,84 L20,84 Z" fill="#ffd28a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    s += f'<path d="M160,104 L40,104 L14,126 L40,148 L160,148 Z" fill="#9ad1c8" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    for y in (58, 66):
        s += f'<rect x="38" y="{y}" width="{80 if y == 58 else 56}" height="5" rx="2.5" fill="#b07a40"/>'
    for y in (122, 130):
        s += f'<rect x="60" y="{y}" width="{80 if y == 122 else 52}" height="5" rx="2.5" fill="#3f8f84"/>'
    s += f'<ellipse cx="90" cy="{h - 6}" rx="40" ry="6" fill="#000000" opacity="0.15"/>'
    return s, w, h


def cracked_wall():
    """A breakable piece of wall, one cell wide and three high."""
    w, h = 64, 192
    s = f'<rect x="0" y="0" width="{w}" height="{h}" fill="#8a7ca8"/>'
    for r in range(12):
        off = 0 if r % 2 == 0 else 16
        for c in range(-1, 3):
            s += f'<rect x="{c * 32 + off + 1.5}" y="{r * 16 + 1.5}" width="29" height="13" rx="3" fill="#a699c4"/>'
    s += f'<path d="M30,0 L24,40 L40,70 L20,110 L36,150 L28,192" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<path d="M24,40 L6,56 M40,70 L58,86 M20,110 L4,122 M36,150 L56,164" fill="none" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
    s += f'<rect x="1.5" y="1.5" width="{w - 3}" height="{h - 3}" fill="none" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def hoop():
    w, h = 300, 520
    s = f'<rect x="200" y="120" width="22" height="{h - 130}" rx="8" fill="#7d8aa8" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="170" y="{h - 30}" width="90" height="24" rx="8" fill="#5a6890" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="60" y="40" width="170" height="120" rx="10" fill="#ffffff" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="110" y="80" width="70" height="50" rx="4" fill="none" stroke="{lib.PINK}" stroke-width="6"/>'
    s += '<path d="M80,170 L106,240 M96,170 L114,240 M130,170 L128,240 M164,170 L142,240 M180,170 L150,240 M100,205 L156,205" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>'
    s += f'<ellipse cx="130" cy="168" rx="56" ry="10" fill="none" stroke="{INK}" stroke-width="10"/><ellipse cx="130" cy="168" rx="56" ry="10" fill="none" stroke="#ff8a3c" stroke-width="5"/>'
    return s, w, h


def coffee_counter():
    w, h = 300, 240
    s = f'<rect x="10" y="100" width="{w - 20}" height="{h - 104}" rx="12" fill="#c98a5c" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="0" y="88" width="{w}" height="24" rx="8" fill="#f3d7a0" stroke="{INK}" stroke-width="6"/>'
    for x in (30, 110, 190):
        s += f'<rect x="{x}" y="130" width="70" height="80" rx="8" fill="#b07a50" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="40" y="20" width="80" height="70" rx="10" fill="#9fb0c8" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="56" y="52" width="20" height="26" rx="4" fill="#ffffff" stroke="{INK}" stroke-width="3"/>'
    s += f'<circle cx="100" cy="40" r="8" fill="{lib.PINK}" stroke="{INK}" stroke-width="3"/>'
    for x, c in ((180, "#ffffff"), (222, "#ffd8e8")):
        s += f'<path d="M{x},56 L{x + 30},56 L{x + 26},88 L{x + 4},88 Z" fill="{c}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
        s += f'<path d="M{x + 8},48 q4,-10 0,-20 M{x + 20},48 q4,-10 0,-20" fill="none" stroke="#d0c0d8" stroke-width="3" stroke-linecap="round"/>'
    return s, w, h


def keycard():
    w, h = 140, 100
    s = f'<rect x="6" y="10" width="{w - 12}" height="{h - 20}" rx="12" fill="{lib.CYAN}" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="6" y="10" width="{w - 12}" height="22" rx="10" fill="{lib.PINK}" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="20" y="46" width="34" height="28" rx="4" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>'
    s += '<rect x="66" y="48" width="54" height="6" rx="3" fill="#2a8fa8"/><rect x="66" y="62" width="38" height="6" rx="3" fill="#2a8fa8"/>'
    return s, w, h


def lab_door(open_):
    w, h = 200, 320
    s = f'<rect x="6" y="6" width="{w - 12}" height="{h - 8}" rx="18" fill="#5a4a90" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="24" y="30" width="{w - 48}" height="{h - 36}" rx="10" fill="#1c1038" stroke="{INK}" stroke-width="5"/>'
    if open_:
        s += f'<rect x="24" y="30" width="{w - 48}" height="30" rx="8" fill="#8a7ac8" stroke="{INK}" stroke-width="4"/>'
        s += f'<rect x="40" y="{h - 40}" width="{w - 80}" height="10" rx="5" fill="{lib.CYAN}" opacity="0.6"/>'
    else:
        for x in (24, w / 2):
            s += f'<rect x="{x}" y="30" width="{w / 2 - 24}" height="{h - 36}" rx="8" fill="#8a7ac8" stroke="{INK}" stroke-width="4"/>'
        s += f'<rect x="{w / 2 - 4}" y="30" width="8" height="{h - 36}" fill="{INK}"/>'
        for y in (90, 170, 250):
            s += f'<path d="M40,{y} L{w / 2 - 12},{y - 16} M{w / 2 + 12},{y - 16} L{w - 40},{y}" stroke="#ffd23f" stroke-width="8" stroke-linecap="round"/>'
    s += f'<circle cx="{w / 2}" cy="18" r="8" fill="{"#6bd157" if open_ else "#ff4d6d"}" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def neon_sign():
    """The data core: a tall glass column with a neon ring and a floating heart of light."""
    w, h = 260, 320
    s = f'<rect x="40" y="{h - 50}" width="180" height="44" rx="12" fill="#3c2f66" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="70" y="40" width="120" height="{h - 88}" rx="50" fill="#c07cff" opacity="0.35" stroke="{INK}" stroke-width="6"/>'
    s += f'<ellipse cx="130" cy="160" rx="86" ry="26" fill="none" stroke="{lib.PINK}" stroke-width="10"/>'
    s += '<ellipse cx="130" cy="160" rx="86" ry="26" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.8"/>'
    s += f'<circle cx="130" cy="150" r="34" fill="{lib.CYAN}" stroke="{INK}" stroke-width="5"/><circle cx="120" cy="140" r="10" fill="#ffffff" opacity="0.8"/>'
    s += f'<rect x="50" y="20" width="160" height="30" rx="10" fill="#3c2f66" stroke="{INK}" stroke-width="6"/>'
    return s, w, h


def hatch():
    w = h = 96
    s = f'<rect x="6" y="6" width="84" height="84" rx="14" fill="#9fb0c8" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="18" y="18" width="60" height="60" rx="8" fill="#7d8aa8" stroke="{INK}" stroke-width="4"/>'
    s += '<path d="M28,48 L68,48 M48,28 L48,68" stroke="#ffd23f" stroke-width="8" stroke-linecap="round"/>'
    for x, y in ((14, 14), (82, 14), (14, 82), (82, 82)):
        s += f'<circle cx="{x}" cy="{y}" r="4" fill="{INK}"/>'
    return s, w, h


def bread_basket():
    w, h = 120, 84
    s = f'<path d="M10,36 L110,36 L98,80 L22,80 Z" fill="#c98a4a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    for x in (30, 50, 70, 90):
        s += f'<path d="M{x},40 L{x - 4},76" stroke="#9a6232" stroke-width="3"/>'
    for cx, rot in ((42, -20), (76, 18)):
        s += f'<ellipse cx="{cx}" cy="30" rx="26" ry="14" fill="#f2c078" stroke="{INK}" stroke-width="4" transform="rotate({rot} {cx} 30)"/>'
        s += f'<path d="M{cx - 10},26 l6,6 m4,-8 l6,6" stroke="#c98a4a" stroke-width="3" stroke-linecap="round" transform="rotate({rot} {cx} 30)"/>'
    s += f'<rect x="6" y="32" width="108" height="10" rx="5" fill="#e0a868" stroke="{INK}" stroke-width="4"/>'
    return s, w, h


CRANE_W, CRANE_PH = 520, 640
CRANE_TOWER_X = 422
CRANE_TROLLEY = (47, 107)


def crane():
    """Harbour crane: the tower stands at picture x 422, the trolley hangs from the jib at (47, 107)."""
    w, h, tx = CRANE_W, CRANE_PH, CRANE_TOWER_X
    col, dark = "#ff8a5c", "#d9663a"
    s = f'<rect x="{tx - 50}" y="{h - 30}" width="100" height="26" rx="8" fill="#5a6890" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="{tx - 18}" y="96" width="36" height="{h - 124}" fill="{col}" stroke="{INK}" stroke-width="6"/>'
    for y in range(120, h - 40, 48):
        s += f'<path d="M{tx - 15},{y} L{tx + 15},{y + 44} M{tx + 15},{y} L{tx - 15},{y + 44}" stroke="{dark}" stroke-width="5"/>'
    # Jib from the tower out to the left, counter-jib to the right, and the cab.
    s += f'<rect x="20" y="80" width="{tx + 80 - 20}" height="22" rx="6" fill="{col}" stroke="{INK}" stroke-width="6"/>'
    s += f'<path d="M{tx},80 L{tx},20 L40,82 M{tx},20 L{tx + 70},82" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    s += f'<path d="M{tx},80 L{tx},20 L40,82 M{tx},20 L{tx + 70},82" fill="none" stroke="{dark}" stroke-width="2.5"/>'
    s += f'<rect x="{tx + 50}" y="102" width="44" height="40" rx="6" fill="#6f7a92" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="{tx - 40}" y="102" width="46" height="40" rx="8" fill="#ffd23f" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="{tx - 32}" y="110" width="28" height="18" rx="4" fill="#bff0ff" stroke="{INK}" stroke-width="3"/>'
    x0, y0 = CRANE_TROLLEY
    s += f'<rect x="{x0 - 18}" y="{y0 - 8}" width="36" height="16" rx="5" fill="#5a6890" stroke="{INK}" stroke-width="4"/>'
    return s, w, h


def hook():
    w, h = 60, 100
    s = f'<rect x="14" y="4" width="32" height="30" rx="8" fill="#ffd23f" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M30,34 L30,60 Q30,86 14,80 Q4,74 10,64" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
    s += '<path d="M30,34 L30,60 Q30,86 14,80 Q4,74 10,64" fill="none" stroke="#b8c0cc" stroke-width="6" stroke-linecap="round"/>'
    return s, w, h


def control_box():
    """The crane's control box; the game lights a lamp at box picture point (25, 44)."""
    w, h = 100, 140
    s = f'<rect x="40" y="90" width="20" height="{h - 94}" fill="#6f7a92" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="6" y="6" width="88" height="90" rx="10" fill="#9fb0c8" stroke="{INK}" stroke-width="6"/>'
    s += f'<circle cx="25" cy="44" r="12" fill="#3a4466" stroke="{INK}" stroke-width="4"/>'
    s += '<rect x="46" y="28" width="36" height="10" rx="5" fill="#3a4466"/><rect x="46" y="48" width="28" height="10" rx="5" fill="#3a4466"/>'
    s += f'<path d="M56,70 L76,70" stroke="{INK}" stroke-width="8" stroke-linecap="round"/><circle cx="78" cy="70" r="7" fill="#ff5c5c" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def palace_gate():
    w, h = 260, 300
    s = f'<rect x="10" y="40" width="40" height="{h - 44}" rx="8" fill="#f4e8ff" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="{w - 50}" y="40" width="40" height="{h - 44}" rx="8" fill="#f4e8ff" stroke="{INK}" stroke-width="6"/>'
    for x in (30, w - 30):
        s += f'<path d="M{x - 24},44 Q{x},-6 {x + 24},44 Z" fill="#f2c443" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M50,{h - 4} L50,110 Q130,40 210,110 L210,{h - 4} Z" fill="#ccadff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    for x in range(66, 200, 22):
        s += f'<rect x="{x}" y="100" width="8" height="{h - 108}" rx="4" fill="#f2c443" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="50" y="180" width="160" height="12" rx="5" fill="#f2c443" stroke="{INK}" stroke-width="4"/>'
    s += f'<circle cx="130" cy="136" r="18" fill="{lib.PINK}" stroke="{INK}" stroke-width="5"/>'
    return s, w, h


def board():
    w, h = 200, 220
    s = f'<rect x="30" y="120" width="14" height="{h - 124}" fill="#a8784a" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="{w - 44}" y="120" width="14" height="{h - 124}" fill="#a8784a" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="10" y="20" width="{w - 20}" height="120" rx="10" fill="#c98a5c" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="22" y="32" width="{w - 44}" height="96" rx="6" fill="#e8c8a0"/>'
    for x, y, c, rot in ((34, 40, "#ffffff", -4), (88, 44, "#fff2b0", 3), (136, 38, "#d6f0ff", -2), (60, 84, "#ffd8e8", 2)):
        s += f'<g transform="rotate({rot} {x + 20} {y + 18})"><rect x="{x}" y="{y}" width="40" height="36" fill="{c}" stroke="{INK}" stroke-width="2.5"/><circle cx="{x + 20}" cy="{y + 3}" r="3" fill="#ff5c5c"/></g>'
    s += f'<path d="M0,22 Q{w / 2},-4 {w},22 L{w - 10},30 Q{w / 2},6 10,30 Z" fill="{lib.PINK}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    return s, w, h


def sled():
    w, h = 220, 120
    s = f'<path d="M14,70 Q10,104 40,104 L200,104 Q214,104 212,92" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round"/>'
    s += '<path d="M14,70 Q10,104 40,104 L200,104 Q214,104 212,92" fill="none" stroke="#c0c8d8" stroke-width="5" stroke-linecap="round"/>'
    for x in (60, 160):
        s += f'<rect x="{x - 6}" y="72" width="12" height="30" fill="#8a5a3a" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="20" y="46" width="190" height="30" rx="12" fill="#ff5c5c" stroke="{INK}" stroke-width="6"/>'
    s += '<rect x="30" y="52" width="170" height="8" rx="4" fill="#ff9a9a"/>'
    s += f'<path d="M200,50 Q224,30 206,16" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    return s, w, h


def raft():
    w, h = 260, 140
    s = '<path d="M8,112 Q130,132 252,112" fill="none" stroke="#8fdcff" stroke-width="10" stroke-linecap="round" opacity="0.8"/>'
    for i in range(5):
        x = 22 + i * 44
        s += f'<rect x="{x}" y="70" width="42" height="40" rx="18" fill="#c98a4a" stroke="{INK}" stroke-width="5"/>'
        s += f'<circle cx="{x + 21}" cy="90" r="8" fill="#e0a868" stroke="#9a6232" stroke-width="3"/>'
    s += f'<rect x="18" y="82" width="224" height="8" fill="#8a5a3a" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="126" y="6" width="8" height="70" fill="#8a5a3a" stroke="{INK}" stroke-width="4"/>'
    s += f'<path d="M134,10 L196,40 L134,62 Z" fill="#ffffff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<path d="M140,30 L176,40" stroke="{lib.PINK}" stroke-width="6" stroke-linecap="round"/>'
    return s, w, h


def cart():
    """The factory cart: a tub on two wheels; riders stand on the rim, 0.28 of the height from the top,
    with the push handle rising behind them at the back end."""
    w, h = 160, 96
    s = f'<path d="M14,40 L14,8 L34,8" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
    s += '<path d="M14,40 L14,8 L34,8" fill="none" stroke="#8a5a3a" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
    s += f'<path d="M8,34 L152,34 L138,82 L22,82 Z" fill="#e0883a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    s += '<path d="M82,38 L148,38 L136,78 L82,78 Z" fill="#c06c28"/>'
    s += '<path d="M30,42 L76,42 L76,58 L34,58 Z" fill="#f0a45a" opacity="0.8"/>'
    for x in (52, 80, 108):
        s += f'<circle cx="{x}" cy="62" r="4" fill="{INK}" opacity="0.6"/>'
    s += f'<rect x="2" y="27" width="156" height="12" rx="5" fill="#8a5a3a" stroke="{INK}" stroke-width="5"/>'
    s += '<rect x="8" y="30" width="144" height="3" rx="1.5" fill="#b07a50"/>'
    for x in (44, 116):
        s += f'<circle cx="{x}" cy="82" r="12" fill="#4a4f5e" stroke="{INK}" stroke-width="5"/>'
        s += f'<circle cx="{x}" cy="82" r="4.5" fill="#c0c8d8"/>'
    return s, w, h


def deck():
    """A platform deck strip: bolted end caps 20 px wide, hazard stripes between that repeat every 22 px."""
    w, h = 128, 24
    s = f'<rect x="2" y="2" width="124" height="20" rx="6" fill="#8f97a8" stroke="{INK}" stroke-width="4"/>'
    s += '<rect x="4" y="15" width="120" height="5" fill="#6a7284"/>'
    s += '<clipPath id="band"><rect x="20" y="6" width="88" height="10"/></clipPath>'
    s += '<rect x="20" y="6" width="88" height="10" fill="#ffd23f"/>'
    s += '<g clip-path="url(#band)">'
    for i in range(-1, 5):
        x = 20 + i * 22
        s += f'<path d="M{x},16 L{x + 11},16 L{x + 21},6 L{x + 10},6 Z" fill="{INK}"/>'
    s += '</g>'
    s += '<rect x="4" y="3" width="120" height="3" fill="#ffffff" opacity="0.35"/>'
    for x in (10, 118):
        s += f'<circle cx="{x}" cy="11" r="3.5" fill="#5a6070" stroke="{INK}" stroke-width="1.5"/>'
    return s, w, h


def arrow():
    """A small arrow pointing right, drawn at half size along a ramp's slope toward its top."""
    w, h = 28, 24
    s = f'<path d="M3,7 L14,7 L14,2.5 L25.5,12 L14,21.5 L14,17 L3,17 Z" fill="#ffd23f" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
    s += '<path d="M5,9 L16,9 L16,7 L21,11 L5,11 Z" fill="#fff2b0"/>'
    return s, w, h


def shutter():
    """A roller shutter 64 px wide: housing in rows 0-30, slats in rows 30-150, bottom bar in rows 150-162.
    The slat rows repeat every 12 px, so any run of them tiles."""
    w, h = 64, 162
    s = ''
    for i in range(10):
        y = 30 + i * 12
        s += f'<rect x="3" y="{y}" width="58" height="12" fill="#a8b0c0"/>'
        s += f'<rect x="3" y="{y + 8}" width="58" height="4" fill="#7a8294"/>'
        s += f'<rect x="3" y="{y + 10.5}" width="58" height="1.5" fill="{INK}" opacity="0.7"/>'
        s += f'<rect x="3" y="{y}" width="58" height="2" fill="#c8d0de"/>'
    s += f'<rect x="0" y="30" width="4" height="120" fill="{INK}"/><rect x="60" y="30" width="4" height="120" fill="{INK}"/>'
    s += f'<rect x="2" y="150.5" width="60" height="10" rx="3" fill="#5a6070" stroke="{INK}" stroke-width="3"/>'
    s += '<rect x="26" y="153.5" width="12" height="4" rx="2" fill="#ffd23f"/>'
    s += f'<rect x="2" y="2" width="60" height="26" rx="6" fill="#4a4f5e" stroke="{INK}" stroke-width="4"/>'
    s += '<rect x="4" y="18" width="56" height="8" rx="3" fill="#3a3e4a"/>'
    s += '<rect x="7" y="6" width="50" height="4" rx="2" fill="#ffffff" opacity="0.2"/>'
    return s, w, h


def trampoline():
    """The spring pad: a tub with three springs under a round cushion, 124 x 72; the cushion's top sits
    just above the bounce trigger (rows 12-32)."""
    w, h = 124, 72
    s = f'<ellipse cx="62" cy="{h - 4}" rx="56" ry="4" fill="#000000" opacity="0.15"/>'
    s += f'<path d="M6,46 L118,46 L106,{h - 4} L18,{h - 4} Z" fill="#5a4a7a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<path d="M11,58 L113,58 L107,{h - 7} L17,{h - 7} Z" fill="#463a62"/>'
    s += '<rect x="20" y="50" width="84" height="3" rx="1.5" fill="#7a6aa0"/>'
    zig = "l-7,-4 l14,-4 l-14,-4 l14,-4 l-7,-4"
    for x in (30, 62, 94):
        s += f'<path d="M{x},46 {zig}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        s += f'<path d="M{x},46 {zig}" fill="none" stroke="#c0c8d8" stroke-width="2.5" stroke-linejoin="round"/>'
    s += f'<rect x="4" y="10" width="116" height="16" rx="8" fill="{lib.PINK}" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="8" y="19" width="108" height="5" rx="2.5" fill="{shade(lib.PINK, 0.75)}"/>'
    s += '<rect x="14" y="13" width="70" height="4" rx="2" fill="#ffffff" opacity="0.45"/>'
    return s, w, h


def umbrella():
    """The beach umbrella: a flat striped canopy on a pole, 150 px high. Members bounce 108-128 px above
    its foot, so the canopy's top runs through rows 22-44."""
    w, h = 170, 150
    ax, ay = 85, 20
    edge = [(6 + i * 158 / 6, 46) for i in range(7)]
    s = f'<ellipse cx="85" cy="{h - 4}" rx="30" ry="4" fill="#000000" opacity="0.15"/>'
    s += f'<rect x="81" y="30" width="8" height="{h - 34}" rx="3" fill="#e8e0d0" stroke="{INK}" stroke-width="3"/>'
    s += '<rect x="86" y="48" width="2" height="94" fill="#b8ae9a"/>'
    # Dome over the top, then the scalloped hem back from right to left.
    hem = list(reversed(edge))
    outline = f'M6,46 Q14,26 {ax},{ay} Q156,26 164,46' + ''.join(
        f' Q{(p[0] + q[0]) / 2},56 {q[0]},{q[1]}' for p, q in zip(hem, hem[1:]))
    s += f'<clipPath id="canopy"><path d="{outline} Z"/></clipPath>'
    s += f'<path d="{outline} Z" fill="#ffffff"/>'
    s += '<g clip-path="url(#canopy)">'
    for i in range(0, 6, 2):
        (x0, y0), (x1, y1) = edge[i], edge[i + 1]
        # Panels run from the top to the hem, carried on past it so the clip makes the scallops.
        e0 = (ax + (x0 - ax) * 1.5, ay + (y0 - ay) * 1.5)
        e1 = (ax + (x1 - ax) * 1.5, ay + (y1 - ay) * 1.5)
        s += f'<path d="M{ax},{ay} L{e0[0]},{e0[1]} L{e1[0]},{e1[1]} Z" fill="#ff7a3a"/>'
    # The lower half of each panel in shadow.
    s += f'<path d="M0,40 Q85,32 170,40 L170,60 L0,60 Z" fill="#5a2a10" opacity="0.12"/>'
    s += '</g>'
    s += f'<path d="{outline} Z" fill="none" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += '<path d="M30,32 Q60,22 80,23" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.7"/>'
    s += f'<circle cx="{ax}" cy="12" r="5" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def shop_front(awning, wall, sign, goods):
    """A small shop front of the market square: striped awning, a window with its goods, a door."""
    w, h = 260, 300
    s = f'<rect x="16" y="60" width="{w - 32}" height="{h - 64}" rx="12" fill="{wall}" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="4" y="4" width="{w - 8}" height="52" rx="14" fill="{sign}" stroke="{INK}" stroke-width="6"/>'
    for i in range(6):
        x = 10 + i * 40
        col = awning if i % 2 == 0 else "#ffffff"
        s += f'<path d="M{x},60 L{x + 40},60 L{x + 40},92 Q{x + 20},108 {x},92 Z" fill="{col}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    s += f'<rect x="32" y="122" width="116" height="96" rx="10" fill="#bff0ff" stroke="{INK}" stroke-width="5"/>'
    s += '<rect x="40" y="128" width="40" height="10" rx="5" fill="#ffffff" opacity="0.6"/>'
    s += goods
    s += f'<rect x="164" y="132" width="66" height="{h - 136}" rx="10" fill="{shade(wall, 0.7)}" stroke="{INK}" stroke-width="5"/>'
    s += f'<circle cx="216" cy="{h - 80}" r="6" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="20" y="{h - 14}" width="{w - 40}" height="10" rx="4" fill="{shade(wall, 0.6)}"/>'
    return s, w, h


def shop_icecream():
    goods = ''.join(f'<path d="M{x - 10},{196} L{x},{214} L{x + 10},{196} Z" fill="#f2c078" stroke="{INK}" stroke-width="3"/>'
                    f'<circle cx="{x}" cy="188" r="12" fill="{c}" stroke="{INK}" stroke-width="3"/>'
                    for x, c in ((60, "#ffb3d1"), (90, "#fff2b0"), (120, "#b9f0c8")))
    return shop_front("#ff7fae", "#fff0f5", "#ffd23f", goods)


def shop_gadget():
    goods = f'<rect x="50" y="170" width="36" height="40" rx="6" fill="#8f9fc8" stroke="{INK}" stroke-width="3"/>'
    goods += f'<circle cx="68" cy="184" r="8" fill="{lib.CYAN}" stroke="{INK}" stroke-width="3"/>'
    goods += f'<circle cx="118" cy="188" r="18" fill="#c0c8d8" stroke="{INK}" stroke-width="4"/><circle cx="118" cy="188" r="6" fill="{INK}"/>'
    for a in range(0, 360, 45):
        goods += f'<rect x="114" y="164" width="8" height="8" fill="#c0c8d8" stroke="{INK}" stroke-width="2" transform="rotate({a} 118 188)"/>'
    return shop_front("#5a8cff", "#e8eefc", "#9fe8ff", goods)


def shop_boutique():
    goods = f'<path d="M70,150 L90,150 L104,212 L56,212 Z" fill="#ccadff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    goods += f'<circle cx="80" cy="146" r="8" fill="#f4e8ff" stroke="{INK}" stroke-width="3"/>'
    goods += f'<path d="M118,160 L134,160 L144,212 L108,212 Z" fill="#9fe8ff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    goods += f'<circle cx="126" cy="156" r="7" fill="#f4e8ff" stroke="{INK}" stroke-width="3"/>'
    return shop_front("#b48cff", "#f7f0ff", "#ffb3d1", goods)


def portal(glow, rim, icon):
    """A round portal of the market square on its stone foot; the centre shows where it leads."""
    w, h = 200, 240
    s = f'<rect x="30" y="{h - 40}" width="140" height="36" rx="10" fill="#9a8cb8" stroke="{INK}" stroke-width="6"/>'
    s += f'<ellipse cx="100" cy="106" rx="86" ry="100" fill="{rim}" stroke="{INK}" stroke-width="6"/>'
    s += f'<ellipse cx="100" cy="106" rx="64" ry="78" fill="{glow}" stroke="{INK}" stroke-width="5"/>'
    s += f'<ellipse cx="100" cy="106" rx="44" ry="56" fill="#ffffff" opacity="0.35"/>'
    s += icon
    for a in range(0, 360, 60):
        s += f'<circle cx="100" cy="12" r="7" fill="#ffd23f" stroke="{INK}" stroke-width="3" transform="rotate({a} 100 106)"/>'
    return s, w, h


PORTAL_ICONS = {
    "portal_strand": ("#7fe0ff", "#f2c078", '<circle cx="100" cy="96" r="18" fill="#ffd23f"/><path d="M60,130 Q80,116 100,130 T140,130" fill="none" stroke="#2b6cff" stroke-width="8" stroke-linecap="round"/>'),
    "portal_falls": ("#9fe8ff", "#6bd157", '<path d="M86,60 L86,150 M100,56 L100,154 M114,60 L114,150" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>'),
    "portal_snow": ("#dff4ff", "#8f9fc8", '<path d="M62,146 L100,70 L138,146 Z" fill="#ffffff" stroke="#5a6890" stroke-width="5" stroke-linejoin="round"/><path d="M86,98 L100,70 L114,98 Z" fill="#bff0ff"/>'),
    "portal_palace": ("#ccadff", "#f2c443", '<path d="M70,146 L70,100 L84,84 L84,100 L100,70 L116,100 L116,84 L130,100 L130,146 Z" fill="#f4e8ff" stroke="#5a3a90" stroke-width="5" stroke-linejoin="round"/>'),
}


PROPS = {"props/checkpoint": checkpoint, "props/terminal": terminal, "props/switch": switch, "props/door": door,
         "props/npc_corgi": corgi, "props/lamp": lamp, "props4/tank": tank, "props/door_city": door_city,
         "props/crate_w": crate_w, "props/signpost": signpost, "props/cracked_wall": cracked_wall, "props/hoop": hoop,
         "props/coffee_counter": coffee_counter, "props4/keycard": keycard,
         "props4/door_closed": lambda: lab_door(False), "props4/door_open": lambda: lab_door(True),
         "props4/neon_sign": neon_sign, "props113/hatch": hatch, "props113/bread_basket": bread_basket,
         "props113/crane": crane, "props113/hook": hook, "props113/control_box": control_box,
         "props/cart": cart, "props/trampoline": trampoline, "props4/umbrella": umbrella,
         "props113/deck": deck, "props113/arrow": arrow, "props113/shutter": shutter,
         "props6/palace_gate": palace_gate, "props6/sled": sled, "props6/raft": raft, "props7/board": board,
         "props7/icecream": shop_icecream, "props7/gadget": shop_gadget, "props7/boutique": shop_boutique}
PROPS.update({f"props7/{k}": (lambda v=v: portal(*v)) for k, v in PORTAL_ICONS.items()})


def build(ctx):
    for name, fn in PROPS.items():
        s, w, h = fn()
        ctx.svg(f"assets/{name}.png", lib.svg_doc(w, h, s), w, h)
