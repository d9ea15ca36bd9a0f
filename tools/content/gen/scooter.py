"""Pexo on her scooter: assets/scooter/ride.png, fast.png and jump.png, facing right.

The wheels sit on the picture's bottom edge (the game puts that edge 4 px below the feet point), and the
handlebar grip is drawn where the rider's front hand ends, so the two always meet.
"""
import lib
from gen import chars
from lib import INK, fmt

SOURCES = ["tools/content/gen/chars.py"]

DECK, DECK_SH = "#66ebff", "#2fb8d6"
STEM = "#ed4d9e"
TYRE, HUB = "#3a3450", "#ffd23f"


def wheel(x, y, r):
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{TYRE}" stroke="{INK}" stroke-width="4"/>'
            f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 0.45)}" fill="{HUB}" stroke="{INK}" stroke-width="3"/>'
            f'<circle cx="{fmt(x - r * 0.3)}" cy="{fmt(y - r * 0.35)}" r="{fmt(r * 0.14)}" fill="#ffffff" opacity="0.7"/>')


def rig(pose, w, h, lines=False):
    kd = chars.KINDS["orig"]
    info = {}
    svg, _ = chars.draw_frame("orig", pose, kd, info=info)
    inner = svg[svg.index(">") + 1:svg.rindex("</svg>")]
    r = 20
    wy = h - 4 - r
    rear, front = w * 0.25, w * 0.75
    deck_top = wy - 30
    ox, oy = w / 2 - kd["W"] / 2 + 2, deck_top - (kd["H"] - 4)
    hx, hy = info["hand"][0] + ox, info["hand"][1] + oy
    s = ""
    if lines:
        for i, (y, ln) in enumerate(((deck_top - 90, 60), (deck_top - 50, 80), (deck_top - 10, 50))):
            s += f'<rect x="{fmt(8 + i * 6)}" y="{fmt(y)}" width="{ln}" height="8" rx="4" fill="{lib.PINK if i % 2 else "#ffffff"}" opacity="0.85"/>'
    # Deck with its rear mudguard, the rear wheel under it.
    s += wheel(rear, wy, r)
    s += (f'<path d="M{fmt(rear - 26)},{fmt(deck_top + 2)} L{fmt(front - 16)},{fmt(deck_top + 2)} Q{fmt(front - 4)},{fmt(deck_top + 2)} {fmt(front - 2)},{fmt(deck_top + 12)} '
          f'L{fmt(rear - 22)},{fmt(deck_top + 14)} Q{fmt(rear - 30)},{fmt(deck_top + 10)} {fmt(rear - 26)},{fmt(deck_top + 2)} Z" fill="{DECK}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    s += f'<rect x="{fmt(rear - 16)}" y="{fmt(deck_top + 9)}" width="{fmt(front - rear - 8)}" height="4" rx="2" fill="{DECK_SH}"/>'
    s += f'<path d="M{fmt(rear - 24)},{fmt(wy - 4)} Q{fmt(rear - 22)},{fmt(wy - r - 6)} {fmt(rear + 4)},{fmt(wy - r - 8)}" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
    s += f'<g transform="translate({fmt(ox)},{fmt(oy)})">{inner}</g>'
    # Stem from the front axle up to the grip at the hand, then the front wheel.
    s += f'<path d="M{fmt(front)},{fmt(wy)} L{fmt(hx + 4)},{fmt(hy + 4)}" stroke="{INK}" stroke-width="14" stroke-linecap="round"/>'
    s += f'<path d="M{fmt(front)},{fmt(wy)} L{fmt(hx + 4)},{fmt(hy + 4)}" stroke="{STEM}" stroke-width="7" stroke-linecap="round"/>'
    s += f'<rect x="{fmt(hx - 6)}" y="{fmt(hy - 4)}" width="22" height="12" rx="6" fill="{TYRE}" stroke="{INK}" stroke-width="3"/>'
    s += f'<circle cx="{fmt(hx)}" cy="{fmt(hy)}" r="{fmt(kd["limb"] * 0.62)}" fill="{chars.SKIN}" stroke="{INK}" stroke-width="4"/>'
    s += wheel(front, wy, r)
    return s


def build(ctx):
    w = 320
    ctx.svg("assets/scooter/ride.png", lib.svg_doc(w, 270, rig("scoot", w, 270)), w, 270)
    ctx.svg("assets/scooter/fast.png", lib.svg_doc(w, 270, rig("scoot_fast", w, 270, lines=True)), w, 270)
    # In the air the whole rig tips back a little and floats above the bottom edge.
    body = f'<g transform="rotate(-8 160 200) translate(0,-10)">{rig("scoot_jump", w, 300)}</g>'
    ctx.svg("assets/scooter/jump.png", lib.svg_doc(w, 310, body), w, 310)
