"""Pictures of the minigames: the hoop seen from the side, the ball, the café's room with its menu
board, the serving counter with its four station windows and the item icons; the sled track's pine,
snow ramp (the gifts and the flag are the square's decoration pieces); the river's rocks, log and whirlpool.

The games place these by fixed points in the pictures' own pixels (the hoop's arm, board and pole;
the menu board; the station windows), so those numbers live here and in the game's code alike.
"""
import math

import lib
from lib import INK, shade

# The hoop: 1440 px high; the rim's right end meets the arm at ARM, the board stands at BOARD_X from
# BOARD_Y0 down to BOARD_Y1, the pole at POLE_X.
HOOP_W, HOOP_H = 420, 1440
ARM = (1, 572)
BOARD_X, BOARD_Y0, BOARD_Y1 = 215, 22, 462
POLE_X = 331

# The café room: the menu board's window, in the picture's pixels.
CAFE_W, CAFE_H = 1920, 1080
BOARD = (1230, 270, 600, 380)

# The counter: one window per item, in the order Kaffee, Kakao, Croissant, Muffin.
COUNTER_W, COUNTER_H = 2300, 660
PANES = [(177, 127, 441, 217), (680, 136, 459, 208), (1166, 134, 463, 209), (1687, 128, 445, 215)]


def hoop_side():
    s = ""
    # Foot plate and pole.
    s += f'<rect x="{POLE_X - 70}" y="{HOOP_H - 46}" width="140" height="40" rx="12" fill="#4a5578" stroke="{INK}" stroke-width="8"/>'
    s += f'<rect x="{POLE_X - 16}" y="{ARM[1] - 40}" width="32" height="{HOOP_H - ARM[1] - 4}" rx="12" fill="#7d8aa8" stroke="{INK}" stroke-width="8"/>'
    s += f'<rect x="{POLE_X - 6}" y="{ARM[1] - 30}" width="8" height="{HOOP_H - ARM[1] - 30}" rx="4" fill="#a6b2cc"/>'
    # Padding on the pole where players bump into it.
    s += f'<rect x="{POLE_X - 22}" y="{HOOP_H - 360}" width="44" height="260" rx="14" fill="{lib.PINK}" stroke="{INK}" stroke-width="7"/>'
    # Braces from the pole to the board.
    for y0, y1 in ((150, 120), (400, 330)):
        s += f'<path d="M{POLE_X},{y0 + ARM[1] - 520} L{BOARD_X + 10},{y1}" stroke="{INK}" stroke-width="22" stroke-linecap="round"/>'
        s += f'<path d="M{POLE_X},{y0 + ARM[1] - 520} L{BOARD_X + 10},{y1}" stroke="#9aa6c2" stroke-width="10" stroke-linecap="round"/>'
    s += f'<path d="M{POLE_X},{ARM[1] - 30} L{POLE_X},{BOARD_Y0 + 120}" stroke="{INK}" stroke-width="26" stroke-linecap="round"/>'
    s += f'<path d="M{POLE_X},{ARM[1] - 30} L{POLE_X},{BOARD_Y0 + 120}" stroke="#7d8aa8" stroke-width="14" stroke-linecap="round"/>'
    # The board seen edge-on, with its bracket down to the arm.
    s += f'<path d="M{BOARD_X},{BOARD_Y1 - 20} L{BOARD_X - 40},{ARM[1] - 6}" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
    s += f'<path d="M{BOARD_X},{BOARD_Y1 - 20} L{BOARD_X - 40},{ARM[1] - 6}" stroke="#ff8a3c" stroke-width="9" stroke-linecap="round"/>'
    s += f'<rect x="{BOARD_X - 16}" y="{BOARD_Y0}" width="32" height="{BOARD_Y1 - BOARD_Y0}" rx="10" fill="#ffffff" stroke="{INK}" stroke-width="8"/>'
    s += f'<rect x="{BOARD_X - 4}" y="{BOARD_Y0 + 150}" width="8" height="140" rx="4" fill="#ff8a3c"/>'
    # The arm from the rim's end to the pole.
    s += f'<rect x="{ARM[0]}" y="{ARM[1] - 14}" width="{POLE_X - ARM[0] + 10}" height="28" rx="12" fill="#e0602a" stroke="{INK}" stroke-width="8"/>'
    s += f'<rect x="{ARM[0] + 10}" y="{ARM[1] - 8}" width="{POLE_X - ARM[0] - 20}" height="7" rx="3" fill="#ffb07a"/>'
    s += f'<circle cx="{POLE_X}" cy="{ARM[1]}" r="20" fill="#5a6890" stroke="{INK}" stroke-width="7"/>'
    return s, HOOP_W, HOOP_H


