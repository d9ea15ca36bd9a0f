"""The opening film's pictures (assets/intro/<key>.jpg, 1280 x 720, covered to the screen and moved
slowly by the film) and its logo (assets/intro/logo.png).

Every picture is put together from the far backgrounds, the party's own frames and a few props of its
own, so the film looks like the game. The prototype picture P09 leaves the note on the desk blank at
(690, 300) x (170, 160): the game writes the warning there in the shown language.
"""
import math
import os
import subprocess
from concurrent.futures import ThreadPoolExecutor

import lib
from gen import backgrounds, chars, npcs
from lib import INK, fmt, shade

SOURCES = ["tools/content/gen/chars.py", "tools/content/gen/backgrounds.py", "tools/content/gen/npcs.py",
           "tools/content/gen/ui.py", "tools/content/gen/props.py"]

W, H = 1280, 720
TITLE_FONT = "Lilita One"


def inner(svg):
    return svg[svg.index(">") + 1:svg.rindex("</svg>")]


def bg(scene, y=0, h=640, dim=None):
    """A far background stretched over the width, its top at y."""
    s = f'<svg x="0" y="{y}" width="{W}" height="{h}" viewBox="0 0 1024 512" preserveAspectRatio="xMidYMid slice">{inner(scene.svg())}</svg>'
    if dim:
        s += f'<rect width="{W}" height="{H}" fill="{dim[0]}" opacity="{dim[1]}"/>'
    return s


def fig(kind, frame, x, foot, h, flip=False, kd=None):
    """A party frame (or a figure description kd) standing with its foot centre at (x, foot), h high."""
    kd = kd or chars.KINDS[kind]
    svg, _ = chars.draw_frame(kind, frame, kd)
    w = kd["W"] * h / kd["H"]
    body = f'<svg x="{fmt(x - w / 2)}" y="{fmt(foot - h)}" width="{fmt(w)}" height="{fmt(h)}" viewBox="0 0 {kd["W"]} {kd["H"]}">{inner(svg)}</svg>'
    if flip:
        body = f'<g transform="translate({fmt(2 * x)},0) scale(-1,1)">{body}</g>'
    return body


def person(name, x, foot, h, flip=False):
    kd, body_svg = npcs.figure_svg(name)
    w = kd["W"] * h / kd["H"]
    body = f'<svg x="{fmt(x - w / 2)}" y="{fmt(foot - h)}" width="{fmt(w)}" height="{fmt(h)}" viewBox="0 0 {kd["W"]} {kd["H"]}">{body_svg}</svg>'
    if flip:
        body = f'<g transform="translate({fmt(2 * x)},0) scale(-1,1)">{body}</g>'
    return body


def ground(y, col, edge=True):
    st = f' stroke="{INK}" stroke-width="5"' if edge else ""
    return (f'<path d="M-10,{H + 10} L-10,{y} Q{W * 0.3},{y - 24} {W * 0.55},{y - 6} Q{W * 0.8},{y + 10} {W + 10},{y - 14} '
            f'L{W + 10},{H + 10} Z" fill="{col}"{st}/>'
            f'<path d="M0,{y + 40} Q{W * 0.4},{y + 18} {W},{y + 34} L{W},{H} L0,{H} Z" fill="{shade(col, 0.88)}"/>')


def vignette(col="#000000", op=0.45):
    return (f'<defs><radialGradient id="vig" cx="0.5" cy="0.5" r="0.75"><stop offset="0.55" stop-color="{col}" stop-opacity="0"/>'
            f'<stop offset="1" stop-color="{col}" stop-opacity="{op}"/></radialGradient></defs><rect width="{W}" height="{H}" fill="url(#vig)"/>')


def glow(x, y, r, col, op=0.6, gid="g"):
    return (f'<defs><radialGradient id="{gid}"><stop offset="0" stop-color="{col}" stop-opacity="{op}"/>'
            f'<stop offset="1" stop-color="{col}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="url(#{gid})"/>')


