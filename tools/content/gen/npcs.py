"""The people of the city: harbour folk, villagers and plaza residents, drawn with the party's chibi
figure in their own colours, hair and hats, plus their dialogue portraits.

The same drawing goes out at the resolution each user scales it from (villagers are drawn small in the
world from large pictures, residents a little larger than the harbour folk).
"""
import lib
from gen import chars, ui
from lib import INK, fmt

SOURCES = ["tools/content/gen/chars.py", "tools/content/gen/ui.py", "tools/content/gen/backgrounds.py",
           "tools/content/gen/props.py"]

BASE = dict(W=240, H=220, head=(120.0, 64.0, 46.0), torso=(38, 48), leg=48, limb=13, legcol="#4a5a8a",
            shoe="#5a3a2a")

# Per person: overrides of the figure and the extras drawn over it.
PEOPLE = {
    "fisher": dict(cloth=("#ffd23f", "#e0a820"), hair=("#b8b8c0", "#909098"), style="short", shoe="#3a4466",
                   legcol="#3a5a8a", extras=["beard", "sailor"]),
    "baker": dict(cloth=("#ffffff", "#e4e4ee"), hair=("#c0703a", "#9a5228"), style="ponytail", legcol="#c98a5c",
                  extras=["apron", "chef"], skirt=True),
    "kid": dict(BASE, W=220, H=180, head=(110.0, 62.0, 46.0), torso=(30, 36), leg=30, limb=12, cloth=("#66c6ff", "#3a9ee0"),
                hair=("#3a2a20", "#2a1d16"), style="messy", legcol="#ffb347", shoe="#ff5c5c"),
    "gardener": dict(cloth=("#7cc86a", "#5aa84c"), hair=("#e0b070", "#c09050"), style="ponytail", legcol="#8a6a4a",
                     extras=["straw_hat"]),
    "postman": dict(cloth=("#4a78d8", "#3a5fb8"), hair=("#5a3a2a", "#3f281c"), style="tech", legcol="#2f3a66",
                    extras=["bag"]),
    "kiteboy": dict(BASE, W=220, H=180, head=(110.0, 62.0, 46.0), torso=(30, 36), leg=30, limb=12,
                    cloth=("#ff8a5c", "#e06a3a"), hair=("#f5c542", "#d9a52a"), style="messy", legcol="#3fc7e8",
                    extras=["kite"]),
    "dj": dict(cloth=("#2b2540", "#1c1830"), hair=("#ff5cc8", "#d93aa8"), style="messy", legcol="#3b3f5c",
               shoe="#66ebff", extras=["headphones"]),
    "noodle": dict(cloth=("#ff5c5c", "#d93a3a"), hair=("#2a2a30", "#1a1a20"), style="short", legcol="#3a3a48",
                   extras=["apron", "bandana"]),
    "lifeguard": dict(cloth=("#ff4d4d", "#d93030"), hair=("#8a5236", "#6b3c26"), style="short", legcol="#ffd23f",
                      skin=("#f0c09a", "#d8a07c"), extras=["whistle"]),
    "sandgirl": dict(BASE, W=220, H=180, head=(110.0, 62.0, 46.0), torso=(30, 36), leg=30, limb=12,
                     cloth=("#ffd8e8", "#f0b0c8"), hair=("#f5c542", "#d9a52a"), style="pigtails", legcol="#ffd8a8",
                     shoe="#66ebff", skirt=True, extras=["bow"]),
    "scientist": dict(cloth=("#ffffff", "#dfe4ee"), hair=("#5a6a8a", "#42506c"), style="bob_plain", legcol="#3a4466",
                      extras=["glasses", "coat"]),
    "mechanic": dict(cloth=("#5a78b8", "#445e98"), hair=("#3a2a20", "#2a1d16"), style="short", legcol="#5a78b8",
                     extras=["beanie", "wrench"]),
    "granny": dict(cloth=("#b48cd8", "#9670bc"), hair=("#e8e8f0", "#c8c8d4"), style="bun", legcol="#b48cd8",
                   shoe="#5a3a4a", skirt=True, extras=["glasses", "shawl"]),
    "shop": dict(cloth=("#6fcf9a", "#4fb07c"), hair=("#8a3a2a", "#6a2a1e"), style="pigtails", legcol="#3a4466",
                 extras=["apron"]),
    "mayor": dict(cloth=("#3a3456", "#2a2640"), hair=("#d8d8e0", "#b8b8c4"), style="short", legcol="#2a2640",
                  extras=["sash", "moustache", "tophat"]),
}

