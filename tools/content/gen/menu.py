"""The main menu's pictures: the painted background (assets/menu/menu_bg.png, 1672 x 941), the glow
behind the shadow figure (assets/menu/shadow_aura.png) and the tile icons (assets/menu/icon_*.png).

The menu lays itself out by landmarks of the background, in its own pixels: the painted group of
figures ends at x 884, the logo fills (48, 48) to (770, 378), the shadow figure's place begins at
(977, 503) and the orange ground at y 540. Keep them when redrawing.
"""
import lib
from gen import backgrounds, chars, ui
from lib import INK, fmt

SOURCES = ["tools/content/gen/chars.py", "tools/content/gen/backgrounds.py", "tools/content/gen/ui.py"]

W, H = 1672, 941
GROUP_END = 884
LOGO = (48, 48, 722, 330)
ORANGE_TOP = 540
TITLE_FONT = "Lilita One"


def menu_bg():
    sc = backgrounds.city()
    s = f'<svg x="0" y="0" width="{W}" height="620" viewBox="0 0 1024 512" preserveAspectRatio="xMidYMid slice">{sc.svg()[sc.svg().index(">") + 1:sc.svg().rindex("</svg>")]}</svg>'
    s += f'<rect width="{W}" height="{H}" fill="#2a1050" opacity="0.18"/>'
    # The orange ground the party stands on, from y 540 down.
    s += f'<path d="M-10,{H + 10} L-10,{ORANGE_TOP} Q{W * 0.35},{ORANGE_TOP - 18} {W * 0.6},{ORANGE_TOP} Q{W * 0.85},{ORANGE_TOP + 14} {W + 10},{ORANGE_TOP - 6} L{W + 10},{H + 10} Z" fill="#ff9a3c" stroke="{INK}" stroke-width="6"/>'
    s += f'<path d="M0,{ORANGE_TOP + 60} Q{W * 0.4},{ORANGE_TOP + 30} {W},{ORANGE_TOP + 56} L{W},{H} L0,{H} Z" fill="#f07f2a"/>'
    for i in range(9):
        x = 60 + i * 190
        s += f'<ellipse cx="{x}" cy="{ORANGE_TOP + 120 + (i % 3) * 60}" rx="46" ry="10" fill="#ffb766" opacity="0.6"/>'
    # The painted group, ending left of x 884.
    group = [("power", "idle0", 140), ("tech", "wave", 300), ("orig", "cheer", 470), ("sport", "cheer", 630),
             ("chaos", "special", 770), ("mini", "special", 850)]
    for kind, fr, x in group:
        kd = chars.KINDS[kind]
        svg, _ = chars.draw_frame(kind, fr, kd)
        h = {"mini": 190, "power": 300}.get(kind, 260)
        w = kd["W"] * h / kd["H"]
        x = min(x, GROUP_END - w / 2)
        inner = svg[svg.index(">") + 1:svg.rindex("</svg>")]
        s += f'<ellipse cx="{fmt(x)}" cy="{ORANGE_TOP + 218}" rx="{fmt(w * 0.32)}" ry="12" fill="#000000" opacity="0.2"/>'
        s += f'<svg x="{fmt(x - w / 2)}" y="{fmt(ORANGE_TOP + 222 - h)}" width="{fmt(w)}" height="{fmt(h)}" viewBox="0 0 {kd["W"]} {kd["H"]}">{inner}</svg>'
    # The logo in its box.
    lx, ly, lw, lh = LOGO
    cx, base = lx + lw / 2, ly + lh * 0.78
    s += (f'<text x="{fmt(cx)}" y="{fmt(base)}" text-anchor="middle" font-family="{TITLE_FONT}" font-size="270" fill="{INK}" stroke="{INK}" stroke-width="40" stroke-linejoin="round">Pexo</text>'
          f'<text x="{fmt(cx)}" y="{fmt(base)}" text-anchor="middle" font-family="{TITLE_FONT}" font-size="270" fill="{lib.PINK}" stroke="#ffffff" stroke-width="12" stroke-linejoin="round" paint-order="stroke">Pexo</text>'
          f'<text x="{fmt(cx)}" y="{fmt(base)}" text-anchor="middle" font-family="{TITLE_FONT}" font-size="270" fill="{lib.PINK}">Pexo</text>')
    s += ui.star_shape(lx + 40, ly + 40, 30, "#ffd23f") + ui.star_shape(lx + lw - 30, ly + lh - 60, 22, "#66ebff")
    return lib.svg_doc(W, H, s)