# ---------------------------------------------------------------- the workshop and the machine


def workshop(night=False):
    """Pexo's workshop: wooden floor, shelves, a window; at night lit by one warm lamp."""
    wall, floor = ("#3a2f55", "#4a3548") if night else ("#f6d9b8", "#c98a5c")
    s = f'<rect width="{W}" height="{H}" fill="{wall}"/>'
    for x in range(0, W, 80):
        s += f'<rect x="{x}" y="0" width="34" height="{H}" fill="{shade(wall, 0.93)}"/>'
    s += f'<rect x="0" y="560" width="{W}" height="160" fill="{floor}"/><rect x="0" y="548" width="{W}" height="16" fill="{shade(floor, 0.8)}"/>'
    for x in range(0, W, 96):
        s += f'<rect x="{x}" y="564" width="4" height="156" fill="{shade(floor, 0.85)}"/>'
    # The window with the city behind.
    sky = "#1b1640" if night else "#8fd8ff"
    s += f'<rect x="90" y="90" width="260" height="220" rx="12" fill="{sky}" stroke="#7a4a30" stroke-width="14"/>'
    if night:
        s += '<circle cx="290" cy="140" r="22" fill="#fff2c8"/><circle cx="300" cy="134" r="18" fill="#1b1640"/>'
        for i, (x, y) in enumerate([(130, 130), (180, 170), (230, 120), (150, 200)]):
            s += f'<circle cx="{x}" cy="{y}" r="2.5" fill="#ffffff"/>'
        for i in range(6):
            s += f'<rect x="{100 + i * 42}" y="{230 - (i % 3) * 26}" width="34" height="{80 + (i % 3) * 26}" fill="#2b2552"/>'
            s += f'<rect x="{110 + i * 42}" y="{250 - (i % 3) * 26}" width="8" height="10" fill="#ffcf6e"/>'
    else:
        s += '<circle cx="290" cy="140" r="24" fill="#fff2a8"/>'
        s += '<path d="M90,310 q60,-50 130,0 q70,-50 130,0 z" fill="#9be38a"/>'
    s += f'<rect x="214" y="90" width="12" height="220" fill="#7a4a30"/><rect x="90" y="194" width="260" height="12" fill="#7a4a30"/>'
    # Shelves with jars and tools.
    for y in (170, 290):
        s += f'<rect x="900" y="{y}" width="300" height="14" rx="4" fill="#a8683f" stroke="{INK}" stroke-width="3"/>'
    cols = ["#ff7fb5", "#66ebff", "#ffd23f", "#9be38a", "#ccadff", "#ff9a52"]
    for i, c in enumerate(cols):
        s += f'<rect x="{915 + i * 46}" y="{132 + (i % 2) * 8}" width="30" height="{38 - (i % 2) * 8}" rx="6" fill="{c}" stroke="{INK}" stroke-width="3"/>'
    s += f'<circle cx="960" cy="262" r="24" fill="#8f9bb3" stroke="{INK}" stroke-width="4"/><circle cx="960" cy="262" r="9" fill="{wall}"/>'
    s += f'<rect x="1020" y="246" width="90" height="44" rx="8" fill="#ff9a52" stroke="{INK}" stroke-width="4"/>'
    s += f'<path d="M1140,250 l34,34 m-10,-44 l10,10 -30,30 -10,-10 z" stroke="{INK}" stroke-width="6" fill="#c9d2e0"/>'
    # A workbench.
    s += f'<rect x="420" y="430" width="360" height="22" rx="6" fill="#b57a50" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="440" y="452" width="18" height="100" fill="#8a5a3a" stroke="{INK}" stroke-width="3"/><rect x="742" y="452" width="18" height="100" fill="#8a5a3a" stroke="{INK}" stroke-width="3"/>'
    if night:
        s += glow(640, 60, 420, "#ffcf6e", 0.35, "lamp")
        s += f'<rect x="638" y="0" width="4" height="60" fill="#2a2030"/><path d="M600,96 Q640,46 680,96 Z" fill="#ed4d9e" stroke="{INK}" stroke-width="4"/><circle cx="640" cy="100" r="10" fill="#fff2a8"/>'
    return s