def basketball():
    w = h = 128
    c, r = 64, 58
    s = f'<circle cx="{c}" cy="{c}" r="{r}" fill="#f07a2a" stroke="{INK}" stroke-width="6"/>'
    s += f'<path d="M{c - r * 0.55},{c - r * 0.62} A{r},{r} 0 0 1 {c + r * 0.3},{c - r * 0.9}" fill="none" stroke="#ffb36b" stroke-width="8" stroke-linecap="round"/>'
    s += f'<path d="M{c - r},{c} L{c + r},{c} M{c},{c - r} L{c},{c + r}" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M{c - r * 0.7},{c - r * 0.72} Q{c - r * 0.25},{c} {c - r * 0.7},{c + r * 0.72}" fill="none" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M{c + r * 0.7},{c - r * 0.72} Q{c + r * 0.25},{c} {c + r * 0.7},{c + r * 0.72}" fill="none" stroke="{INK}" stroke-width="5"/>'
    return s, w, h


def cafe_bg():
    w, h = CAFE_W, CAFE_H
    wall, wall2, floor_y = "#f6d6c2", "#efc3ae", 900
    s = f'<rect width="{w}" height="{h}" fill="{wall}"/>'
    # Wallpaper stripes and a wainscot.
    for x in range(0, w, 120):
        s += f'<rect x="{x}" y="0" width="60" height="{floor_y}" fill="{wall2}"/>'
    s += f'<rect x="0" y="{floor_y - 260}" width="{w}" height="260" fill="#c98a6a"/>'
    s += f'<rect x="0" y="{floor_y - 270}" width="{w}" height="22" fill="#e8b896" stroke="{INK}" stroke-width="5"/>'
    for x in range(40, w, 160):
        s += f'<rect x="{x}" y="{floor_y - 228}" width="120" height="200" rx="12" fill="#b97a5c" stroke="{shade("#b97a5c", 0.8)}" stroke-width="5"/>'
    # Floor tiles.
    s += f'<rect x="0" y="{floor_y}" width="{w}" height="{h - floor_y}" fill="#8a5a48"/>'
    for i, x in enumerate(range(-80, w, 160)):
        for j, y in enumerate(range(floor_y, h, 60)):
            if (i + j) % 2 == 0:
                s += f'<rect x="{x + (j % 2) * 80}" y="{y}" width="80" height="60" fill="#a06a54"/>'
    # A big round window with the city outside.
    wx, wy, wr = 420, 330, 190
    s += f'<circle cx="{wx}" cy="{wy}" r="{wr + 22}" fill="#ffffff" stroke="{INK}" stroke-width="8"/>'
    s += f'<clipPath id="win"><circle cx="{wx}" cy="{wy}" r="{wr}"/></clipPath>'
    s += f'<g clip-path="url(#win)"><circle cx="{wx}" cy="{wy}" r="{wr}" fill="#9fe0ff"/>'
    for k, (bx, bh) in enumerate(((-150, 140), (-80, 220), (0, 160), (70, 250), (140, 180))):
        s += f'<rect x="{wx + bx - 34}" y="{wy + wr - bh}" width="68" height="{bh}" fill="{("#7fa0d8", "#9a8cd8", "#6fb0c8")[k % 3]}"/>'
    s += '</g>'
    s += f'<path d="M{wx - wr},{wy} L{wx + wr},{wy} M{wx},{wy - wr} L{wx},{wy + wr}" stroke="#ffffff" stroke-width="14"/>'
    s += f'<circle cx="{wx}" cy="{wy}" r="{wr}" fill="none" stroke="{INK}" stroke-width="6"/>'
    # Plants on a shelf.
    s += f'<rect x="760" y="420" width="340" height="20" rx="6" fill="#8a5a3c" stroke="{INK}" stroke-width="5"/>'
    for k, x in enumerate((800, 900, 1010)):
        s += f'<path d="M{x},{420} l-20,-60 l40,0 z" fill="{("#e07a5f", "#ffd23f", "#7fc8a9")[k]}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
        for a in (-40, -10, 20, 45):
            rad = math.radians(a - 90)
            s += f'<ellipse cx="{x + 40 * math.cos(rad):.1f}" cy="{360 + 40 * math.sin(rad):.1f}" rx="14" ry="30" transform="rotate({a} {x + 40 * math.cos(rad):.1f} {360 + 40 * math.sin(rad):.1f})" fill="#5cb85c" stroke="{INK}" stroke-width="4"/>'
    # Hanging lamps.
    for x in (980, 1530):
        s += f'<path d="M{x},0 L{x},120" stroke="{INK}" stroke-width="5"/>'
        s += f'<path d="M{x - 60},170 Q{x},90 {x + 60},170 Z" fill="{lib.PINK}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        s += f'<ellipse cx="{x}" cy="172" rx="24" ry="10" fill="#fff4b0"/>'
    # The menu board: a chalkboard in a wooden frame; the game writes on it.
    bx, by, bw, bh = BOARD
    s += f'<rect x="{bx - 26}" y="{by - 26}" width="{bw + 52}" height="{bh + 52}" rx="22" fill="#a86b45" stroke="{INK}" stroke-width="8"/>'
    s += f'<rect x="{bx}" y="{by}" width="{bw}" height="{bh}" rx="10" fill="#2f3b3a" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M{bx + 40},{by + bh * 0.26} L{bx + bw - 40},{by + bh * 0.26}" stroke="#ffffff" stroke-width="3" opacity="0.35" stroke-dasharray="14 10"/>'
    for k, (ix, cup) in enumerate(((bx + 90, "#ffffff"), (bx + bw - 90, "#ffd8e8"))):
        cy = by + bh * 0.72
        s += f'<path d="M{ix - 34},{cy - 30} L{ix + 34},{cy - 30} L{ix + 26},{cy + 30} L{ix - 26},{cy + 30} Z" fill="none" stroke="{cup}" stroke-width="5" stroke-linejoin="round" opacity="0.8"/>'
        s += f'<path d="M{ix - 10},{cy - 44} q8,-14 0,-28 M{ix + 10},{cy - 44} q8,-14 0,-28" fill="none" stroke="{cup}" stroke-width="4" opacity="0.6"/>'
    for k in range(3):
        s += f'<circle cx="{bx + bw / 2 - 50 + k * 50}" cy="{by + bh * 0.72}" r="9" fill="#ffd23f" opacity="0.8"/>'
    # A little cloud sign above the board: the café's name.
    cx, cy = bx + bw / 2, by - 110
    s += f'<path d="M{cx - 150},{cy + 40} q-50,0 -40,-44 q10,-40 60,-30 q20,-50 80,-40 q50,-50 110,0 q60,-20 80,30 q40,10 30,50 q-10,34 -50,34 z" fill="#ffffff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
    s += f'<circle cx="{cx - 60}" cy="{cy + 4}" r="7" fill="{INK}"/><circle cx="{cx + 40}" cy="{cy + 4}" r="7" fill="{INK}"/>'
    s += f'<path d="M{cx - 30},{cy + 16} q20,18 40,0" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
    return s, w, h


