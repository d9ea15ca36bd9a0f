"""The slam bosses in their poses: the factory boss (a scrap robot, idle, slamming and with its core
bared) and the lab guardian (idle, telegraphing, slamming, stunned and wrecked). Each stands on its
bottom edge with a little room below, the way the game places it, and looks to the left.
"""
import lib
from lib import INK, shade

# ---------------------------------------------------------------- factory boss

FB_W, FB_H = 280, 300
METAL, METAL_LIGHT, METAL_DARK = "#8f9bb3", "#a9b4ca", "#6f7a92"
RUST = "#b86a3c"


def _fb_arm(x, top, raised, side):
    """An arm from the shoulder at (x, top): hanging with the fist by the hip, or raised overhead."""
    if raised:
        fx, fy = x + side * 6, top - 96
        s = f'<path d="M{x},{top} L{fx},{fy + 30}" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>'
        s += f'<path d="M{x},{top} L{fx},{fy + 30}" stroke="{METAL_DARK}" stroke-width="18" stroke-linecap="round"/>'
    else:
        fx, fy = x + side * 10, top + 96
        s = f'<path d="M{x},{top} L{fx},{fy - 20}" stroke="{INK}" stroke-width="30" stroke-linecap="round"/>'
        s += f'<path d="M{x},{top} L{fx},{fy - 20}" stroke="{METAL_DARK}" stroke-width="18" stroke-linecap="round"/>'
    s += f'<rect x="{fx - 30}" y="{fy - 24}" width="60" height="52" rx="14" fill="{METAL}" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="{fx - 24}" y="{fy - 18}" width="48" height="12" rx="6" fill="{METAL_LIGHT}"/>'
    for i in range(3):
        s += f'<path d="M{fx - 18 + i * 18},{fy + 6} l0,16" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
    return s


def factory_boss(pose):
    """pose: "idle", "slam" (fists raised, eyes wide) or "core" (the chest plate open on the core)."""
    w, h = FB_W, FB_H
    slam = pose == "slam"
    s = f'<ellipse cx="{w / 2}" cy="{h - 8}" rx="120" ry="9" fill="#000000" opacity="0.2"/>'
    # Tracks.
    s += f'<rect x="46" y="{h - 52}" width="188" height="44" rx="22" fill="#4a4f5e" stroke="{INK}" stroke-width="6"/>'
    for i in range(5):
        s += f'<circle cx="{74 + i * 33}" cy="{h - 30}" r="11" fill="{METAL_DARK}" stroke="{INK}" stroke-width="4"/>'
    # Body.
    s += f'<rect x="52" y="96" width="176" height="160" rx="34" fill="{METAL}" stroke="{INK}" stroke-width="7"/>'
    s += f'<rect x="52" y="96" width="176" height="40" rx="20" fill="{METAL_LIGHT}"/>'
    s += f'<path d="M70,226 l24,-10 l10,18 z" fill="{RUST}" opacity="0.8"/><path d="M196,120 l16,6 l-6,14 z" fill="{RUST}" opacity="0.7"/>'
    # The chest plate, or the bared core behind it.
    if pose == "core":
        s += f'<rect x="96" y="170" width="88" height="70" rx="16" fill="#1d1830" stroke="{INK}" stroke-width="6"/>'
        s += '<circle cx="140" cy="205" r="24" fill="#ff9a2e" opacity="0.55"/><circle cx="140" cy="205" r="14" fill="#ffd27a"/>'
        for d in (-1, 1):
            s += f'<path d="M{140 + d * 26},{182} q{d * 18},14 {d * 6},42" fill="none" stroke="#ff5c8a" stroke-width="5" stroke-linecap="round"/>'
        s += f'<path d="M184,170 L222,150 L226,204 L184,222 Z" fill="{METAL_DARK}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    else:
        s += f'<rect x="96" y="170" width="88" height="70" rx="16" fill="{METAL_DARK}" stroke="{INK}" stroke-width="6"/>'
        for x in (110, 170):
            s += f'<circle cx="{x}" cy="184" r="5" fill="#ffcf33" stroke="{INK}" stroke-width="3"/>'
        s += f'<path d="M112,214 L168,214" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>'
    # Head with visor, eyes looking left, and the grill.
    s += f'<rect x="80" y="30" width="120" height="80" rx="26" fill="{METAL}" stroke="{INK}" stroke-width="7"/>'
    s += f'<rect x="92" y="46" width="96" height="38" rx="18" fill="#2b2540" stroke="{INK}" stroke-width="5"/>'
    er = 12 if slam else 10
    eye = "#ff2e4d" if slam else "#ff4d6d"
    for x in (118, 160):
        s += f'<circle cx="{x}" cy="65" r="{er}" fill="{eye}"/><circle cx="{x - 5}" cy="62" r="4" fill="#ffd0d8"/>'
    if slam:
        s += f'<path d="M100,44 L132,54 M180,44 L148,54" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
    for x in range(104, 178, 14):
        s += f'<rect x="{x}" y="90" width="9" height="12" fill="#e6e9f2" stroke="{INK}" stroke-width="2.5"/>'
    s += f'<rect x="134" y="6" width="12" height="28" fill="{METAL_DARK}" stroke="{INK}" stroke-width="5"/>'
    s += f'<circle cx="140" cy="8" r="8" fill="{"#ff5c5c" if slam else "#ffcf33"}" stroke="{INK}" stroke-width="4"/>'
    # Shoulders and arms.
    for x, side in ((48, -1), (232, 1)):
        s += _fb_arm(x, 128, slam, side)
        s += f'<circle cx="{x}" cy="128" r="20" fill="{METAL_DARK}" stroke="{INK}" stroke-width="6"/><circle cx="{x}" cy="128" r="7" fill="#ffcf33"/>'
    # Sparks of effort while slamming.
    if slam:
        for x, y in ((30, 20), (250, 24)):
            s += f'<path d="M{x},{y} l6,-14 l4,12 l10,-8" fill="none" stroke="#ffd23f" stroke-width="4" stroke-linecap="round"/>'
    return s, w, h


