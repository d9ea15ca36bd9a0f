"""Pictures of the world objects the party acts on and fights: the carry crate, the heavy block, the
domino barrel, the confetti bomb, the robot, the drone, the crab and the roof turret; and of the
drawn pieces of the world: the laser emitter, the conveyor belt and girder strips, the seagull and
the market square's decoration. Each stands on its bottom edge (the bomb and the drone are centred);
most are drawn at about twice the size the game shows, the strips at their drawn height.
"""
import math

import lib
from lib import INK, shade

WOOD, WOOD_DARK, WOOD_LIGHT = "#e0a868", "#a86e38", "#f4c890"
METAL, METAL_DARK, METAL_LIGHT = "#8d9bb8", "#5d6a88", "#c4cee0"


def crate():
    """A square wooden crate with a cross brace; the game tints it warm."""
    w = h = 136
    s = f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="10" fill="{WOOD}" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="20" y="20" width="{w - 40}" height="{h - 40}" rx="4" fill="{WOOD_LIGHT}" stroke="{WOOD_DARK}" stroke-width="4"/>'
    s += f'<path d="M26,26 L{w - 26},{h - 26} M{w - 26},26 L26,{h - 26}" stroke="{WOOD_DARK}" stroke-width="12" stroke-linecap="round"/>'
    s += f'<path d="M26,26 L{w - 26},{h - 26} M{w - 26},26 L26,{h - 26}" stroke="{WOOD}" stroke-width="5" stroke-linecap="round"/>'
    for x, y in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        s += f'<circle cx="{x}" cy="{y}" r="5" fill="{INK}"/>'
    return s, w, h


def heavy_block():
    """A riveted steel block with hazard stripes along its foot: too heavy for anyone but Power-Pexo."""
    w, h = 264, 260
    s = f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="14" fill="{METAL}" stroke="{INK}" stroke-width="7"/>'
    s += f'<rect x="{w * 0.6}" y="12" width="{w * 0.34}" height="{h - 60}" rx="10" fill="{METAL_DARK}" opacity="0.45"/>'
    s += f'<rect x="18" y="16" width="{w * 0.5}" height="14" rx="7" fill="{METAL_LIGHT}" opacity="0.8"/>'
    # Hazard stripes.
    s += f'<clipPath id="foot"><rect x="10" y="{h - 52}" width="{w - 20}" height="40" rx="6"/></clipPath>'
    s += f'<rect x="10" y="{h - 52}" width="{w - 20}" height="40" fill="#ffd23f"/>'
    s += '<g clip-path="url(#foot)">'
    for i in range(-2, 12):
        x = 10 + i * 30
        s += f'<path d="M{x},{h - 12} L{x + 15},{h - 12} L{x + 45},{h - 52} L{x + 30},{h - 52} Z" fill="{INK}"/>'
    s += '</g>'
    s += f'<rect x="10" y="{h - 52}" width="{w - 20}" height="40" rx="6" fill="none" stroke="{INK}" stroke-width="5"/>'
    # A big weight mark and rivets.
    s += f'<path d="M{w / 2 - 50},150 L{w / 2 - 34},84 L{w / 2 + 34},84 L{w / 2 + 50},150 Z" fill="{METAL_DARK}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    s += f'<circle cx="{w / 2}" cy="74" r="14" fill="none" stroke="{INK}" stroke-width="6"/>'
    s += f'<text x="{w / 2}" y="138" font-family="DejaVu Sans" font-weight="bold" font-size="40" text-anchor="middle" fill="{METAL_LIGHT}">t</text>'
    for x in (26, w - 26):
        for y in (26, h - 70):
            s += f'<circle cx="{x}" cy="{y}" r="7" fill="{METAL_LIGHT}" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def domino_barrel():
    """A tall oil barrel with two hoops, upright; the game tips it over about its foot."""
    w, h = 148, 180
    red, dark = "#e5533d", "#a8332a"
    s = f'<rect x="14" y="8" width="{w - 28}" height="{h - 14}" rx="22" fill="{red}" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="{w * 0.62}" y="14" width="{w * 0.2}" height="{h - 26}" rx="10" fill="{dark}" opacity="0.55"/>'
    s += f'<rect x="30" y="16" width="16" height="{h - 34}" rx="8" fill="#ffffff" opacity="0.25"/>'
    for y in (48, h - 52):
        s += f'<rect x="10" y="{y}" width="{w - 20}" height="14" rx="7" fill="{METAL_DARK}" stroke="{INK}" stroke-width="4"/>'
    s += f'<ellipse cx="{w / 2}" cy="16" rx="{w / 2 - 20}" ry="8" fill="{dark}" stroke="{INK}" stroke-width="4"/>'
    # A drop sign.
    s += f'<path d="M{w / 2},84 q18,24 0,34 q-18,-10 0,-34 z" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>'
    return s, w, h