def machine(x, foot, k=1.0, tarp=False, legs=False, lamp_on=True, shake=0.0):
    """The helper machine: a boxy robot body with a dome, dials and a funnel; under a tarp or on tin legs."""
    s = f'<g transform="translate({fmt(x)},{fmt(foot)}) scale({fmt(k)}) rotate({fmt(shake)})">'
    if tarp:
        s += (f'<path d="M-190,0 Q-200,-250 -120,-330 Q0,-400 120,-330 Q200,-250 190,0 Z" fill="#6a8fb8" stroke="{INK}" stroke-width="6"/>'
              f'<path d="M-120,-330 Q-60,-200 -90,0 M60,-360 Q80,-200 40,0 M150,-260 Q120,-120 140,0" fill="none" stroke="#4f6f96" stroke-width="6"/>'
              f'<path d="M-190,0 Q-100,-20 0,-6 Q100,-20 190,0 Z" fill="#4f6f96"/>')
        return s + "</g>"
    if legs:
        for lx in (-80, 80):
            s += f'<path d="M{lx},-120 L{lx * 1.5},-40 L{lx * 1.2},40" fill="none" stroke="{INK}" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>'
            s += f'<path d="M{lx},-120 L{lx * 1.5},-40 L{lx * 1.2},40" fill="none" stroke="#c9d2e0" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>'
            s += f'<ellipse cx="{lx * 1.2}" cy="44" rx="34" ry="12" fill="#8f9bb3" stroke="{INK}" stroke-width="5"/>'
        s += '<g transform="translate(0,-110)">'
    s += f'<rect x="-150" y="-250" width="300" height="240" rx="34" fill="#ffb347" stroke="{INK}" stroke-width="7"/>'
    s += '<rect x="-150" y="-250" width="300" height="60" rx="30" fill="#ffc978"/>'
    s += f'<path d="M-70,-250 Q0,-350 70,-250 Z" fill="#66ebff" stroke="{INK}" stroke-width="6"/><path d="M-30,-280 Q-10,-300 10,-296" stroke="#e6fdff" stroke-width="6" fill="none" stroke-linecap="round"/>'
    s += f'<rect x="-110" y="-190" width="140" height="100" rx="16" fill="#2b2540" stroke="{INK}" stroke-width="5"/>'
    for i, c in enumerate(("#66ebff", "#ff5cc8", "#9be38a")):
        s += f'<rect x="{-96 + i * 40}" y="{-150 + (i % 2) * 12}" width="26" height="{40 - (i % 2) * 12}" rx="4" fill="{c}"/>'
    for cx in (80, 118):
        s += f'<circle cx="{cx}" cy="-150" r="18" fill="#fff0c8" stroke="{INK}" stroke-width="5"/><path d="M{cx},-150 l8,-10" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="40" y="-90" width="90" height="50" rx="10" fill="#8f9bb3" stroke="{INK}" stroke-width="5"/>'
    s += f'<circle cx="85" cy="-65" r="14" fill="{"#ff3b3b" if lamp_on else "#7a2a2a"}" stroke="{INK}" stroke-width="4"/>'
    s += f'<rect x="-160" y="-40" width="320" height="34" rx="10" fill="#8f9bb3" stroke="{INK}" stroke-width="6"/>'
    s += f'<path d="M-150,-230 L-200,-300 L-170,-310 L-130,-250" fill="#c9d2e0" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    if legs:
        s += "</g>"
    return s + "</g>"