# ---------------------------------------------------------------- lab guardian

LG_W, LG_H = 300, 330
VIOLET, VIOLET_LIGHT, VIOLET_DARK, VIOLET_DEEP = "#7a62c8", "#9a84e0", "#5a4a90", "#3c2f66"


def lab_guardian(pose="idle"):
    """A tall violet robot with one cyan eye and heavy fists. pose: "idle", "telegraph" (fists raised,
    red eye), "slam" (crouched, fists on the floor), "stunned" (slumped, dizzy) or "destroyed"."""
    if pose == "destroyed":
        return _lab_wreck()
    dy = {"slam": 26, "stunned": 14}.get(pose, 0)
    eye = {"telegraph": "#ff3b5c", "slam": "#ff3b5c", "stunned": "#8a8fb0"}.get(pose, "#5ef0ff")
    s = ""
    s += '<ellipse cx="150" cy="322" rx="110" ry="8" fill="#000000" opacity="0.18"/>'
    for x in (96, 204):
        leg_h = 72 - dy
        s += f'<rect x="{x - 22}" y="{240 + dy}" width="44" height="{leg_h}" rx="12" fill="{VIOLET_DARK}" stroke="{INK}" stroke-width="6"/>'
        s += f'<rect x="{x - 34}" y="296" width="68" height="26" rx="10" fill="{VIOLET_DEEP}" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="62" y="{120 + dy}" width="176" height="140" rx="40" fill="{VIOLET}" stroke="{INK}" stroke-width="7"/>'
    s += f'<rect x="70" y="{126 + dy}" width="160" height="30" rx="15" fill="{VIOLET_LIGHT}"/>'
    s += f'<circle cx="150" cy="{196 + dy}" r="28" fill="#2b2540" stroke="{INK}" stroke-width="5"/><circle cx="150" cy="{196 + dy}" r="16" fill="{eye}"/>'
    for x, d in ((40, -1), (260, 1)):
        if pose == "telegraph":
            s += f'<rect x="{x - 18 - d * 4}" y="{40}" width="36" height="96" rx="16" fill="{VIOLET_DARK}" stroke="{INK}" stroke-width="6"/>'
            s += f'<rect x="{x - 30 - d * 4}" y="{6}" width="60" height="56" rx="18" fill="{VIOLET_DEEP}" stroke="{INK}" stroke-width="6"/>'
        elif pose == "slam":
            s += f'<rect x="{x - 18 + d * 10}" y="{150}" width="36" height="110" rx="16" fill="{VIOLET_DARK}" stroke="{INK}" stroke-width="6"/>'
            s += f'<rect x="{x - 30 + d * 12}" y="{266}" width="60" height="56" rx="18" fill="{VIOLET_DEEP}" stroke="{INK}" stroke-width="6"/>'
        else:
            s += f'<rect x="{x - 18}" y="{128 + dy}" width="36" height="90" rx="16" fill="{VIOLET_DARK}" stroke="{INK}" stroke-width="6"/>'
            s += f'<rect x="{x - 30}" y="{206 + dy}" width="60" height="56" rx="18" fill="{VIOLET_DEEP}" stroke="{INK}" stroke-width="6"/>'
    tilt = ' transform="rotate(-12 150 110)"' if pose == "stunned" else ""
    s += f'<g{tilt}>'
    s += f'<rect x="92" y="{28 + dy}" width="116" height="96" rx="30" fill="#8f78dc" stroke="{INK}" stroke-width="7"/>'
    s += f'<rect x="108" y="{56 + dy}" width="84" height="36" rx="18" fill="#2b2540" stroke="{INK}" stroke-width="5"/>'
    if pose == "stunned":
        s += f'<path d="M140,{74 + dy} a6,6 0 1 1 10,4 a10,10 0 1 1 -16,-8" fill="none" stroke="#5ef0ff" stroke-width="4" stroke-linecap="round"/>'
    else:
        s += f'<circle cx="{146 if pose == "idle" else 140}" cy="{74 + dy}" r="12" fill="{eye}"/>'
        s += f'<circle cx="{142 if pose == "idle" else 136}" cy="{70 + dy}" r="4" fill="#e6fdff"/>'
    if pose == "telegraph":
        s += f'<path d="M112,{52 + dy} L140,{62 + dy} M188,{52 + dy} L160,{62 + dy}" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
    s += f'<rect x="144" y="{6 + dy}" width="12" height="26" fill="{VIOLET_DARK}" stroke="{INK}" stroke-width="5"/>'
    s += f'<circle cx="150" cy="{8 + dy}" r="8" fill="{"#ff3b5c" if pose == "telegraph" else "#ff5cc8"}" stroke="{INK}" stroke-width="4"/>'
    s += '</g>'
    if pose == "slam":
        for x in (20, 280):
            s += f'<path d="M{x},318 l{-8 if x < 150 else 8},-16 M{x + (10 if x < 150 else -10)},318 l0,-20" stroke="#ccadff" stroke-width="5" stroke-linecap="round"/>'
    return s, LG_W, LG_H


