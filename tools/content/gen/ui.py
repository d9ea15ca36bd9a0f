"""Interface pictures: loading screen and icon, language flags, portraits of the party (dialogue and
HUD), the HUD and touch-button icons, the community button's symbol, the achievement icons and the
factory boss portrait.

The portraits reuse the heads of the character drawings, so a face looks the same everywhere.
"""
import math

import lib
from gen import backgrounds, chars
from lib import INK, fmt, shade

SOURCES = ["tools/content/gen/chars.py", "tools/content/gen/backgrounds.py"]

TITLE_FONT = "Lilita One"
KIND_COLOR = {"orig": "#ff73b8", "tech": "#ffc22e", "sport": "#f24d57", "power": "#ff8f29", "mini": "#6bd157",
              "chaos": "#a86bfa", "shadow": "#c72942"}


def head(kind, expr, x, y, size, headgear=True):
    """The kind's head (hair behind and in front) with its centre at (x, y), radius size."""
    kd = chars.SHADOW if kind == "shadow" else chars.KINDS[kind]
    cx, cy, r = kd["head"]
    k = size / r
    inner = chars.head_back(kd, cx, cy, r) + chars.head_front(kd, cx, cy, r, expr, headgear)
    return f'<g transform="translate({fmt(x)},{fmt(y)}) scale({fmt(k)}) translate({fmt(-cx)},{fmt(-cy)})">{inner}</g>'


def bust(kind, x, y, w):
    """Shoulders in the kind's clothing, top centre at (x, y)."""
    return bust_for(chars.SHADOW if kind == "shadow" else chars.KINDS[kind], x, y, w)


def bust_for(kd, x, y, w):
    """Shoulders in the clothing of a figure description, top centre at (x, y)."""
    c0, c1 = kd["cloth"]
    if kd.get("shirt"):
        c0 = kd["shirt"]
    d = (f"M{fmt(x - w / 2)},{fmt(y + w * 0.9)} C{fmt(x - w / 2)},{fmt(y + w * 0.1)} {fmt(x - w * 0.3)},{fmt(y)} {fmt(x)},{fmt(y)} "
         f"C{fmt(x + w * 0.3)},{fmt(y)} {fmt(x + w / 2)},{fmt(y + w * 0.1)} {fmt(x + w / 2)},{fmt(y + w * 0.9)} Z")
    s = f'<path d="{d}" fill="{c0}" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M{fmt(x + w * 0.18)},{fmt(y + w * 0.05)} C{fmt(x + w * 0.38)},{fmt(y + w * 0.1)} {fmt(x + w * 0.47)},{fmt(y + w * 0.3)} {fmt(x + w * 0.47)},{fmt(y + w * 0.9)} L{fmt(x + w * 0.3)},{fmt(y + w * 0.9)} Z" fill="{c1 if not kd.get("shirt") else shade(c0, 0.85)}"/>'
    if kd.get("shirt"):
        s += f'<rect x="{fmt(x - w * 0.22)}" y="{fmt(y + w * 0.2)}" width="{fmt(w * 0.44)}" height="{fmt(w * 0.7)}" rx="8" fill="{kd["cloth"][0]}" stroke="{INK}" stroke-width="4"/>'
    s += f'<path d="M{fmt(x - w * 0.16)},{fmt(y + 2)} Q{fmt(x)},{fmt(y + w * 0.16)} {fmt(x + w * 0.16)},{fmt(y + 2)}" fill="{kd.get("skin", (chars.SKIN,))[0]}" stroke="{INK}" stroke-width="4"/>'
    s += f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="5"/>'
    return s


def portrait_svg(kind, expr, size, backdrop=None):
    s = ""
    if backdrop:
        g = f"bd{kind}"
        s += (f'<defs><radialGradient id="{g}" cx="0.5" cy="0.4" r="0.7"><stop offset="0" stop-color="{shade(backdrop, 1.35)}"/>'
              f'<stop offset="1" stop-color="{shade(backdrop, 0.8)}"/></radialGradient></defs>'
              f'<rect width="{size}" height="{size}" fill="url(#{g})"/>')
        for i in range(6):
            a = math.radians(i * 60 + 15)
            s += f'<circle cx="{fmt(size / 2 + math.cos(a) * size * 0.42)}" cy="{fmt(size * 0.42 + math.sin(a) * size * 0.36)}" r="{fmt(size * 0.03)}" fill="#ffffff" opacity="0.35"/>'
    s += bust(kind, size * 0.5, size * 0.78, size * 0.7)
    s += head(kind, expr, size * 0.5, size * 0.46, size * 0.3)
    return lib.svg_doc(size, size, s)