def confetti_bomb():
    """A round party bomb with streamers painted on and a lit fuse; centred."""
    w = h = 200
    s = f'<circle cx="100" cy="112" r="76" fill="{lib.PINK}" stroke="{INK}" stroke-width="7"/>'
    s += '<circle cx="76" cy="88" r="22" fill="#ffffff" opacity="0.35"/>'
    for i, c in enumerate(("#ffd23f", lib.CYAN, "#9be36b", "#ffffff")):
        a = i * 1.5 + 0.4
        x, y = 100 + 44 * math.cos(a), 112 + 44 * math.sin(a)
        s += f'<circle cx="{x:.1f}" cy="{y:.1f}" r="9" fill="{c}" stroke="{INK}" stroke-width="3"/>'
    s += f'<path d="M40,130 q30,-20 60,0 t60,0" fill="none" stroke="#ffd23f" stroke-width="8" stroke-linecap="round"/>'
    s += f'<rect x="84" y="22" width="32" height="24" rx="6" fill="{METAL}" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M100,22 Q104,6 122,8" fill="none" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    s += '<circle cx="126" cy="8" r="7" fill="#ffb030"/><circle cx="126" cy="8" r="3" fill="#fff8e0"/>'
    return s, w, h


def robot(frame):
    """The factory robot, facing right, with its legs apart in frame 0 and together in frame 1."""
    w, h = 130, 172
    body, dark = "#9aa7c4", "#5e6a8c"
    s = f'<ellipse cx="{w / 2}" cy="{h - 6}" rx="44" ry="6" fill="#000000" opacity="0.15"/>'
    spread = 16 if frame == 0 else 6
    for dx in (-spread, spread):
        s += f'<rect x="{w / 2 + dx - 12}" y="{h - 48}" width="24" height="42" rx="8" fill="{dark}" stroke="{INK}" stroke-width="5"/>'
        s += f'<rect x="{w / 2 + dx - 16}" y="{h - 14}" width="34" height="12" rx="5" fill="{INK}"/>'
    # Body with a chest light, arms.
    s += f'<rect x="22" y="66" width="{w - 44}" height="64" rx="16" fill="{body}" stroke="{INK}" stroke-width="6"/>'
    s += f'<circle cx="{w / 2}" cy="98" r="12" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>'
    arm = 4 if frame == 0 else -4
    s += f'<rect x="6" y="{74 + arm}" width="20" height="44" rx="9" fill="{dark}" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="{w - 26}" y="{74 - arm}" width="20" height="44" rx="9" fill="{dark}" stroke="{INK}" stroke-width="5"/>'
    # Head with one wide eye looking right, antenna.
    s += f'<rect x="28" y="14" width="{w - 56}" height="50" rx="14" fill="{body}" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="52" y="26" width="48" height="22" rx="11" fill="{lib.NIGHT}" stroke="{INK}" stroke-width="3"/>'
    s += '<circle cx="86" cy="37" r="7" fill="#ff4d4d"/><circle cx="88" cy="35" r="2.5" fill="#ffffff"/>'
    s += f'<path d="M{w / 2},14 L{w / 2},4" stroke="{INK}" stroke-width="5"/><circle cx="{w / 2}" cy="4" r="5" fill="{lib.PINK}" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def drone(frame):
    """A hovering drone with two rotors whose blur turns across its three frames; centred."""
    w, h = 150, 104
    body = "#7d8cb0"
    s = ''
    for cx in (26, w - 26):
        s += f'<rect x="{cx - 4}" y="30" width="8" height="18" fill="{INK}"/>'
        spread = (46, 30, 14)[frame]
        s += f'<ellipse cx="{cx}" cy="26" rx="{spread / 2 + 6}" ry="6" fill="{METAL_LIGHT}" opacity="0.7" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="16" y="42" width="{w - 32}" height="14" rx="7" fill="{METAL_DARK}" stroke="{INK}" stroke-width="4"/>'
    s += f'<ellipse cx="{w / 2}" cy="64" rx="42" ry="30" fill="{body}" stroke="{INK}" stroke-width="6"/>'
    s += f'<ellipse cx="{w / 2}" cy="70" rx="20" ry="14" fill="{lib.NIGHT}" stroke="{INK}" stroke-width="3"/>'
    s += f'<circle cx="{w / 2}" cy="70" r="7" fill="#ff4d4d"/><circle cx="{w / 2 + 2}" cy="68" r="2.5" fill="#ffffff"/>'
    s += f'<path d="M{w / 2 - 14},94 L{w / 2 - 20},{h - 2} M{w / 2 + 14},94 L{w / 2 + 20},{h - 2}" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    return s, w, h