def sparks(cx, cy, n, r, seed):
    out = ""
    for i in range(n):
        a = (i * 137.5 + seed * 31) % 360
        d = r * (0.4 + ((i * 53 + seed) % 60) / 100)
        x, y = cx + math.cos(math.radians(a)) * d, cy + math.sin(math.radians(a)) * d
        x2, y2 = cx + math.cos(math.radians(a)) * (d + 30), cy + math.sin(math.radians(a)) * (d + 30)
        out += f'<path d="M{fmt(x)},{fmt(y)} L{fmt(x2)},{fmt(y2)}" stroke="#bfefff" stroke-width="5" stroke-linecap="round"/>'
    return out


def smoke(y0, seed, op=0.55):
    out = ""
    for i in range(16):
        x = (i * 97 + seed * 13) % W
        y = y0 + ((i * 61) % 120)
        r = 70 + (i * 37) % 60
        out += f'<circle cx="{x}" cy="{y}" r="{r}" fill="#c8c8d2" opacity="{op}"/>'
    return out


# ---------------------------------------------------------------- the pictures


def p01():
    s = bg(backgrounds.city())
    s += ground(600, "#7bd36a")
    s += person("baker", 300, 650, 150) + person("kid", 420, 655, 110, flip=True) + person("postman", 980, 640, 150, flip=True)
    s += vignette(op=0.25)
    return s


def p02a():
    s = bg(backgrounds.harbor(), h=720)
    s += person("fisher", 900, 690, 190, flip=True)
    return s + vignette(op=0.25)


def p02b():
    s = bg(backgrounds.park(), h=640) + ground(600, "#6ccf6a")
    s += person("kiteboy", 520, 660, 130) + person("sandgirl", 700, 665, 120, flip=True) + person("gardener", 1020, 650, 160, flip=True)
    return s + vignette(op=0.25)


def p02c():
    s = bg(backgrounds.plaza(), h=640) + f'<rect x="0" y="600" width="{W}" height="120" fill="#d8c0a0"/>'
    for i, (x, c) in enumerate([(220, "#ff7fb5"), (560, "#66ebff"), (900, "#ffd23f")]):
        s += f'<rect x="{x - 110}" y="470" width="220" height="130" rx="10" fill="#fff0c8" stroke="{INK}" stroke-width="5"/>'
        s += "".join(f'<path d="M{x - 120 + j * 40},440 l40,0 l-6,40 l-28,0 z" fill="{c if j % 2 == 0 else "#ffffff"}" stroke="{INK}" stroke-width="4"/>' for j in range(6))
        s += "".join(f'<circle cx="{x - 70 + j * 36}" cy="560" r="15" fill="{["#e8a040", "#ffd23f", "#e8413c", "#9be38a"][j]}" stroke="{INK}" stroke-width="3"/>' for j in range(4))
    s += person("baker", 380, 690, 160) + person("noodle", 740, 690, 160, flip=True)
    return s + vignette(op=0.25)


def p02d():
    s = bg(backgrounds.factory(), h=720, dim=("#1a1030", 0.25))
    s += glow(640, 380, 300, "#ff9a52", 0.25, "fac")
    return s + vignette(op=0.5)


def p03():
    s = bg(backgrounds.palace(), h=720)
    s += glow(640, 200, 360, "#fff2a8", 0.35, "pal")
    return s + vignette(op=0.2)


def p04a():
    s = bg(backgrounds.plaza(), h=640) + ground(610, "#d8c0a0", edge=False)
    s += f'<rect x="160" y="260" width="420" height="360" rx="14" fill="#ffc78a" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="200" y="300" width="340" height="70" rx="10" fill="#ed4d9e" stroke="{INK}" stroke-width="5"/>'
    s += f'<text x="370" y="350" text-anchor="middle" font-family="{TITLE_FONT}" font-size="44" fill="#ffffff">BÄCKEREI</text>'
    s += f'<rect x="250" y="420" width="120" height="200" rx="8" fill="#8a5a3a" stroke="{INK}" stroke-width="5"/>'
    s += f'<text x="470" y="470" font-family="{TITLE_FONT}" font-size="54" fill="#4a3a40">Zzz</text>'
    s += person("baker", 820, 690, 200, flip=True)
    return s + vignette(op=0.3)