def cafe_counter():
    w, h = COUNTER_W, COUNTER_H
    wood, top = "#b06a45", "#f3d7a0"
    # The front with the windows cut out, so the game's dark fill shows through them.
    holes = "".join(f'M{x + 12},{y} h{pw - 24} a12,12 0 0 1 12,12 v{ph - 24} a12,12 0 0 1 -12,12 h{-(pw - 24)} a12,12 0 0 1 -12,-12 v{-(ph - 24)} a12,12 0 0 1 12,-12 z'
                    for x, y, pw, ph in PANES)
    s = f'<path fill-rule="evenodd" d="M10,40 H{w - 10} V{h - 6} H10 Z {holes}" fill="{wood}" stroke="{INK}" stroke-width="8"/>'
    # Panelling under the windows.
    for x, y, pw, ph in PANES:
        s += f'<rect x="{x + 20}" y="{y + ph + 60}" width="{pw - 40}" height="{h - y - ph - 100}" rx="18" fill="{shade(wood, 0.85)}" stroke="{shade(wood, 0.7)}" stroke-width="6"/>'
        s += f'<rect x="{x}" y="{y}" width="{pw}" height="{ph}" rx="12" fill="none" stroke="{INK}" stroke-width="8"/>'
        s += f'<rect x="{x + 40}" y="{y + ph + 14}" width="{pw - 80}" height="20" rx="10" fill="#ffe9c4" stroke="{INK}" stroke-width="4"/>'
    # The counter top.
    s += f'<rect x="0" y="10" width="{w}" height="60" rx="18" fill="{top}" stroke="{INK}" stroke-width="8"/>'
    s += f'<rect x="20" y="22" width="{w - 40}" height="12" rx="6" fill="#fff1d0"/>'
    return s, w, h