# ---------------------------------------------------------------- icons (128 x 128 unless said)


def star_shape(x, y, r, col, inner=0.48, rot=-90):
    pts = " ".join(f"{fmt(x + math.cos(math.radians(rot + i * 36)) * (r if i % 2 == 0 else r * inner))},"
                   f"{fmt(y + math.sin(math.radians(rot + i * 36)) * (r if i % 2 == 0 else r * inner))}" for i in range(10))
    return f'<polygon points="{pts}" fill="{col}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'


def icon(name):
    s = ""
    if name == "star":
        s += star_shape(64, 68, 54, "#ffd23f")
        s += star_shape(56, 58, 18, "#fff2a8", rot=-80).replace(f'stroke="{INK}" stroke-width="6"', 'stroke="none"')
    elif name == "coin":
        s += f'<circle cx="64" cy="64" r="52" fill="#f2a81d" stroke="{INK}" stroke-width="6"/><circle cx="64" cy="64" r="38" fill="#ffd23f"/>'
        s += f'<text x="64" y="86" text-anchor="middle" font-family="{TITLE_FONT}" font-size="60" fill="#f2a81d">P</text>'
        s += '<circle cx="44" cy="42" r="8" fill="#fff2a8"/>'
    elif name == "gear":
        teeth = "".join(f'<rect x="52" y="4" width="24" height="30" rx="5" fill="#9fb0c8" stroke="{INK}" stroke-width="5" transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45))
        s += teeth + f'<circle cx="64" cy="64" r="42" fill="#9fb0c8" stroke="{INK}" stroke-width="6"/><circle cx="64" cy="64" r="16" fill="#66ebff" stroke="{INK}" stroke-width="5"/>'
        s += '<path d="M36,48 A32,32 0 0 1 60,30" fill="none" stroke="#dfe8f4" stroke-width="6" stroke-linecap="round"/>'
    elif name == "check":
        s += f'<circle cx="64" cy="64" r="54" fill="#6bd157" stroke="{INK}" stroke-width="6"/>'
        s += f'<path d="M34,66 L56,88 L96,42" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round" stroke-linejoin="round"/>'
        s += '<path d="M34,66 L56,88 L96,42" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>'
    elif name == "scroll":
        s += f'<rect x="22" y="24" width="84" height="80" rx="8" fill="#fff0c8" stroke="{INK}" stroke-width="6"/>'
        for y in (46, 62, 78):
            s += f'<rect x="36" y="{y}" width="{56 if y != 78 else 36}" height="6" rx="3" fill="#c9a56a"/>'
        for y in (24, 104):
            s += f'<rect x="12" y="{y - 10}" width="104" height="20" rx="10" fill="#e0b070" stroke="{INK}" stroke-width="6"/>'
        s += f'<circle cx="92" cy="88" r="12" fill="#ed4d9e" stroke="{INK}" stroke-width="4"/>'
    elif name.startswith("medal_"):
        col = {"medal_gold": ("#ffd23f", "#f2a81d"), "medal_silver": ("#e4ecf6", "#a8b4c8"), "medal_bronze": ("#f0a868", "#c0703a")}[name]
        s += f'<path d="M40,6 L58,56 L70,56 L52,6 Z" fill="#ed4d9e" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
        s += f'<path d="M88,6 L70,56 L58,56 L76,6 Z" fill="#66ebff" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>'
        s += f'<circle cx="64" cy="82" r="38" fill="{col[1]}" stroke="{INK}" stroke-width="6"/><circle cx="64" cy="82" r="27" fill="{col[0]}"/>'
        s += star_shape(64, 84, 17, col[1], rot=-90).replace('stroke-width="6"', 'stroke-width="3"')
    elif name == "gate_open":
        s += f'<path d="M14,118 L14,52 Q64,-4 114,52 L114,118 Z" fill="#ccadff" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        s += f'<path d="M32,118 L32,60 Q64,22 96,60 L96,118 Z" fill="#8fdcff" stroke="{INK}" stroke-width="5"/>'
        s += '<path d="M40,118 Q64,90 88,118 Z" fill="#9be38a"/><circle cx="76" cy="62" r="9" fill="#fff2a8"/>'
        s += f'<rect x="8" y="110" width="112" height="12" rx="5" fill="#f2c443" stroke="{INK}" stroke-width="5"/>'
    elif name == "icon_outfits":
        s += f'<path d="M64,14 q-12,0 -12,12 q0,8 12,12 L64,44" fill="none" stroke="{INK}" stroke-width="6" stroke-linecap="round"/>'
        s += f'<path d="M64,44 L14,70 L114,70 Z" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        s += f'<path d="M44,58 L30,120 L98,120 L84,58 Q64,72 44,58 Z" fill="#ed4d9e" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
        s += '<path d="M50,62 L44,116 L56,116 Z" fill="#ff9fcf"/>'
        s += star_shape(64, 92, 12, "#ffd23f").replace('stroke-width="6"', 'stroke-width="3"')
    return lib.svg_doc(128, 128, s)


def hud_icon(name):
    """Light icons for the HUD's dark buttons (drawn at most 40 px wide there)."""
    s = ""
    if name == "map":
        s += (f'<path d="M12,30 L44,18 L84,30 L116,18 L116,100 L84,112 L44,100 L12,112 Z" fill="#fff0c8" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
              f'<path d="M44,18 L44,100 M84,30 L84,112" stroke="{INK}" stroke-width="5"/>'
              f'<path d="M24,86 Q46,60 64,74 T104,46" fill="none" stroke="{lib.PINK}" stroke-width="6" stroke-dasharray="8 7" stroke-linecap="round"/>'
              f'<path d="M100,34 l10,10 m0,-10 l-10,10" stroke="#e8413c" stroke-width="6" stroke-linecap="round"/>')
    elif name == "settings":
        s += "".join(f'<rect x="52" y="6" width="24" height="30" rx="6" fill="#eef2fa" stroke="{INK}" stroke-width="6" transform="rotate({a} 64 64)"/>' for a in range(0, 360, 45))
        s += f'<circle cx="64" cy="64" r="40" fill="#eef2fa" stroke="{INK}" stroke-width="7"/><circle cx="64" cy="64" r="15" fill="{lib.LAVENDER}" stroke="{INK}" stroke-width="6"/>'
    elif name == "swap":
        for rot, col in ((0, lib.CYAN), (180, lib.PINK)):
            s += (f'<g transform="rotate({rot} 64 64)"><path d="M22,60 A42,42 0 0 1 96,34" fill="none" stroke="{INK}" stroke-width="20" stroke-linecap="round"/>'
                  f'<path d="M22,60 A42,42 0 0 1 96,34" fill="none" stroke="{col}" stroke-width="10" stroke-linecap="round"/>'
                  f'<path d="M84,14 L114,38 L80,52 Z" fill="{col}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/></g>')
    elif name == "dev":
        s += f'<rect x="8" y="20" width="112" height="88" rx="16" fill="#2b2540" stroke="{INK}" stroke-width="7"/>'
        s += f'<rect x="8" y="20" width="112" height="22" rx="11" fill="{lib.LAVENDER}" stroke="{INK}" stroke-width="6"/>'
        s += f'<path d="M34,62 L22,76 L34,90 M94,62 L106,76 L94,90 M72,56 L58,96" fill="none" stroke="{lib.CYAN}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
    return lib.svg_doc(128, 128, s)


def touch_icon(name):
    """Light icons for the round touch buttons (a 256-px icon covers 56 % of a button)."""
    s = ""
    if name == "jump":
        s += (f'<path d="M64,10 L110,62 L82,62 L82,104 L46,104 L46,62 L18,62 Z" fill="#fff6e0" stroke="{INK}" stroke-width="8" stroke-linejoin="round"/>'
              f'<path d="M30,118 L98,118" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>')
    elif name == "action":
        pts = []
        for i in range(16):
            r = 56 if i % 2 == 0 else 30
            a = math.radians(i * 22.5 - 90)
            pts.append(f"{64 + r * math.cos(a):.1f},{64 + r * math.sin(a):.1f}")
        s += f'<polygon points="{" ".join(pts)}" fill="#fff6e0" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>'
        s += f'<circle cx="64" cy="64" r="14" fill="{lib.CYAN}" stroke="{INK}" stroke-width="5"/>'
    elif name == "ride":
        s += (f'<path d="M22,92 L92,92 L100,30 L86,26" fill="none" stroke="{INK}" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
              f'<path d="M22,92 L92,92 L100,30 L86,26" fill="none" stroke="#fff6e0" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>'
              f'<circle cx="28" cy="100" r="15" fill="#fff6e0" stroke="{INK}" stroke-width="7"/>'
              f'<circle cx="100" cy="100" r="15" fill="#fff6e0" stroke="{INK}" stroke-width="7"/>')
    elif name == "follow":
        for dx, col in ((34, "#d8f5df"), (0, "#fff6e0")):
            s += (f'<circle cx="{44 + dx}" cy="34" r="17" fill="{col}" stroke="{INK}" stroke-width="7"/>'
                  f'<path d="M{18 + dx},112 Q{18 + dx},60 {44 + dx},60 Q{70 + dx},60 {70 + dx},112 Z" fill="{col}" stroke="{INK}" stroke-width="7" stroke-linejoin="round"/>')
    return lib.svg_doc(128, 128, s)


def chat_symbol():
    """The community button's white symbol: a round chat bubble with two bright eyes."""
    s = ('<path d="M20,22 Q64,4 108,22 Q124,52 114,86 Q100,106 80,104 L72,94 Q64,96 56,94 L48,104 '
         'Q28,106 14,86 Q4,52 20,22 Z" fill="#ffffff"/>'
         '<ellipse cx="46" cy="62" rx="11" ry="13" fill="#5865f2"/><ellipse cx="82" cy="62" rx="11" ry="13" fill="#5865f2"/>')
    return lib.svg_doc(128, 112, s)


def secret_icon():
    """A secret: a cut green gem with a sparkle (the pickup draws it 48 px square)."""
    s = (f'<path d="M28,20 L68,20 L88,44 L48,90 L8,44 Z" fill="#5fe08a" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>'
         f'<path d="M8,44 L88,44 M28,20 L38,44 L48,90 L58,44 L68,20" fill="none" stroke="#2f9c5a" stroke-width="3" stroke-linejoin="round"/>'
         f'<path d="M30,24 L38,42 L14,42 Z" fill="#c8ffd8"/>'
         f'<path d="M48,90 L58,44 L88,44 Z" fill="#3fbf6a"/>'
         f'<path d="M78,4 Q80,12 88,14 Q80,16 78,24 Q76,16 68,14 Q76,12 78,4 Z" fill="#ffffff" stroke="{INK}" stroke-width="2.5"/>')
    return lib.svg_doc(96, 96, s)


def flag(code):
    w, h = 360, 240
    clip = f"flag{code}"
    body = ""
    if code == "de":
        for i, c in enumerate(("#2b2b33", "#e8413c", "#ffcf33")):
            body += f'<rect x="0" y="{i * 80}" width="{w}" height="81" fill="{c}"/>'
    else:
        blue, red = "#2f4fa8", "#e8413c"
        body += f'<rect width="{w}" height="{h}" fill="{blue}"/>'
        body += f'<path d="M0,0 L{w},{h} M{w},0 L0,{h}" stroke="#ffffff" stroke-width="48"/>'
        body += f'<path d="M0,0 L{w},{h} M{w},0 L0,{h}" stroke="{red}" stroke-width="16"/>'
        body += f'<rect x="{w / 2 - 40}" y="0" width="80" height="{h}" fill="#ffffff"/><rect x="0" y="{h / 2 - 40}" width="{w}" height="80" fill="#ffffff"/>'
        body += f'<rect x="{w / 2 - 24}" y="0" width="48" height="{h}" fill="{red}"/><rect x="0" y="{h / 2 - 24}" width="{w}" height="48" fill="{red}"/>'
    s = (f'<defs><clipPath id="{clip}"><rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="26"/></clipPath></defs>'
         f'<g clip-path="url(#{clip})">{body}<rect x="8" y="8" width="{w - 16}" height="60" fill="#ffffff" opacity="0.16"/></g>'
         f'<rect x="8" y="8" width="{w - 16}" height="{h - 16}" rx="26" fill="none" stroke="{INK}" stroke-width="8"/>')
    return lib.svg_doc(w, h, s)


def boss_portrait(size=256):
    """The factory boss, a scrap robot with a glowing core, as a head-on portrait."""
    k = size / 256
    s = f'<g transform="scale({fmt(k)})">'
    s += f'<rect x="40" y="60" width="176" height="150" rx="34" fill="#8f9bb3" stroke="{INK}" stroke-width="7"/>'
    s += '<rect x="40" y="60" width="176" height="40" rx="20" fill="#a9b4ca"/>'
    s += f'<rect x="60" y="96" width="136" height="56" rx="24" fill="#2b2540" stroke="{INK}" stroke-width="6"/>'
    for x in (98, 158):
        s += f'<circle cx="{x}" cy="124" r="16" fill="#ff4d6d"/><circle cx="{x - 4}" cy="119" r="5" fill="#ffd0d8"/>'
    s += f'<path d="M78,176 L178,176" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>'
    for x in range(88, 178, 18):
        s += f'<rect x="{x}" y="168" width="10" height="16" fill="#e6e9f2" stroke="{INK}" stroke-width="3"/>'
    s += f'<rect x="118" y="20" width="20" height="42" fill="#6f7a92" stroke="{INK}" stroke-width="6"/><circle cx="128" cy="18" r="12" fill="#ffcf33" stroke="{INK}" stroke-width="5"/>'
    for x in (22, 234):
        s += f'<circle cx="{x}" cy="130" r="22" fill="#6f7a92" stroke="{INK}" stroke-width="6"/><circle cx="{x}" cy="130" r="8" fill="#ffcf33"/>'
    s += f'<rect x="58" y="212" width="140" height="44" rx="12" fill="#6f7a92" stroke="{INK}" stroke-width="7"/><circle cx="128" cy="234" r="12" fill="#66ebff" stroke="{INK}" stroke-width="4"/>'
    s += '<path d="M56,80 l20,-6 M196,84 l-14,-10" stroke="#d2d9e6" stroke-width="5" stroke-linecap="round"/>'
    s += "</g>"
    return lib.svg_doc(size, size, s)


def lab_guardian():
    """The lab guardian standing: a tall violet robot with one cyan eye and heavy fists (300 x 330)."""
    s = ""
    s += '<ellipse cx="150" cy="322" rx="110" ry="8" fill="#000000" opacity="0.18"/>'
    for x in (96, 204):
        s += f'<rect x="{x - 22}" y="240" width="44" height="72" rx="12" fill="#5a4a90" stroke="{INK}" stroke-width="6"/>'
        s += f'<rect x="{x - 34}" y="296" width="68" height="26" rx="10" fill="#3c2f66" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="62" y="120" width="176" height="140" rx="40" fill="#7a62c8" stroke="{INK}" stroke-width="7"/>'
    s += '<rect x="70" y="126" width="160" height="30" rx="15" fill="#9a84e0"/>'
    s += f'<circle cx="150" cy="196" r="28" fill="#2b2540" stroke="{INK}" stroke-width="5"/><circle cx="150" cy="196" r="16" fill="#5ef0ff"/>'
    for x, d in ((40, -1), (260, 1)):
        s += f'<rect x="{x - 18}" y="128" width="36" height="90" rx="16" fill="#5a4a90" stroke="{INK}" stroke-width="6"/>'
        s += f'<rect x="{x - 30}" y="206" width="60" height="56" rx="18" fill="#3c2f66" stroke="{INK}" stroke-width="6"/>'
    s += f'<rect x="92" y="28" width="116" height="96" rx="30" fill="#8f78dc" stroke="{INK}" stroke-width="7"/>'
    s += f'<rect x="108" y="56" width="84" height="36" rx="18" fill="#2b2540" stroke="{INK}" stroke-width="5"/>'
    s += '<circle cx="150" cy="74" r="12" fill="#5ef0ff"/><circle cx="146" cy="70" r="4" fill="#e6fdff"/>'
    s += f'<rect x="144" y="6" width="12" height="26" fill="#5a4a90" stroke="{INK}" stroke-width="5"/><circle cx="150" cy="8" r="8" fill="#ff5cc8" stroke="{INK}" stroke-width="4"/>'
    return lib.svg_doc(300, 330, s)


# ---------------------------------------------------------------- loading screen


def loading_bg():
    W, H = 1672, 941
    sc = backgrounds.city()
    s = f'<svg x="0" y="0" width="{W}" height="{H}" viewBox="0 0 1024 576" preserveAspectRatio="xMidYMid slice">{sc.svg()}</svg>'
    # A hill for the party to stand on, then the party in a row, each from its own idle frame.
    s += f'<path d="M-10,{H + 10} L-10,642 Q420,560 836,600 Q1250,640 {W + 10},578 L{W + 10},{H + 10} Z" fill="#7bd36a" stroke="{INK}" stroke-width="5"/>'
    s += f'<path d="M0,700 Q420,630 836,668 Q1250,700 {W},650 L{W},{H} L0,{H} Z" fill="#5cbf5a"/>'
    order = [("power", "idle0"), ("tech", "wave"), ("orig", "cheer"), ("sport", "cheer"), ("chaos", "special"), ("mini", "special")]
    xs = [300, 520, 760, 980, 1190, 1390]
    for (kind, fr), x in zip(order, xs):
        kd = chars.KINDS[kind]
        svg, _ = chars.draw_frame(kind, fr, kd)
        scale = 1.7 * chars_scale(kind)
        w, h = kd["W"] * scale, kd["H"] * scale
        foot = 640 if x < 836 else 628
        inner = svg[svg.index(">") + 1:svg.rindex("</svg>")]
        s += f'<svg x="{fmt(x - w / 2)}" y="{fmt(foot - h + 14)}" width="{fmt(w)}" height="{fmt(h)}" viewBox="0 0 {kd["W"]} {kd["H"]}">{inner}</svg>'
    # The title over the sky.
    s += (f'<text x="{W / 2}" y="230" text-anchor="middle" font-family="{TITLE_FONT}" font-size="230" fill="{INK}" stroke="{INK}" stroke-width="34" stroke-linejoin="round">Pexo</text>'
          f'<text x="{W / 2}" y="230" text-anchor="middle" font-family="{TITLE_FONT}" font-size="230" fill="{lib.PINK}" stroke="#ffffff" stroke-width="10" stroke-linejoin="round" paint-order="stroke">Pexo</text>')
    # A soft darker band behind the bar so it reads on any screen.
    s += f'<rect x="434" y="730" width="798" height="126" rx="63" fill="{lib.NIGHT}" opacity="0.35"/>'
    return lib.svg_doc(W, H, s)


def chars_scale(kind):
    return {"mini": 0.62, "power": 1.0}.get(kind, 0.85)


def loading_icon():
    s = f'<circle cx="80" cy="84" r="72" fill="{lib.LAVENDER}" stroke="{INK}" stroke-width="6"/>'
    s += head("orig", "happy", 80, 92, 52)
    return lib.svg_doc(160, 160, s)


# ---------------------------------------------------------------- build

P116_PEXO = ["happy", "angry", "sad", "surprised"]
P116_SHADOW = ["smug", "angry", "sad", "surprised"]
CLONES = ["tech", "sport", "power", "mini", "chaos"]
KINDS = ["orig", "tech", "sport", "power", "mini", "chaos"]
HUD_ICONS = ["map", "settings", "swap", "dev"]
TOUCH_ICONS = ["jump", "action", "ride", "follow"]
ICONS7 = ["scroll", "star", "gear", "check", "coin", "medal_bronze", "medal_silver", "medal_gold", "gate_open"]


def build(ctx):
    lib.require_font(TITLE_FONT)
    for emo in P116_PEXO:
        ctx.svg(f"assets/ui/p116_pexo_{emo}.png", portrait_svg("orig", emo, 256), 256, 256)
    for emo in P116_SHADOW:
        ctx.svg(f"assets/ui/p116_shadow_{emo}.png", portrait_svg("shadow", emo, 256), 256, 256)
    for kind in CLONES:
        ctx.svg(f"assets/ui/p116_{kind}.png", portrait_svg(kind, "happy", 256), 256, 256)
    for kind in KINDS:
        ctx.svg(f"assets/ui/portrait_{kind}.png", portrait_svg(kind, "normal", 160, backdrop=KIND_COLOR[kind]), 160, 160)
    ctx.svg("assets/ui/p116_boss.png", boss_portrait(), 256, 256)
    ctx.svg("assets/boss2/idle.png", lab_guardian(), 300, 330)
    for code in ("de", "en"):
        ctx.svg(f"assets/ui/flag_{code}.png", flag(code), 360, 240)
    for name in ICONS7:
        ctx.svg(f"assets/icons7/{name}.png", icon(name), 128, 128)
    ctx.svg("assets/menu/icon_outfits.png", icon("icon_outfits"), 128, 128)
    ctx.svg("assets/map/icon_secret.png", secret_icon(), 96, 96)
    for name in HUD_ICONS:
        ctx.svg(f"assets/ui/icons/{name}.png", hud_icon(name), 80, 80)
    for name in TOUCH_ICONS:
        ctx.svg(f"assets/ui/icons/{name}.png", touch_icon(name), 256, 256)
    ctx.svg("assets/ui/discord_symbol_white.png", chat_symbol(), 128, 112)
    ctx.svg("assets/ui/loading_bg.png", loading_bg(), 1672, 941)
    ctx.svg("assets/ui/loading_icon.png", loading_icon(), 160, 160)