def p04b():
    s = bg(backgrounds.harbor(), h=720)
    s += f'<rect x="0" y="560" width="{W}" height="40" fill="#a8683f" stroke="{INK}" stroke-width="5"/>'
    s += person("postman", 420, 570, 170) + person("kid", 560, 575, 120)
    s += f'<circle cx="980" cy="180" r="70" fill="#ffffff" stroke="{INK}" stroke-width="6"/><path d="M980,180 L980,130 M980,180 L1020,200" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
    return s + vignette(op=0.3)


def p05():
    s = workshop()
    s += fig("orig", "cheer", 640, 640, 330)
    # Inventions misfiring: an umbrella raining inside, a toaster flinging bread.
    s += f'<path d="M180,330 Q260,240 340,330 Z" fill="#66ebff" stroke="{INK}" stroke-width="5"/><path d="M260,330 L260,470" stroke="{INK}" stroke-width="6"/>'
    s += "".join(f'<path d="M{210 + i * 30},360 l-4,14" stroke="#3a9ee0" stroke-width="5" stroke-linecap="round"/>' for i in range(4))
    s += f'<rect x="900" y="380" width="130" height="80" rx="18" fill="#c9d2e0" stroke="{INK}" stroke-width="5"/><rect x="930" y="372" width="70" height="10" fill="{INK}"/>'
    s += f'<rect x="940" y="250" width="50" height="44" rx="10" fill="#e8b070" stroke="{INK}" stroke-width="4" transform="rotate(-25 965 272)"/>'
    s += f'<path d="M968,300 q-6,-20 4,-40" stroke="#9fb0c8" stroke-width="4" fill="none" stroke-dasharray="6 6"/>'
    return s + vignette(op=0.25)


def p06():
    sc = backgrounds.city()
    s = bg(sc, h=720, dim=("#3b2a6e", 0.45))
    s += f'<rect x="0" y="520" width="{W}" height="200" fill="#a8683f" stroke="{INK}" stroke-width="6"/>'
    s += fig("orig", "idle0", 560, 560, 300)
    s += f'<circle cx="820" cy="220" r="110" fill="#ffffff" opacity="0.85" stroke="{INK}" stroke-width="5"/>'
    s += "".join(f'<circle cx="{720 + i * 40}" cy="{360 + i * 22}" r="{14 - i * 4}" fill="#ffffff" opacity="0.85" stroke="{INK}" stroke-width="4"/>' for i in range(3))
    s += person("baker", 780, 250, 100) + person("kid", 860, 255, 80, flip=True)
    s += ui_heart(820, 160)
    return s + vignette("#1a1030", 0.45)


def ui_heart(x, y):
    return (f'<path d="M{x},{y + 22} C{x - 40},{y - 6} {x - 20},{y - 34} {x},{y - 14} C{x + 20},{y - 34} {x + 40},{y - 6} {x},{y + 22} Z" '
            f'fill="#ed4d9e" stroke="{INK}" stroke-width="4"/>')


def p07():
    s = bg(backgrounds.night(), h=720)
    s += f'<rect x="500" y="300" width="300" height="330" rx="10" fill="#5e4682" stroke="{INK}" stroke-width="6"/>'
    s += f'<path d="M480,310 L650,190 L820,310 Z" fill="#3f2f66" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
    s += f'<rect x="560" y="380" width="180" height="130" rx="10" fill="#ffcf6e" stroke="{INK}" stroke-width="6"/>'
    s += glow(650, 445, 260, "#ffcf6e", 0.45, "win")
    s += f'<rect x="644" y="380" width="10" height="130" fill="#7a4a30"/><rect x="560" y="440" width="180" height="10" fill="#7a4a30"/>'
    s += f'<rect x="0" y="630" width="{W}" height="90" fill="#2b2552"/>'
    return s + vignette("#05030f", 0.6)


