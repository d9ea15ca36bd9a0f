"""Props of the story stage: the campfire's four flame frames, the delivery van and its wheel, and the
grate of a ventilation shaft.

The van faces right and stands on its bottom edge; its wheels are separate pictures so the stage can
roll them, and its side panel is left plain for the sign text the game writes on it.
"""
import math

import lib
from lib import INK

# Van picture size and, in its own pixels, the wheel centres and the sign panel (kept in step with
# the stage's Van constants: origin at the middle of the bottom edge).
VAN_W, VAN_H = 330, 175
WHEELS = ((-103.9, -24.5), (98.0, -24.5))
PANEL = (-132.4, -144.4, 119.6, 51.7)
WHEEL_PX = 52
WHEEL_R = 22.0

FIRE_W, FIRE_H = 170, 170
FLAMES = ("#ff5a2a", "#ff9a2a", "#ffd84a")


def van():
    ox, oy = VAN_W / 2, VAN_H
    s = ""
    # Cargo box and cab as one body, cab to the right.
    body = (f"M12,{oy - 40} L12,22 Q12,12 24,12 L214,12 Q226,12 228,24 L230,56 L262,56 "
            f"Q284,56 296,74 L316,104 Q322,112 322,124 L322,{oy - 40} Z")
    s += f'<path d="{body}" fill="#f4f0ff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
    s += f'<path d="M16,{oy - 58} L318,{oy - 58} L318,{oy - 44} L16,{oy - 44} Z" fill="{lib.PINK}"/>'
    s += f'<rect x="16" y="16" width="208" height="10" rx="5" fill="#ffffff" opacity="0.7"/>'
    # Cab window and door line.
    s += f'<path d="M238,64 L264,64 Q280,64 290,78 L306,102 L238,102 Z" fill="{lib.CYAN}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>'
    s += '<path d="M244,70 L258,70 L250,90 L244,90 Z" fill="#ffffff" opacity="0.6"/>'
    s += f'<path d="M232,60 L232,{oy - 44}" stroke="{INK}" stroke-width="3" opacity="0.6"/>'
    s += f'<rect x="244" y="110" width="18" height="6" rx="3" fill="{INK}"/>'
    # Head and tail lights, bumper.
    s += f'<rect x="312" y="{oy - 80}" width="10" height="16" rx="4" fill="#ffd23f" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="10" y="{oy - 84}" width="8" height="18" rx="3" fill="#ff5c5c" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="4" y="{oy - 44}" width="322" height="12" rx="6" fill="#9a8cb8" stroke="{INK}" stroke-width="4"/>'
    # The plain sign panel on the box.
    px, py, pw, ph = PANEL
    s += (f'<rect x="{ox + px:.1f}" y="{oy + py:.1f}" width="{pw}" height="{ph}" rx="8" fill="#fff4fb" '
          f'stroke="{lib.PINK}" stroke-width="3"/>')
    # Stars beside the panel.
    for cx, cy, r in ((178, 48, 9), (198, 72, 6), (176, 92, 5)):
        pts = " ".join(f"{cx + r * math.cos(a * math.pi / 5 - math.pi / 2) * (1 if a % 2 == 0 else 0.45):.1f},"
                       f"{cy + r * math.sin(a * math.pi / 5 - math.pi / 2) * (1 if a % 2 == 0 else 0.45):.1f}"
                       for a in range(10))
        s += f'<polygon points="{pts}" fill="#ffd23f" stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>'
    # Dark wheel arches where the wheels turn.
    for wx, wy in WHEELS:
        cx, cy = ox + wx, oy + wy
        s += (f'<path d="M{cx - 30},{oy - 32} A30,30 0 0 1 {cx + 30},{oy - 32} Z" fill="{INK}"/>')
    return s, VAN_W, VAN_H


def wheel():
    c = WHEEL_PX / 2
    r = WHEEL_R
    s = f'<circle cx="{c}" cy="{c}" r="{r}" fill="#3a3f4c" stroke="{INK}" stroke-width="4"/>'
    s += f'<circle cx="{c}" cy="{c}" r="{r * 0.5:.1f}" fill="#c8cedc" stroke="{INK}" stroke-width="3"/>'
    # Spokes, so a turning wheel is seen to turn.
    for i in range(4):
        a = i * math.pi / 2
        s += (f'<line x1="{c}" y1="{c}" x2="{c + math.cos(a) * r * 0.48:.1f}" y2="{c + math.sin(a) * r * 0.48:.1f}" '
              f'stroke="{INK}" stroke-width="3"/>')
    s += f'<circle cx="{c}" cy="{c}" r="3" fill="{INK}"/>'
    return s, WHEEL_PX, WHEEL_PX