# Where each person goes: (path, person, resolution factor).
OUTPUTS = [("assets/props/npc_fisher.png", "fisher", 1.0), ("assets/props/npc_baker.png", "baker", 1.0),
           ("assets/props/npc_kid.png", "kid", 1.0)]
OUTPUTS += [(f"assets/npc/{n}.png", n, 1.75) for n in
            ["gardener", "postman", "kiteboy", "dj", "noodle", "lifeguard", "sandgirl", "scientist"]]
OUTPUTS += [(f"assets/npc7/{key}.png", who, 1.2) for key, who in
            [("baker", "baker"), ("mechanic", "mechanic"), ("kid", "kid"), ("granny", "granny"), ("shop", "shop"),
             ("mayor", "mayor")]]
PORTRAITS = [("assets/ui/p116_baker.png", "baker"), ("assets/ui/p116_fisher.png", "fisher"),
             ("assets/ui/p116_kid.png", "kid")]
PORTRAITS += [(f"assets/ui/portrait_r_{k}.png", k) for k in ["baker", "mechanic", "kid", "granny", "shop", "mayor"]]


def person(name):
    kd = dict(BASE)
    kd.update(PEOPLE[name])
    style = kd["style"]
    # Hair styles the figure does not know are drawn as the nearest one plus their own extra.
    if style == "bob_plain":
        kd["style"] = "short"
    if style == "bun":
        kd["style"] = "short"
        kd.setdefault("extras", []).insert(0, "bun")
    kd.setdefault("extras", [])
    kd["trim"] = False
    kd["eye"] = chars.EYE if name in ("mayor", "fisher") else None
    if kd["eye"] is None:
        del kd["eye"]
    return kd