def p08():
    s = workshop(night=True)
    s += machine(760, 600, 1.0, tarp=True)
    s += fig("orig", "cheer", 330, 640, 300)
    return s + vignette("#05030f", 0.5)


def p09():
    # Close-up of the control desk: the red button and Pexo's blank note (the game writes on it).
    s = f'<rect width="{W}" height="{H}" fill="#2b2540"/>'
    s += glow(640, 200, 600, "#ffcf6e", 0.25, "desk")
    s += f'<path d="M0,420 L1280,380 L1280,720 L0,720 Z" fill="#8f9bb3" stroke="{INK}" stroke-width="8"/>'
    s += f'<path d="M0,420 L1280,380 L1280,410 L0,452 Z" fill="#c9d2e0"/>'
    for i in range(5):
        s += f'<circle cx="{140 + i * 70}" cy="{520 - i * 3}" r="22" fill="{["#66ebff", "#9be38a", "#ffd23f", "#ccadff", "#ff9a52"][i]}" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="120" y="590" width="360" height="40" rx="10" fill="#2b2540" stroke="{INK}" stroke-width="5"/>'
    s += f'<ellipse cx="520" cy="470" rx="120" ry="44" fill="#5a6270" stroke="{INK}" stroke-width="7"/>'
    s += f'<path d="M420,470 L420,420 Q520,330 620,420 L620,470 Z" fill="#e8413c" stroke="{INK}" stroke-width="7"/>'
    s += '<path d="M455,410 Q500,370 545,380" stroke="#ff9a9a" stroke-width="12" fill="none" stroke-linecap="round"/>'
    s += glow(520, 420, 200, "#ff3b3b", 0.35, "btn")
    # The note, taped on: its writing is left to the game.
    s += f'<g transform="rotate(-4 775 380)"><rect x="680" y="285" width="190" height="185" rx="6" fill="#fff4a8" stroke="{INK}" stroke-width="5"/>'
    s += '<rect x="740" y="272" width="70" height="26" fill="#e6e9f2" opacity="0.85"/></g>'
    s += f'<path d="M1000,200 L1200,200 L1200,380 L1000,380 Z" fill="#2b2540" stroke="{INK}" stroke-width="6"/>'
    s += "".join(f'<rect x="{1020 + i * 36}" y="{330 - i * 22}" width="24" height="{30 + i * 22}" fill="#66ebff"/>' for i in range(5))
    return s + vignette("#05030f", 0.45)


def p10():
    s = workshop(night=True)
    s += machine(820, 600, 0.95)
    s += fig("orig", "push", 470, 640, 300)
    return s + vignette("#05030f", 0.5)


def p11(flash):
    s = workshop(night=True)
    s += machine(760, 600, 1.0, shake=-6 if flash else 5)
    s += fig("orig", "hurt", 330, 640, 300, flip=True)
    s += sparks(760, 380, 24, 200, 3 if flash else 7)
    if flash:
        s += glow(760, 380, 700, "#ffffff", 0.9, "flash") + glow(760, 380, 420, "#bfefff", 0.8, "flash2")
    return s + vignette("#05030f", 0.4)


def p12():
    s = workshop(night=True)
    s += fig("orig", "hurt", 430, 640, 300)
    s += fig("tech", "wave", 860, 640, 310, flip=True)
    s += smoke(470, 5, 0.2)
    return s + vignette("#05030f", 0.45)