def campfire(n):
    """Frame n of four: the same logs and stones, the flames leaning and licking differently."""
    w, h = FIRE_W, FIRE_H
    base = h - 12
    s = ""
    for i, (dx, r) in enumerate(((-52, 12), (-30, 13), (-6, 12), (18, 13), (42, 12), (58, 10))):
        s += f'<ellipse cx="{w / 2 + dx}" cy="{base + 2}" rx="{r}" ry="{r * 0.7:.1f}" fill="#9aa0b0" stroke="{INK}" stroke-width="3.5"/>'
    s += f'<rect x="{w / 2 - 50}" y="{base - 16}" width="100" height="16" rx="8" fill="#8a5a36" stroke="{INK}" stroke-width="4" transform="rotate(-12 {w / 2} {base - 8})"/>'
    s += f'<rect x="{w / 2 - 50}" y="{base - 16}" width="100" height="16" rx="8" fill="#a06a40" stroke="{INK}" stroke-width="4" transform="rotate(12 {w / 2} {base - 8})"/>'
    lean = (-8, 6, -3, 9)[n]
    grow = (1.0, 0.9, 1.06, 0.95)[n]
    for k, col in enumerate(FLAMES):
        fh = (96 - k * 26) * grow
        fw = 40 - k * 10
        tip = (w / 2 + lean * (1 + k * 0.4), base - 16 - fh)
        bx = w / 2
        s += (f'<path d="M{bx - fw},{base - 14} Q{bx - fw - 6},{base - 14 - fh * 0.45:.1f} {tip[0]:.1f},{tip[1]:.1f} '
              f'Q{bx + fw + 6},{base - 14 - fh * 0.45:.1f} {bx + fw},{base - 14} Z" fill="{col}"'
              + (f' stroke="{INK}" stroke-width="4" stroke-linejoin="round"' if k == 0 else "") + "/>")
    # Sparks rising at different heights per frame.
    for j in range(3):
        sy = base - 110 - ((n * 17 + j * 23) % 40)
        sx = w / 2 + (-30 + j * 30) + (n % 2) * 6
        s += f'<circle cx="{sx}" cy="{sy}" r="3" fill="#ffd84a"/>'
    return s, w, h


GRATE_W, GRATE_H = 150, 96


def vent_grate():
    """A square shaft opening in a wall: riveted frame, dark depth and slanted slats in front of it."""
    w, h = GRATE_W, GRATE_H
    s = f'<rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="10" fill="#8a92a6" stroke="{INK}" stroke-width="5"/>'
    s += f'<rect x="18" y="16" width="{w - 36}" height="{h - 32}" rx="4" fill="#1c1a28" stroke="{INK}" stroke-width="3"/>'
    for i in range(5):
        y = 22 + i * 12
        s += (f'<path d="M20,{y + 6} L{w - 20},{y + 6} L{w - 20},{y + 2} L20,{y - 2} Z" fill="#b4bccc" '
              f'stroke="{INK}" stroke-width="2.5" stroke-linejoin="round"/>')
    s += f'<rect x="12" y="9" width="{w - 24}" height="4" rx="2" fill="#ffffff" opacity="0.35"/>'
    for x, y in ((12, 11), (w - 12, 11), (12, h - 11), (w - 12, h - 11)):
        s += f'<circle cx="{x}" cy="{y}" r="3.5" fill="#d8dce8" stroke="{INK}" stroke-width="2"/>'
    return s, w, h


def build(ctx):
    for n in range(4):
        s, w, h = campfire(n)
        ctx.svg(f"assets/props/campfire{n}.png", lib.svg_doc(w, h, s), w, h)
    s, w, h = van()
    ctx.svg("assets/props/van.png", lib.svg_doc(w, h, s), w, h)
    s, w, h = wheel()
    ctx.svg("assets/props/van_wheel.png", lib.svg_doc(w, h, s), w, h)
    s, w, h = vent_grate()
    ctx.svg("assets/props/vent_grate.png", lib.svg_doc(w, h, s), w, h)