def crab(frame):
    """A beach crab seen from the front, claws up in frame 0 and down in frame 1."""
    w, h = 180, 124
    shell, dark = "#ef6a4a", "#b8432c"
    s = f'<ellipse cx="{w / 2}" cy="{h - 5}" rx="64" ry="5" fill="#000000" opacity="0.15"/>'
    for side in (-1, 1):
        for i in range(3):
            x0 = w / 2 + side * (30 + i * 10)
            s += f'<path d="M{x0},{h - 44} l{side * 22},{14 + i * 4} l{side * 4},{18 - i * 2}" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>'
            s += f'<path d="M{x0},{h - 44} l{side * 22},{14 + i * 4} l{side * 4},{18 - i * 2}" fill="none" stroke="{dark}" stroke-width="4" stroke-linecap="round" stroke-linejoin="round"/>'
        lift = -14 if frame == 0 else 0
        cx = w / 2 + side * 70
        s += f'<path d="M{w / 2 + side * 40},{h - 58} Q{cx},{h - 70 + lift} {cx},{h - 86 + lift}" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
        s += f'<circle cx="{cx}" cy="{h - 94 + lift}" r="16" fill="{shell}" stroke="{INK}" stroke-width="5"/>'
        s += f'<path d="M{cx - side * 2},{h - 110 + lift} L{cx + side * 6},{h - 92 + lift}" stroke="{INK}" stroke-width="5"/>'
    s += f'<ellipse cx="{w / 2}" cy="{h - 52}" rx="52" ry="30" fill="{shell}" stroke="{INK}" stroke-width="6"/>'
    s += f'<ellipse cx="{w / 2 - 14}" cy="{h - 62}" rx="18" ry="8" fill="#ffffff" opacity="0.3"/>'
    for dx in (-14, 14):
        s += f'<path d="M{w / 2 + dx},{h - 78} L{w / 2 + dx},{h - 96}" stroke="{INK}" stroke-width="5"/>'
        s += f'<circle cx="{w / 2 + dx}" cy="{h - 100}" r="8" fill="#ffffff" stroke="{INK}" stroke-width="4"/><circle cx="{w / 2 + dx}" cy="{h - 99}" r="3.5" fill="{INK}"/>'
    s += f'<path d="M{w / 2 - 12},{h - 44} q12,8 24,0" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    return s, w, h


def turret(broken):
    """The roof gun on its base, barrel pointing left; once smashed, bent and sooty."""
    w, h = 168, 164
    base, dark = "#7a86a4", "#4f5a78"
    s = f'<ellipse cx="{w / 2}" cy="{h - 6}" rx="70" ry="7" fill="#000000" opacity="0.18"/>'
    s += f'<path d="M24,{h - 8} L40,{h - 56} L{w - 40},{h - 56} L{w - 24},{h - 8} Z" fill="{dark}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    if broken:
        s += f'<path d="M54,{h - 56} Q60,40 100,48 Q130,54 120,{h - 56} Z" fill="{shade(base, 0.7)}" stroke="{INK}" stroke-width="6"/>'
        s += f'<path d="M64,70 L18,96 L12,84" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
        s += f'<path d="M64,70 L18,96 L12,84" fill="none" stroke="{shade(base, 0.6)}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
        for x, y, r in ((96, 60, 10), (112, 76, 7), (80, 84, 8)):
            s += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#2a2a2a" opacity="0.6"/>'
        s += f'<path d="M90,50 l8,-14 l4,10 l10,-8" fill="none" stroke="{INK}" stroke-width="4"/>'
    else:
        s += f'<rect x="8" y="50" width="80" height="26" rx="8" fill="{dark}" stroke="{INK}" stroke-width="6"/>'
        s += f'<rect x="2" y="46" width="18" height="34" rx="5" fill="{base}" stroke="{INK}" stroke-width="5"/>'
        s += f'<path d="M50,{h - 56} Q50,26 100,26 Q146,26 140,{h - 56} Z" fill="{base}" stroke="{INK}" stroke-width="6"/>'
        s += '<rect x="66" y="40" width="40" height="10" rx="5" fill="#ffffff" opacity="0.3"/>'
        s += f'<circle cx="112" cy="70" r="14" fill="{lib.NIGHT}" stroke="{INK}" stroke-width="4"/>'
    return s, w, h