def aura():
    s = ('<defs><radialGradient id="au" cx="0.5" cy="0.55" r="0.5"><stop offset="0" stop-color="#b04dff" stop-opacity="0.85"/>'
         '<stop offset="0.55" stop-color="#7a2ad8" stop-opacity="0.45"/><stop offset="1" stop-color="#3a0a70" stop-opacity="0"/></radialGradient></defs>'
         '<rect width="256" height="320" fill="url(#au)"/>')
    return lib.svg_doc(256, 320, s)


def tile_icon(name):
    s = ""
    if name == "icon_new":
        s += f'<rect x="22" y="14" width="76" height="100" rx="10" fill="#fff0c8" stroke="{INK}" stroke-width="6"/>'
        s += f'<circle cx="92" cy="92" r="28" fill="#6bd157" stroke="{INK}" stroke-width="6"/><path d="M92,76 L92,108 M76,92 L108,92" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'
        s += ''.join(f'<rect x="36" y="{34 + i * 18}" width="{44 - i * 8}" height="6" rx="3" fill="#c9a56a"/>' for i in range(3))
    elif name == "icon_achievements":
        s += f'<path d="M34,18 L94,18 L94,44 Q94,80 64,84 Q34,80 34,44 Z" fill="#ffd23f" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        s += f'<path d="M34,28 Q10,28 14,48 Q18,64 38,64 M94,28 Q118,28 114,48 Q110,64 90,64" fill="none" stroke="{INK}" stroke-width="6"/>'
        s += f'<rect x="54" y="84" width="20" height="16" fill="#f2a81d" stroke="{INK}" stroke-width="5"/><rect x="36" y="98" width="56" height="16" rx="5" fill="#ed4d9e" stroke="{INK}" stroke-width="5"/>'
        s += '<path d="M50,30 Q52,52 60,62" stroke="#fff2a8" stroke-width="6" fill="none" stroke-linecap="round"/>'
    elif name == "icon_settings":
        return ui.hud_icon("settings")
    elif name == "icon_credits":
        s += f'<path d="M64,110 C20,80 12,52 30,34 C46,18 62,30 64,42 C66,30 82,18 98,34 C116,52 108,80 64,110 Z" fill="#ed4d9e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        s += '<path d="M40,44 Q44,36 54,38" stroke="#ffb3d9" stroke-width="7" fill="none" stroke-linecap="round"/>'
    elif name == "icon_quit":
        s += f'<rect x="30" y="14" width="60" height="100" rx="8" fill="#a8683f" stroke="{INK}" stroke-width="6"/><circle cx="78" cy="66" r="5" fill="#ffd23f"/>'
        s += f'<path d="M70,64 L112,64 M98,50 L112,64 L98,78" fill="none" stroke="{INK}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>'
        s += f'<path d="M70,64 L112,64 M98,50 L112,64 L98,78" fill="none" stroke="{lib.CYAN}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>'
    return lib.svg_doc(128, 128, s)


ICONS = ["icon_new", "icon_achievements", "icon_settings", "icon_credits", "icon_quit"]


def build(ctx):
    lib.require_font(TITLE_FONT)
    ctx.svg("assets/menu/menu_bg.png", menu_bg(), W, H)
    ctx.svg("assets/menu/shadow_aura.png", aura(), 256, 320)
    for name in ICONS:
        ctx.svg(f"assets/menu/{name}.png", tile_icon(name), 128, 128)