def extras(kd, body_only=False):
    cx, cy, r = kd["head"]
    k = r / chars.KINDS["orig"]["head"][2]
    out = ""
    for ex in kd["extras"]:
        if ex in ("chef", "sailor", "beanie", "bow"):
            if body_only:
                continue
            box = chars.ORIG_RECT[ex]
            ocx, ocy, _ = chars.KINDS["orig"]["head"]
            x, y, w, h = cx + (box[0] - ocx) * k, cy + (box[1] - ocy) * k, box[2] * k, box[3] * k
            acc = chars.acc_svg(ex, False, box)
            inner = acc[acc.index(">") + 1:acc.rindex("</svg>")]
            tint = {"beanie": "#5a78b8", "bow": lib.PINK}.get(ex)
            group = f'<svg x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" viewBox="{fmt(box[0])} {fmt(box[1])} {fmt(box[2])} {fmt(box[3])}" overflow="visible">{inner}</svg>'
            if tint:
                group = (f'<defs><filter id="t{ex}"><feFlood flood-color="{tint}"/><feComposite in2="SourceGraphic" operator="in"/>'
                         f'<feBlend in2="SourceGraphic" mode="multiply"/></filter></defs><g filter="url(#t{ex})">{group}</g>')
            out += group
        elif ex == "beard" and not body_only:
            out += (f'<path d="M{fmt(cx - r * 0.75)},{fmt(cy + r * 0.25)} Q{fmt(cx - r * 0.7)},{fmt(cy + r * 1.2)} {fmt(cx + r * 0.1)},{fmt(cy + r * 1.15)} '
                    f'Q{fmt(cx + r * 0.9)},{fmt(cy + r * 1.1)} {fmt(cx + r * 0.85)},{fmt(cy + r * 0.25)} Q{fmt(cx + r * 0.1)},{fmt(cy + r * 0.75)} {fmt(cx - r * 0.75)},{fmt(cy + r * 0.25)} Z" '
                    f'fill="{kd["hair"][0]}" stroke="{INK}" stroke-width="4"/>')
            out += f'<path d="M{fmt(cx - r * 0.05)},{fmt(cy + r * 0.62)} q{fmt(r * 0.15)},{fmt(r * 0.12)} {fmt(r * 0.3)},0" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>'
        elif ex == "moustache" and not body_only:
            for s in (-1, 1):
                out += f'<path d="M{fmt(cx + r * 0.1)},{fmt(cy + r * 0.42)} q{fmt(s * r * 0.2)},{fmt(-r * 0.1)} {fmt(s * r * 0.4)},{fmt(r * 0.08)} q{fmt(-s * r * 0.2)},{fmt(r * 0.12)} {fmt(-s * r * 0.4)},{fmt(-r * 0.08)} Z" fill="{kd["hair"][0]}" stroke="{INK}" stroke-width="3"/>'
        elif ex == "glasses" and not body_only:
            for s in (-1, 1):
                out += f'<circle cx="{fmt(cx + r * 0.08 + s * r * 0.38)}" cy="{fmt(cy + r * 0.1)}" r="{fmt(r * 0.24)}" fill="#ffffff" fill-opacity="0.25" stroke="{INK}" stroke-width="4"/>'
            out += f'<path d="M{fmt(cx - r * 0.06)},{fmt(cy + r * 0.06)} L{fmt(cx + r * 0.22)},{fmt(cy + r * 0.06)}" stroke="{INK}" stroke-width="4"/>'
        elif ex == "bun" and not body_only:
            out = f'<circle cx="{fmt(cx - r * 0.1)}" cy="{fmt(cy - r * 1.05)}" r="{fmt(r * 0.36)}" fill="{kd["hair"][0]}" stroke="{INK}" stroke-width="4"/>' + out
        elif ex == "straw_hat" and not body_only:
            out += (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy - r * 0.55)}" rx="{fmt(r * 1.5)}" ry="{fmt(r * 0.3)}" fill="#f2d38a" stroke="{INK}" stroke-width="4"/>'
                    f'<path d="M{fmt(cx - r * 0.7)},{fmt(cy - r * 0.6)} Q{fmt(cx - r * 0.7)},{fmt(cy - r * 1.35)} {fmt(cx)},{fmt(cy - r * 1.35)} Q{fmt(cx + r * 0.7)},{fmt(cy - r * 1.35)} {fmt(cx + r * 0.7)},{fmt(cy - r * 0.6)} Z" fill="#f2d38a" stroke="{INK}" stroke-width="4"/>'
                    f'<rect x="{fmt(cx - r * 0.7)}" y="{fmt(cy - r * 0.8)}" width="{fmt(r * 1.4)}" height="{fmt(r * 0.16)}" fill="#ff7fb5"/>')
        elif ex == "tophat" and not body_only:
            out += (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy - r * 0.8)}" rx="{fmt(r * 0.95)}" ry="{fmt(r * 0.2)}" fill="#2a2640" stroke="{INK}" stroke-width="4"/>'
                    f'<rect x="{fmt(cx - r * 0.6)}" y="{fmt(cy - r * 1.75)}" width="{fmt(r * 1.2)}" height="{fmt(r * 0.95)}" rx="6" fill="#2a2640" stroke="{INK}" stroke-width="4"/>'
                    f'<rect x="{fmt(cx - r * 0.6)}" y="{fmt(cy - r * 1.05)}" width="{fmt(r * 1.2)}" height="{fmt(r * 0.18)}" fill="#f2c443"/>')
        elif ex == "headphones" and not body_only:
            out += f'<path d="M{fmt(cx - r * 0.95)},{fmt(cy)} Q{fmt(cx)},{fmt(cy - r * 1.7)} {fmt(cx + r * 0.95)},{fmt(cy)}" fill="none" stroke="{INK}" stroke-width="10"/>'
            out += f'<path d="M{fmt(cx - r * 0.95)},{fmt(cy)} Q{fmt(cx)},{fmt(cy - r * 1.7)} {fmt(cx + r * 0.95)},{fmt(cy)}" fill="none" stroke="#66ebff" stroke-width="4"/>'
            for s in (-1, 1):
                out += f'<rect x="{fmt(cx + s * r * 0.98 - r * 0.18)}" y="{fmt(cy - r * 0.2)}" width="{fmt(r * 0.36)}" height="{fmt(r * 0.5)}" rx="{fmt(r * 0.12)}" fill="{lib.PINK}" stroke="{INK}" stroke-width="4"/>'
        elif ex == "bandana" and not body_only:
            out += f'<path d="M{fmt(cx - r * 1.02)},{fmt(cy - r * 0.35)} Q{fmt(cx)},{fmt(cy - r * 1.5)} {fmt(cx + r * 1.02)},{fmt(cy - r * 0.35)} Q{fmt(cx)},{fmt(cy - r * 0.6)} {fmt(cx - r * 1.02)},{fmt(cy - r * 0.35)} Z" fill="#ffffff" stroke="{INK}" stroke-width="4"/>'
        elif ex == "apron" and body_only:
            hx, top = cx - 2, cy + r * 1.15
            out += f'<path d="M{fmt(hx - 16)},{fmt(top + 8)} L{fmt(hx + 16)},{fmt(top + 8)} L{fmt(hx + 20)},{fmt(top + 64)} L{fmt(hx - 20)},{fmt(top + 64)} Z" fill="#ffffff" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
            out += f'<rect x="{fmt(hx - 10)}" y="{fmt(top + 30)}" width="20" height="12" rx="3" fill="#f0e0f0" stroke="{INK}" stroke-width="2.5"/>'
        elif ex == "sash" and body_only:
            hx, top = cx - 2, cy + r * 1.15
            out += f'<path d="M{fmt(hx - 18)},{fmt(top + 4)} L{fmt(hx - 8)},{fmt(top + 2)} L{fmt(hx + 20)},{fmt(top + 50)} L{fmt(hx + 10)},{fmt(top + 54)} Z" fill="#e8413c" stroke="{INK}" stroke-width="3"/>'
            out += f'<circle cx="{fmt(hx + 4)}" cy="{fmt(top + 28)}" r="7" fill="#f2c443" stroke="{INK}" stroke-width="3"/>'
        elif ex == "whistle" and body_only:
            hx, top = cx - 2, cy + r * 1.15
            out += f'<path d="M{fmt(hx - 10)},{fmt(top + 2)} L{fmt(hx)},{fmt(top + 22)} L{fmt(hx + 10)},{fmt(top + 2)}" fill="none" stroke="#ffffff" stroke-width="3"/>'
            out += f'<rect x="{fmt(hx - 6)}" y="{fmt(top + 20)}" width="14" height="9" rx="3" fill="#c0c8d8" stroke="{INK}" stroke-width="2.5"/>'
        elif ex == "coat" and body_only:
            hx, top = cx - 2, cy + r * 1.15
            for s in (-1, 1):
                out += f'<path d="M{fmt(hx + s * 4)},{fmt(top + 4)} L{fmt(hx + s * 22)},{fmt(top + 6)} L{fmt(hx + s * 28)},{fmt(top + 70)} L{fmt(hx + s * 8)},{fmt(top + 70)} Z" fill="#ffffff" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
        elif ex == "shawl" and body_only:
            hx, top = cx - 2, cy + r * 1.15
            out += f'<path d="M{fmt(hx - 24)},{fmt(top + 6)} Q{fmt(hx)},{fmt(top + 40)} {fmt(hx + 24)},{fmt(top + 6)} Q{fmt(hx)},{fmt(top + 18)} {fmt(hx - 24)},{fmt(top + 6)} Z" fill="#ffb3c8" stroke="{INK}" stroke-width="3.5"/>'
        elif ex == "bag" and body_only:
            hx, top = cx - 2, cy + r * 1.15
            out += f'<path d="M{fmt(hx - 16)},{fmt(top + 2)} L{fmt(hx + 18)},{fmt(top + 44)}" stroke="#8a5a3a" stroke-width="5"/>'
            out += f'<rect x="{fmt(hx + 6)}" y="{fmt(top + 36)}" width="34" height="26" rx="6" fill="#c98a4a" stroke="{INK}" stroke-width="3.5"/>'
            out += f'<rect x="{fmt(hx + 12)}" y="{fmt(top + 32)}" width="18" height="12" fill="#ffffff" stroke="{INK}" stroke-width="2"/>'
        elif ex == "wrench" and body_only:
            out += chars._wrench(cx + 34, cy + r * 1.15 + 52)
        elif ex == "kite" and body_only:
            kx, ky = cx + 70, cy - 20
            out += f'<path d="M{fmt(cx + 30)},{fmt(cy + r * 1.15 + 40)} Q{fmt(kx + 10)},{fmt(ky + 60)} {fmt(kx)},{fmt(ky + 26)}" fill="none" stroke="{INK}" stroke-width="2"/>'
            out += f'<path d="M{fmt(kx)},{fmt(ky - 26)} L{fmt(kx + 18)},{fmt(ky)} L{fmt(kx)},{fmt(ky + 26)} L{fmt(kx - 18)},{fmt(ky)} Z" fill="#ffd23f" stroke="{INK}" stroke-width="3.5" stroke-linejoin="round"/>'
            out += f'<path d="M{fmt(kx)},{fmt(ky - 26)} L{fmt(kx)},{fmt(ky + 26)} M{fmt(kx - 18)},{fmt(ky)} L{fmt(kx + 18)},{fmt(ky)}" stroke="{lib.PINK}" stroke-width="3"/>'
    return out