def p13():
    s = workshop(night=True)
    # The window is broken open: the machine leaps out on its tin legs.
    s += f'<path d="M90,90 L350,90 L350,310 L90,310 Z" fill="#1b1640"/>'
    s += machine(240, 380, 0.62, legs=True, shake=-18)
    s += "".join(f'<path d="M{110 + i * 60},{320 + (i % 2) * 20} l24,-14 l10,22 z" fill="#bfefff" stroke="{INK}" stroke-width="3"/>' for i in range(4))
    s += fig("orig", "dash", 700, 640, 300, flip=True)
    s += fig("tech", "idle0", 1000, 640, 300, flip=True)
    return s + vignette("#05030f", 0.45)


def p14():
    s = bg(backgrounds.night(), h=720)
    s += ground(600, "#3f6a5a")
    order = [("power", "idle0"), ("tech", "wave"), ("orig", "cheer"), ("sport", "cheer"), ("chaos", "special"), ("mini", "special")]
    for i, (kind, fr) in enumerate(order):
        x = 230 + i * 165
        s += fig(kind, fr, x, 660, 230 if kind != "mini" else 160)
    s += fig("orig", "idle0", 1180, 640, 160, kd=chars.SHADOW)
    return s + vignette("#05030f", 0.35)


def logo():
    w, h = 1000, 360
    s = (f'<text x="{w / 2}" y="270" text-anchor="middle" font-family="{TITLE_FONT}" font-size="300" fill="{INK}" stroke="{INK}" stroke-width="44" stroke-linejoin="round">Pexo</text>'
         f'<text x="{w / 2}" y="270" text-anchor="middle" font-family="{TITLE_FONT}" font-size="300" fill="{lib.PINK}" stroke="#ffffff" stroke-width="12" stroke-linejoin="round" paint-order="stroke">Pexo</text>'
         f'<text x="{w / 2}" y="270" text-anchor="middle" font-family="{TITLE_FONT}" font-size="300" fill="{lib.PINK}">Pexo</text>')
    for x, y, r in ((110, 70, 26), (900, 90, 20), (860, 300, 14)):
        s += (f'<path d="M{x},{y - r} Q{x + r * 0.2},{y - r * 0.2} {x + r},{y} Q{x + r * 0.2},{y + r * 0.2} {x},{y + r} '
              f'Q{x - r * 0.2},{y + r * 0.2} {x - r},{y} Q{x - r * 0.2},{y - r * 0.2} {x},{y - r} Z" fill="#ffd23f" stroke="{INK}" stroke-width="4"/>')
    return lib.svg_doc(w, h, s)


PICTURES = {"P01": p01, "P02a": p02a, "P02b": p02b, "P02c": p02c, "P02d": p02d, "P03": p03, "P04a": p04a,
            "P04b": p04b, "P05": p05, "P06": p06, "P07": p07, "P08": p08, "P09": p09, "P10": p10,
            "P11a": lambda: p11(False), "P11b": lambda: p11(True), "P12": p12, "P13": p13, "P14": p14}


def _jpeg(job):
    key, svg_text = job
    tmp = os.path.join(lib.ROOT, "build", "content", "intro", key + ".png")
    lib.render_svg(lib.rel(tmp), svg_text, W, H)
    out = os.path.join(lib.ROOT, "assets", "intro", key + ".jpg")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    subprocess.run(["ffmpeg", "-y", "-loglevel", "error", "-i", tmp, "-frames:v", "1", "-q:v", "3",
                    "-pix_fmt", "yuvj420p", "-fflags", "+bitexact", "-flags", "+bitexact", out], check=True)


def build(ctx):
    lib.require_font(TITLE_FONT)
    jobs = [(k, lib.svg_doc(W, H, fn())) for k, fn in PICTURES.items()]
    with ThreadPoolExecutor(max_workers=6) as ex:
        list(ex.map(_jpeg, jobs))
    for k in PICTURES:
        ctx.record(f"assets/intro/{k}.jpg")
    ctx.svg("assets/intro/logo.png", logo(), 1000, 360)