def _lab_wreck():
    """The guardian fallen apart: the body on the floor, the head rolled aside, a loose fist, smoke."""
    s = '<ellipse cx="150" cy="322" rx="130" ry="8" fill="#000000" opacity="0.2"/>'
    s += f'<g transform="rotate(8 150 280)"><rect x="56" y="226" width="190" height="92" rx="36" fill="{shade(VIOLET, 0.8)}" stroke="{INK}" stroke-width="7"/>'
    s += f'<rect x="66" y="232" width="170" height="24" rx="12" fill="{shade(VIOLET_LIGHT, 0.8)}"/>'
    s += f'<circle cx="150" cy="276" r="24" fill="#2b2540" stroke="{INK}" stroke-width="5"/><path d="M138,264 L162,288 M162,264 L138,288" stroke="#8a8fb0" stroke-width="5" stroke-linecap="round"/></g>'
    s += f'<g transform="rotate(-24 232 196)"><rect x="186" y="150" width="108" height="88" rx="28" fill="{shade("#8f78dc", 0.8)}" stroke="{INK}" stroke-width="7"/>'
    s += f'<rect x="200" y="176" width="78" height="32" rx="16" fill="#2b2540" stroke="{INK}" stroke-width="5"/><path d="M228,184 l16,16 M244,184 l-16,16" stroke="#8a8fb0" stroke-width="4" stroke-linecap="round"/></g>'
    s += f'<rect x="12" y="266" width="60" height="54" rx="18" fill="{VIOLET_DEEP}" stroke="{INK}" stroke-width="6"/>'
    for x, y, r in ((120, 190, 22), (98, 156, 16), (132, 128, 12)):
        s += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#8a8fb0" opacity="0.45"/>'
    s += '<path d="M176,214 l8,-16 l6,12 l10,-10" fill="none" stroke="#ffd23f" stroke-width="4" stroke-linecap="round"/>'
    return s, LG_W, LG_H


def build(ctx):
    for pose in ("idle", "slam", "core"):
        s, w, h = factory_boss(pose)
        ctx.svg(f"assets/props/boss_{pose}.png", lib.svg_doc(w, h, s), w, h)
    # The idle guardian comes from the interface generator, which draws it for the achievements too.
    for pose in ("telegraph", "slam", "stunned", "destroyed"):
        s, w, h = lab_guardian(pose)
        ctx.svg(f"assets/boss2/{pose}.png", lib.svg_doc(w, h, s), w, h)