def laser():
    """The laser gate's emitter post in the left 45 %, its lens where the beam leaves it, and a spare
    receiver plate on the right that the game does not draw."""
    w, h = 248, 140
    s = f'<rect x="10" y="6" width="92" height="{h - 12}" rx="12" fill="#3a3d48" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="20" y="16" width="16" height="{h - 36}" rx="8" fill="#5a5e6c"/>'
    s += f'<rect x="4" y="{h - 24}" width="104" height="20" rx="6" fill="#2a2c34" stroke="{INK}" stroke-width="5"/>'
    s += f'<circle cx="40" cy="60" r="16" fill="#ff4a3a" stroke="{INK}" stroke-width="5"/><circle cx="35" cy="55" r="6" fill="#ffd0c8"/>'
    s += f'<rect x="70" y="30" width="20" height="10" rx="4" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="190" y="30" width="40" height="{h - 40}" rx="8" fill="#24262e" stroke="{INK}" stroke-width="5"/>'
    return s, w, h


def conveyor():
    """A belt strip 64 px high: rounded roller ends (22 px caps) and a dark rubber band between."""
    w, h = 192, 64
    s = f'<rect x="3" y="6" width="{w - 6}" height="{h - 12}" rx="26" fill="#2b2d35" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="22" y="10" width="{w - 44}" height="5" fill="#5b5e6a"/><rect x="22" y="{h - 15}" width="{w - 44}" height="5" fill="#5b5e6a"/>'
    for x in range(30, w - 22, 16):
        s += f'<rect x="{x}" y="18" width="3" height="{h - 36}" fill="#3c3f4a"/>'
    for cx in (24, w - 24):
        s += f'<circle cx="{cx}" cy="{h / 2}" r="13" fill="#9ca2b0" stroke="{INK}" stroke-width="3"/><circle cx="{cx}" cy="{h / 2}" r="4" fill="{INK}"/>'
    return s, w, h


def beam():
    """A steel girder strip 24 px thick with 6 px end plates and cross braces."""
    w, h = 128, 24
    s = f'<rect x="0" y="0" width="{w}" height="{h}" fill="#d85c2e"/>'
    s += f'<rect x="0" y="0" width="{w}" height="4" fill="#8a3418"/><rect x="0" y="{h - 4}" width="{w}" height="4" fill="#8a3418"/>'
    for x in range(6, w - 6 - h + 1, h):
        s += f'<path d="M{x},4 L{x + h},{h - 4} M{x},{h - 4} L{x + h},4" stroke="#8a3418" stroke-width="2.5"/>'
        s += f'<circle cx="{x + h / 2}" cy="{h / 2}" r="2" fill="#f2a070"/>'
    s += f'<rect x="0" y="0" width="6" height="{h}" fill="#6e2a12"/><rect x="{w - 6}" y="0" width="6" height="{h}" fill="#6e2a12"/>'
    return s, w, h


def seagull():
    """A seagull standing, facing left."""
    w, h = 144, 132
    s = f'<path d="M62,104 L56,{h - 4} M82,104 L88,{h - 4}" stroke="#f29a26" stroke-width="6" stroke-linecap="round"/>'
    s += f'<path d="M28,66 Q70,40 140,72 Q112,112 60,108 Q30,100 28,66 Z" fill="#f6f6f2" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<path d="M58,62 Q100,50 142,80 Q112,92 86,88 Z" fill="#9ea6b4" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    s += f'<path d="M124,72 L142,76 L136,90 Z" fill="{INK}"/>'
    s += f'<circle cx="42" cy="40" r="22" fill="#f6f6f2" stroke="{INK}" stroke-width="5"/>'
    s += f'<circle cx="34" cy="34" r="4" fill="{INK}"/>'
    s += f'<path d="M22,40 L2,46 L22,50 Z" fill="#f29a26" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    return s, w, h


def flowers():
    """A pot of three flowers."""
    w, h = 100, 92
    s = ''
    for i, (x, c) in enumerate(((26, "#ff6f91"), (50, "#ffd23f"), (74, lib.CYAN))):
        top = 22 if i == 1 else 30
        s += f'<path d="M50,56 Q{(x + 50) / 2},{top + 20} {x},{top}" fill="none" stroke="#3f8f3f" stroke-width="4"/>'
        for k in range(5):
            a = k * 2 * math.pi / 5
            s += f'<circle cx="{x + 8 * math.cos(a):.1f}" cy="{top + 8 * math.sin(a):.1f}" r="6" fill="{c}" stroke="{INK}" stroke-width="2"/>'
        s += f'<circle cx="{x}" cy="{top}" r="4" fill="#ffb030"/>'
    s += f'<path d="M22,52 L78,52 L70,{h - 4} L30,{h - 4} Z" fill="#c0643a" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<rect x="18" y="48" width="64" height="10" rx="4" fill="#d8784c" stroke="{INK}" stroke-width="4"/>'
    return s, w, h