def icon(kind):
    w = h = 160
    s = ""
    if kind == "kaffee":
        s += f'<path d="M118,70 q34,0 30,28 q-4,26 -36,22" fill="none" stroke="{INK}" stroke-width="14"/>'
        s += f'<path d="M118,70 q34,0 30,28 q-4,26 -36,22" fill="none" stroke="#ffffff" stroke-width="6"/>'
        s += f'<path d="M24,54 L128,54 L116,136 Q76,150 36,136 Z" fill="#ffffff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        s += f'<ellipse cx="76" cy="56" rx="50" ry="10" fill="#6b3d22" stroke="{INK}" stroke-width="5"/>'
        s += f'<rect x="34" y="84" width="84" height="16" fill="{lib.PINK}"/>'
        s += '<path d="M58,40 q10,-14 0,-28 M86,40 q10,-14 0,-28" fill="none" stroke="#c8bcd4" stroke-width="6" stroke-linecap="round"/>'
    elif kind == "kakao":
        s += f'<path d="M40,40 L120,40 L110,146 L50,146 Z" fill="#ffd8e8" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        s += f'<path d="M44,70 L116,70 L114,92 L46,92 Z" fill="#a0522d"/>'
        s += f'<ellipse cx="80" cy="40" rx="44" ry="10" fill="#8b4a2a" stroke="{INK}" stroke-width="5"/>'
        for x, y in ((62, 30), (82, 24), (100, 32), (72, 16)):
            s += f'<rect x="{x - 11}" y="{y - 11}" width="22" height="22" rx="6" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
    elif kind == "croissant":
        s += f'<path d="M14,110 Q30,40 80,36 Q130,40 146,110 Q120,90 110,96 Q96,70 80,70 Q64,70 50,96 Q40,90 14,110 Z" fill="#f0b050" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        for x in (50, 80, 110):
            s += f'<path d="M{x},{50 if x == 80 else 60} q{(80 - x) / 3},20 0,40" fill="none" stroke="#c07a2a" stroke-width="6" stroke-linecap="round"/>'
        s += '<path d="M40,66 q30,-20 60,-16" fill="none" stroke="#ffe0a0" stroke-width="6" stroke-linecap="round"/>'
    else:
        s += f'<path d="M34,86 L126,86 L114,146 L46,146 Z" fill="#ff9ac4" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        for x in (56, 80, 104):
            s += f'<path d="M{x},92 L{x - 2},140" stroke="#e06a9a" stroke-width="5"/>'
        s += f'<path d="M26,92 Q20,40 80,30 Q140,40 134,92 Z" fill="#8b5a3c" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        for x, y, c in ((60, 56, "#ffd23f"), (96, 50, "#66ebff"), (80, 70, "#ffffff"), (110, 72, "#ff5c8a")):
            s += f'<rect x="{x - 6}" y="{y - 3}" width="12" height="6" rx="3" fill="{c}" transform="rotate({x % 60} {x} {y})"/>'
        s += f'<circle cx="80" cy="24" r="10" fill="#e0303a" stroke="{INK}" stroke-width="4"/>'
    return s, w, h


def pine():
    w, h = 200, 300
    s = f'<rect x="86" y="236" width="28" height="60" rx="6" fill="#7a4a2a" stroke="{INK}" stroke-width="7"/>'
    # Three tiers, each with a snow cap on its upper edge.
    for top, half, base in ((14, 52, 110), (70, 74, 182), (130, 96, 250)):
        s += f'<path d="M100,{top} L{100 + half},{base} Q100,{base + 16} {100 - half},{base} Z" fill="#2f8a5a" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        s += f'<path d="M100,{top + 10} L{100 + half * 0.45},{top + (base - top) * 0.45} Q100,{top + (base - top) * 0.52} {100 - half * 0.45},{top + (base - top) * 0.45} Z" fill="#f4f8ff"/>'
        s += f'<path d="M{100 + half * 0.2},{top + (base - top) * 0.6} L{100 + half * 0.8},{base - 4}" stroke="#1f6a44" stroke-width="8" stroke-linecap="round"/>'
    return s, w, h