def figure_svg(name):
    kd = person(name)
    svg, _ = chars.draw_frame("npc", "idle0", kd)
    inner = svg[svg.index(">") + 1:svg.rindex("</svg>")]
    return kd, inner + extras(kd, body_only=True) + extras(kd)


def portrait(name, size=256):
    kd = person(name)
    cx, cy, r = kd["head"]
    k = size * 0.3 / r
    head = chars.head_back(kd, cx, cy, r) + chars.head_front(kd, cx, cy, r, "happy") + extras(kd)
    bust_kd = dict(kd)
    s = ui.bust_for(bust_kd, size * 0.5, size * 0.78, size * 0.7)
    s += f'<g transform="translate({fmt(size * 0.5)},{fmt(size * 0.46)}) scale({fmt(k)}) translate({fmt(-cx)},{fmt(-cy)})">{head}</g>'
    return lib.svg_doc(size, size, s)


def corgi_portrait(size=256):
    from gen import props
    body, w, h = props.corgi()
    # The head sits in the picture's left part; frame it and look right like the other portraits.
    return lib.svg_doc(size, size, f'<g transform="translate({size},0) scale(-1,1)"><svg x="-10" y="10" width="{size}" height="{size}" viewBox="0 0 180 180">{body}</svg></g>')


def build(ctx):
    for path, name, res in OUTPUTS:
        kd, body = figure_svg(name)
        w, h = kd["W"], kd["H"]
        ctx.svg(path, lib.svg_doc(round(w * res), round(h * res), body, vb=f"0 0 {w} {h}"), round(w * res), round(h * res))
    for path, name in PORTRAITS:
        ctx.svg(path, portrait(name), 256, 256)
    ctx.svg("assets/ui/p116_corgi.png", corgi_portrait(), 256, 256)