def flag():
    """A festival flag on a pole, flying to the right."""
    w, h = 120, 300
    s = f'<rect x="8" y="10" width="8" height="{h - 14}" rx="3" fill="#8c8c94" stroke="{INK}" stroke-width="3"/>'
    s += f'<circle cx="12" cy="10" r="8" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
    s += f'<path d="M16,18 Q60,8 112,30 Q100,60 112,92 Q60,76 16,88 Z" fill="#e0394a" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    s += f'<path d="M16,48 Q60,40 108,60" fill="none" stroke="#ffd23f" stroke-width="9"/>'
    return s, w, h


def gift(colour):
    """A wrapped present with a bow."""
    w, h = 106, 96
    body = {"red": "#e5443e", "blue": "#4a7ff0", "green": "#4cb95a"}[colour]
    s = f'<rect x="8" y="30" width="{w - 16}" height="{h - 34}" rx="6" fill="{body}" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="4" y="24" width="{w - 8}" height="18" rx="5" fill="{shade(body, 0.8)}" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="{w / 2 - 7}" y="24" width="14" height="{h - 28}" fill="#ffe066" stroke="{INK}" stroke-width="3"/>'
    s += f'<path d="M{w / 2},24 Q{w / 2 - 30},0 {w / 2 - 24},20 Z M{w / 2},24 Q{w / 2 + 30},0 {w / 2 + 24},20 Z" fill="#ffe066" stroke="{INK}" stroke-width="3"/>'
    return s, w, h


def bulb():
    """A round party light bulb hanging from its socket."""
    w, h = 28, 40
    s = f'<rect x="9" y="1" width="10" height="9" rx="2" fill="#8c8c94" stroke="{INK}" stroke-width="2"/>'
    s += f'<circle cx="14" cy="24" r="12" fill="#fff0a0" stroke="{INK}" stroke-width="2.5"/><circle cx="10" cy="20" r="3.5" fill="#ffffff"/>'
    return s, w, h


def pennant():
    """A white pennant (the game tints it), hanging point down."""
    w, h = 44, 52
    s = f'<path d="M3,3 L41,3 L22,49 Z" fill="#ffffff" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>'
    s += '<path d="M8,8 L36,8 L33,14 L11,14 Z" fill="#000000" opacity="0.12"/>'
    return s, w, h


def garland_flower():
    """A white five-petalled garland flower (the game tints it)."""
    w, h = 48, 44
    s = ''
    for k in range(5):
        a = k * 2 * math.pi / 5 - math.pi / 2
        s += f'<circle cx="{24 + 11 * math.cos(a):.1f}" cy="{22 + 10 * math.sin(a):.1f}" r="9" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
    s += f'<circle cx="24" cy="22" r="6" fill="#ffc83a" stroke="{INK}" stroke-width="2"/>'
    return s, w, h


PICTURES = {
    "props/crate": crate,
    "props/heavy_block": heavy_block,
    "props/domino_barrel": domino_barrel,
    "props/confetti_bomb": confetti_bomb,
    "props/robot0": lambda: robot(0),
    "props/robot1": lambda: robot(1),
    "props/drone0": lambda: drone(0),
    "props/drone1": lambda: drone(1),
    "props/drone2": lambda: drone(2),
    "props4/crab0": lambda: crab(0),
    "props4/crab1": lambda: crab(1),
    "props113/turret": lambda: turret(False),
    "props113/turret_broken": lambda: turret(True),
    "props4/laser": laser,
    "props113/conveyor": conveyor,
    "props113/beam": beam,
    "props/seagull": seagull,
    "props/flowers": flowers,
    "props6/flag": flag,
    "props6/gift_red": lambda: gift("red"),
    "props6/gift_blue": lambda: gift("blue"),
    "props6/gift_green": lambda: gift("green"),
    "props113/bulb": bulb,
    "props113/pennant": pennant,
    "props113/flower": garland_flower,
}


def build(ctx):
    for name, fn in PICTURES.items():
        s, w, h = fn()
        ctx.svg(f"assets/{name}.png", lib.svg_doc(w, h, s), w, h)