def snow_ramp():
    w, h = 240, 130
    s = f'<path d="M6,124 Q120,118 226,20 L234,124 Z" fill="#dfe9ff" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
    s += '<path d="M30,116 Q130,104 214,38" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round"/>'
    s += '<path d="M120,120 Q180,96 226,52 L228,120 Z" fill="#b9c8ea"/>'
    s += f'<path d="M226,20 L234,124" stroke="{INK}" stroke-width="7"/>'
    return s, w, h


def rocks():
    w, h = 220, 170
    s = '<ellipse cx="110" cy="156" rx="104" ry="12" fill="#ffffff" opacity="0.55"/>'
    for cx, cy, rx, ry, col in ((70, 110, 60, 52, "#7c8494"), (150, 118, 56, 44, "#8e96a6"), (108, 70, 46, 52, "#a2aab8")):
        s += f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{col}" stroke="{INK}" stroke-width="7"/>'
        s += f'<path d="M{cx - rx * 0.5},{cy - ry * 0.4} Q{cx},{cy - ry * 0.85} {cx + rx * 0.45},{cy - ry * 0.5}" fill="none" stroke="{shade(col, 1.25)}" stroke-width="7" stroke-linecap="round"/>'
    s += '<path d="M20,150 q20,-12 40,0 q20,12 40,0 q20,-12 40,0 q20,12 40,0" fill="none" stroke="#e8f6ff" stroke-width="6" stroke-linecap="round"/>'
    return s, w, h


def log():
    w, h = 280, 110
    s = '<ellipse cx="140" cy="96" rx="130" ry="10" fill="#ffffff" opacity="0.5"/>'
    s += f'<rect x="24" y="24" width="224" height="70" rx="30" fill="#9a6232" stroke="{INK}" stroke-width="7"/>'
    s += '<path d="M50,44 L200,44 M70,66 L230,66" stroke="#7a4a22" stroke-width="6" stroke-linecap="round"/>'
    s += f'<ellipse cx="236" cy="59" rx="26" ry="35" fill="#e0b070" stroke="{INK}" stroke-width="7"/>'
    s += f'<ellipse cx="236" cy="59" rx="13" ry="18" fill="none" stroke="#b07a40" stroke-width="5"/>'
    s += f'<path d="M110,24 q6,-20 22,-18" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
    return s, w, h


def whirlpool():
    w, h = 240, 110
    s = f'<ellipse cx="120" cy="60" rx="114" ry="44" fill="#1d5f86" stroke="{INK}" stroke-width="6"/>'
    # Rings winding in toward the eye.
    for i, (rx, ry) in enumerate(((92, 34), (66, 24), (40, 14))):
        s += f'<path d="M{120 - rx},60 A{rx},{ry} 0 0 1 {120 + rx},60" fill="none" stroke="#bfe8ff" stroke-width="{8 - i * 2}" stroke-linecap="round"/>'
        s += f'<path d="M{120 + rx * 0.8},{60 + ry * 0.5} A{rx},{ry} 0 0 1 {120 - rx * 0.7},{60 + ry * 0.6}" fill="none" stroke="#7cc8f0" stroke-width="{6 - i}" stroke-linecap="round"/>'
    s += f'<ellipse cx="120" cy="60" rx="14" ry="6" fill="{INK}"/>'
    return s, w, h


PICTURES = {
    "assets/props/hoop_side.png": hoop_side,
    "assets/props/basketball.png": basketball,
    "assets/bg/cafe_bg.png": cafe_bg,
    "assets/props/cafe/cafe_counter.png": cafe_counter,
    "assets/props/cafe/icon_kaffee.png": lambda: icon("kaffee"),
    "assets/props/cafe/icon_kakao.png": lambda: icon("kakao"),
    "assets/props/cafe/icon_croissant.png": lambda: icon("croissant"),
    "assets/props/cafe/icon_muffin.png": lambda: icon("muffin"),
    "assets/props6/pine.png": pine,
    "assets/props6/snow_ramp.png": snow_ramp,
    "assets/props6/rocks.png": rocks,
    "assets/props6/log.png": log,
    "assets/props6/whirlpool.png": whirlpool,
}


def build(ctx):
    for path, fn in PICTURES.items():
        s, w, h = fn()
        ctx.svg(path, lib.svg_doc(w, h, s), w, h)
