"""Parallax pictures: the far layers assets/bg/<theme>.png (1024 x 512), the factory mid layer
assets/bg/mid.png and the mid layers of the later themes assets/props113/mid_<theme>.png.

Each scene is a stack of bands from the sky forward; every band is periodic in x (shapes are drawn again
one picture width over), so the layers repeat without a seam. Far bands are paler and outline-free, the
nearest band gets a thin dark edge, so the world in front stays the most readable.
"""
import math

import numpy as np

import lib
from lib import fmt, shade

W, H = 1024, 512


def mixc(a, b, t):
    ra, ga, ba = lib.rgb01(a)
    rb, gb, bb = lib.rgb01(b)
    return "#%02x%02x%02x" % tuple(round(255 * (x + (y - x) * t)) for x, y in ((ra, rb), (ga, gb), (ba, bb)))


class Scene:
    def __init__(self, w=W, h=H, seed=1):
        self.w, self.h = w, h
        self.defs = ""
        self.body = ""
        self.rng = np.random.default_rng(seed)
        self.n = 0

    def uid(self, p):
        self.n += 1
        return f"{p}{self.n}"

    def wrap(self, fn):
        for dx in (-self.w, 0, self.w):
            self.body += fn(dx)

    # ------------------------------------------------------------ sky and light

    def sky(self, stops):
        g = self.uid("sky")
        st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs += f'<linearGradient id="{g}" x1="0" y1="0" x2="0" y2="1">{st}</linearGradient>'
        self.body += f'<rect width="{self.w}" height="{self.h}" fill="url(#{g})"/>'

    def sun(self, x, y, r, col, glow=None):
        g = self.uid("glow")
        glow = glow or col
        self.defs += (f'<radialGradient id="{g}"><stop offset="0" stop-color="{glow}" stop-opacity="0.55"/>'
                      f'<stop offset="1" stop-color="{glow}" stop-opacity="0"/></radialGradient>')
        self.body += f'<circle cx="{x}" cy="{y}" r="{r * 3.2}" fill="url(#{g})"/>'
        self.body += f'<circle cx="{x}" cy="{y}" r="{r}" fill="{col}"/>'

    def moon(self, x, y, r, col, sky):
        self.sun(x, y, r, col, glow="#c9b8ff")
        self.body += f'<circle cx="{x + r * 0.45}" cy="{y - r * 0.25}" r="{r * 0.85}" fill="{sky}"/>'

    def stars(self, n, col="#ffffff", ymax=0.55):
        pts = [(self.rng.uniform(0, self.w), self.rng.uniform(0, self.h * ymax), self.rng.uniform(0.8, 2.2)) for _ in range(n)]
        self.wrap(lambda dx: "".join(f'<circle cx="{fmt(x + dx)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{col}" opacity="{fmt(0.5 + r / 5)}"/>' for x, y, r in pts))

    def clouds(self, n, y0, y1, col, scale=1.0, opacity=0.9):
        cl = [(self.rng.uniform(0, self.w), self.rng.uniform(y0, y1), self.rng.uniform(0.7, 1.3) * scale) for _ in range(n)]

        def one(dx):
            s = ""
            for x, y, k in cl:
                x += dx
                s += f'<g opacity="{opacity}">'
                for ox, oy, r in ((-38, 6, 22), (-12, -8, 30), (20, -2, 26), (44, 8, 18)):
                    s += f'<circle cx="{fmt(x + ox * k)}" cy="{fmt(y + oy * k)}" r="{fmt(r * k)}" fill="{col}"/>'
                s += f'<rect x="{fmt(x - 52 * k)}" y="{fmt(y + 4 * k)}" width="{fmt(108 * k)}" height="{fmt(22 * k)}" rx="{fmt(11 * k)}" fill="{col}"/>'
                s += "</g>"
            return s
        self.wrap(one)

    # ------------------------------------------------------------ land

    def hills(self, base, amp, col, waves=(2, 3, 5), edge=None, phase=0.0):
        pts = []
        for x in range(0, self.w + 1, 8):
            y = base
            for i, k in enumerate(waves):
                y -= amp / (i + 1) * math.sin(2 * math.pi * k * x / self.w + phase * (i + 1))
            pts.append((x, y))
        d = f"M0,{self.h} " + " ".join(f"L{x},{fmt(y)}" for x, y in pts) + f" L{self.w},{self.h} Z"
        st = f' stroke="{edge}" stroke-width="3"' if edge else ""
        self.body += f'<path d="{d}" fill="{col}"{st}/>'

    def mountains(self, base, height, n, col, snow=None, edge=None):
        peaks = [(self.w * (i + self.rng.uniform(0.2, 0.8)) / n, height * self.rng.uniform(0.6, 1.0)) for i in range(n)]

        def one(dx):
            s = ""
            for x, h in peaks:
                x += dx
                half = h * 1.1
                st = f' stroke="{edge}" stroke-width="3" stroke-linejoin="round"' if edge else ""
                s += f'<path d="M{fmt(x - half)},{base} Q{fmt(x - h * 0.2)},{fmt(base - h * 0.9)} {fmt(x)},{fmt(base - h)} Q{fmt(x + h * 0.25)},{fmt(base - h * 0.85)} {fmt(x + half)},{base} Z" fill="{col}"{st}/>'
                if snow:
                    s += f'<path d="M{fmt(x - h * 0.28)},{fmt(base - h * 0.72)} Q{fmt(x - h * 0.1)},{fmt(base - h * 0.98)} {fmt(x)},{fmt(base - h)} Q{fmt(x + h * 0.14)},{fmt(base - h * 0.96)} {fmt(x + h * 0.3)},{fmt(base - h * 0.72)} l-{fmt(h * 0.12)},{fmt(h * 0.08)} l-{fmt(h * 0.1)},-{fmt(h * 0.06)} l-{fmt(h * 0.12)},{fmt(h * 0.07)} Z" fill="{snow}"/>'
            return s
        self.wrap(one)
        self.body += f'<rect x="0" y="{base - 1}" width="{self.w}" height="{self.h - base + 1}" fill="{col}"/>'

    def skyline(self, base, hmin, hmax, wmin, wmax, cols, win=None, win_p=0.5, roofs=False, edge=None, lit=None):
        """A row of buildings across the whole width (the last one fits the gap), windows on a grid."""
        xs = []
        x = 0.0
        while x < self.w - wmin:
            bw = self.rng.uniform(wmin, wmax)
            if x + bw > self.w - wmin:
                bw = self.w - x
            xs.append((x, bw, self.rng.uniform(hmin, hmax), int(self.rng.integers(0, len(cols))), self.rng.integers(0, 4)))
            x += bw
        lights = {}
        for i, (bx, bw, bh, ci, kind) in enumerate(xs):
            grid = []
            for wy in np.arange(base - bh + 16, base - 14, 22):
                for wx in np.arange(bx + 10, bx + bw - 16, 18):
                    grid.append((wx, wy, self.rng.random() < win_p))
            lights[i] = grid

        def one(dx):
            s = ""
            for i, (bx, bw, bh, ci, kind) in enumerate(xs):
                c = cols[ci]
                top = base - bh
                st = f' stroke="{edge}" stroke-width="3"' if edge else ""
                s += f'<rect x="{fmt(bx + dx + 1)}" y="{fmt(top)}" width="{fmt(bw - 2)}" height="{fmt(bh + 2)}" rx="4" fill="{c}"{st}/>'
                s += f'<rect x="{fmt(bx + dx + bw * 0.62)}" y="{fmt(top + 3)}" width="{fmt(bw * 0.36)}" height="{fmt(bh)}" fill="{shade(c, 0.9)}"/>'
                if roofs and kind == 0:
                    s += f'<path d="M{fmt(bx + dx - 4)},{fmt(top + 2)} L{fmt(bx + dx + bw / 2)},{fmt(top - bw * 0.35)} L{fmt(bx + dx + bw + 4)},{fmt(top + 2)} Z" fill="{shade(c, 0.8)}"{st}/>'
                elif roofs and kind == 1:
                    s += f'<rect x="{fmt(bx + dx + bw * 0.3)}" y="{fmt(top - 18)}" width="6" height="18" fill="{shade(c, 0.75)}"/>'
                if win:
                    for wx, wy, on in lights[i]:
                        colw = win if on else shade(c, 0.82)
                        if lit and on:
                            colw = lit[int((wx * 7 + wy * 3) % len(lit))]
                        s += f'<rect x="{fmt(wx + dx)}" y="{fmt(wy)}" width="9" height="12" rx="2" fill="{colw}"/>'
            return s
        self.wrap(one)

    def trees(self, base, n, col, trunk, size=1.0, kind="round", edge=None):
        ts = [(self.rng.uniform(0, self.w), self.rng.uniform(0.7, 1.2) * size) for _ in range(n)]

        def one(dx):
            s = ""
            st = f' stroke="{edge}" stroke-width="3" stroke-linejoin="round"' if edge else ""
            for x, k in ts:
                x += dx
                if kind == "round":
                    s += f'<rect x="{fmt(x - 5 * k)}" y="{fmt(base - 50 * k)}" width="{fmt(10 * k)}" height="{fmt(52 * k)}" fill="{trunk}"{st}/>'
                    s += f'<circle cx="{fmt(x)}" cy="{fmt(base - 62 * k)}" r="{fmt(30 * k)}" fill="{col}"{st}/>'
                    s += f'<circle cx="{fmt(x - 10 * k)}" cy="{fmt(base - 72 * k)}" r="{fmt(11 * k)}" fill="{shade(col, 1.15)}"/>'
                elif kind == "pine":
                    s += f'<rect x="{fmt(x - 4 * k)}" y="{fmt(base - 20 * k)}" width="{fmt(8 * k)}" height="{fmt(22 * k)}" fill="{trunk}"/>'
                    for j, (w, h) in enumerate(((34, 40), (27, 34), (19, 28))):
                        y = base - 18 * k - j * 22 * k
                        s += f'<path d="M{fmt(x - w * k)},{fmt(y)} L{fmt(x)},{fmt(y - h * k)} L{fmt(x + w * k)},{fmt(y)} Z" fill="{col}"{st}/>'
                elif kind == "palm":
                    s += f'<path d="M{fmt(x)},{fmt(base)} Q{fmt(x + 14 * k)},{fmt(base - 60 * k)} {fmt(x + 6 * k)},{fmt(base - 110 * k)}" fill="none" stroke="{trunk}" stroke-width="{fmt(9 * k)}" stroke-linecap="round"/>'
                    cx, cy = x + 6 * k, base - 110 * k
                    for a in (-160, -120, -60, -20, 20):
                        r = math.radians(a)
                        ex, ey = cx + math.cos(r) * 52 * k, cy + math.sin(r) * 30 * k + 18 * k
                        s += f'<path d="M{fmt(cx)},{fmt(cy)} Q{fmt((cx + ex) / 2)},{fmt(cy - 22 * k)} {fmt(ex)},{fmt(ey)} Q{fmt((cx + ex) / 2)},{fmt(cy - 6 * k)} {fmt(cx)},{fmt(cy)} Z" fill="{col}"/>'
            return s
        self.wrap(one)

    def rect(self, x, y, w, h, col, **kw):
        extra = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in kw.items())
        self.body += f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" fill="{col}" {extra}/>'

    def raw(self, s, wrap=False):
        if wrap:
            self.wrap(lambda dx: f'<g transform="translate({dx},0)">{s}</g>')
        else:
            self.body += s

    def water(self, top, col, light, lines=6):
        self.rect(0, top, self.w, self.h - top, col)
        for i in range(lines):
            y = top + 10 + i * (self.h - top) / lines
            xs = [(self.rng.uniform(0, self.w), self.rng.uniform(30, 90)) for _ in range(6)]
            self.wrap(lambda dx, xs=xs, y=y: "".join(
                f'<rect x="{fmt(x + dx)}" y="{fmt(y)}" width="{fmt(w)}" height="3" rx="1.5" fill="{light}" opacity="0.55"/>' for x, w in xs))

    def svg(self):
        return lib.svg_doc(self.w, self.h, f"<defs>{self.defs}</defs>{self.body}")


# ---------------------------------------------------------------- far pictures


def factory():
    s = Scene(seed=11)
    s.sky([(0, "#3b2a6e"), (0.55, "#a05a9a"), (1, "#f3a37a")])
    s.sun(760, 300, 46, "#ffd28a")
    s.clouds(5, 60, 180, "#c78ab8", 1.2, 0.6)
    s.skyline(420, 90, 200, 70, 150, ["#6b4f8f", "#5e4682", "#7a5a98"], roofs=True)
    # Chimneys with soft smoke.
    for x in (120, 390, 650, 900):
        s.raw(f'<rect x="{x}" y="150" width="26" height="280" fill="#4f3a70"/><rect x="{x - 4}" y="146" width="34" height="12" rx="3" fill="#5e4682"/>'
              + "".join(f'<circle cx="{x + 13 + i * 14}" cy="{130 - i * 26}" r="{14 + i * 6}" fill="#d9b6d6" opacity="{0.5 - i * 0.1}"/>' for i in range(4)), wrap=True)
    s.skyline(470, 40, 120, 90, 180, ["#402f5e", "#3a2a56"], win="#ffcf6e", win_p=0.3)
    # Gears on the nearest band.
    for x, r in ((200, 40), (560, 56), (840, 34)):
        teeth = "".join(f'<rect x="{-6}" y="{-r - 10}" width="12" height="16" rx="2" fill="#2e2246" transform="rotate({a})"/>' for a in range(0, 360, 30))
        s.raw(f'<g transform="translate({x},{470 - r * 0.3})">{teeth}<circle r="{r}" fill="#2e2246"/><circle r="{r * 0.35}" fill="#5e4682"/></g>', wrap=True)
    s.rect(0, 470, W, 42, "#2e2246")
    return s


def home():
    s = Scene(seed=12)
    s.rect(0, 0, W, H, "#f6d9b8")
    # Wallpaper stripes.
    for x in range(0, W, 64):
        s.rect(x, 0, 28, H, "#f1cda8")
    s.rect(0, 330, W, 182, "#c98a5c")
    s.rect(0, 320, W, 14, "#a8683f")
    for x in range(0, W, 80):
        s.rect(x, 334, 3, 178, "#b57a50")
    # Windows with sky.
    for x in (90, 600):
        s.raw(f'<rect x="{x}" y="70" width="170" height="150" rx="10" fill="#8fd8ff" stroke="#7a4a30" stroke-width="10"/>'
              f'<circle cx="{x + 120}" cy="110" r="18" fill="#fff2a8"/>'
              f'<rect x="{x + 80}" y="70" width="10" height="150" fill="#7a4a30"/><rect x="{x}" y="140" width="170" height="10" fill="#7a4a30"/>'
              f'<path d="M{x},{220} q40,-30 85,0 q45,-30 85,0 z" fill="#9be38a"/>'
              f'<rect x="{x - 14}" y="220" width="198" height="12" rx="4" fill="#a8683f"/>', wrap=True)
    # Shelves with tools and jars, a poster, a pegboard.
    s.raw('<rect x="330" y="110" width="200" height="12" rx="3" fill="#a8683f"/><rect x="330" y="200" width="200" height="12" rx="3" fill="#a8683f"/>'
          + "".join(f'<rect x="{345 + i * 36}" y="{80 + (i % 2) * 6}" width="24" height="{30 - (i % 2) * 6}" rx="5" fill="{c}"/>'
                    for i, c in enumerate(["#ff7fb5", "#66ebff", "#ffd23f", "#9be38a", "#ccadff"]))
          + '<circle cx="380" cy="178" r="20" fill="#7d6e91"/><circle cx="380" cy="178" r="8" fill="#f6d9b8"/>'
          + '<rect x="430" y="160" width="60" height="40" rx="6" fill="#ff9a52"/>', wrap=True)
    s.raw('<rect x="830" y="60" width="120" height="160" rx="8" fill="#ccadff"/><circle cx="890" cy="120" r="34" fill="#ed4d9e"/>'
          '<path d="M870,110 l10,-14 l10,14 l10,-14" stroke="#fff" stroke-width="5" fill="none"/><rect x="850" y="170" width="80" height="12" rx="6" fill="#fff"/>', wrap=True)
    # Hanging lamps.
    for x in (300, 560, 800):
        s.raw(f'<rect x="{x - 1}" y="0" width="3" height="40" fill="#5a3a28"/><path d="M{x - 26},{62} Q{x},{28} {x + 26},{62} Z" fill="#ed4d9e"/>'
              f'<circle cx="{x}" cy="66" r="8" fill="#fff2a8"/>', wrap=True)
    return s


def city():
    s = Scene(seed=13)
    s.sky([(0, "#6fc3ff"), (0.7, "#bfe8ff"), (1, "#fff2e0")])
    s.sun(180, 110, 40, "#fff4b0")
    s.clouds(6, 50, 200, "#ffffff", 1.1, 0.9)
    s.skyline(430, 160, 300, 60, 110, ["#b9c8f0", "#c8d4f6", "#aabbe8"], win="#e6eeff", win_p=0.8)
    s.skyline(470, 90, 200, 80, 140, ["#ff9fc6", "#ffc78a", "#9fe3d6", "#ccadff"], win="#fff7d6", win_p=0.6, roofs=True)
    s.trees(480, 12, "#6ccf6a", "#8a5a3a", 0.8)
    s.rect(0, 478, W, 34, "#9ca8c8")
    return s


def harbor():
    s = Scene(seed=14)
    s.sky([(0, "#5cb8ff"), (0.65, "#aee0ff"), (1, "#fff0dc")])
    s.clouds(6, 40, 170, "#ffffff", 1.0, 0.9)
    s.sun(830, 120, 38, "#fff4b0")
    s.water(330, "#3aa0d8", "#bfe9ff", 7)
    # Distant town and cranes on the far shore.
    s.skyline(332, 20, 70, 40, 80, ["#8fb6d8", "#9fc2e0"], roofs=True)
    for x in (260, 700):
        s.raw(f'<g fill="#ff8a5c"><rect x="{x}" y="180" width="10" height="150"/><rect x="{x - 60}" y="178" width="150" height="9"/>'
              f'<rect x="{x + 70}" y="187" width="3" height="50" fill="#555"/><path d="M{x - 5},{180} L{x + 5},{150} L{x + 15},{180} Z"/></g>', wrap=True)
    # Lighthouse.
    s.raw('<rect x="520" y="200" width="34" height="132" fill="#ffffff"/><rect x="520" y="230" width="34" height="16" fill="#ed4d9e"/>'
          '<rect x="520" y="280" width="34" height="16" fill="#ed4d9e"/><rect x="514" y="184" width="46" height="18" rx="4" fill="#ffd23f"/>'
          '<path d="M512,186 L537,160 L562,186 Z" fill="#ed4d9e"/>', wrap=True)
    # Boats.
    for x, c in ((120, "#ffffff"), (420, "#ffd23f"), (900, "#ff9fc6")):
        s.raw(f'<path d="M{x - 40},{372} L{x + 40},{372} L{x + 28},{392} L{x - 28},{392} Z" fill="{c}"/>'
              f'<rect x="{x - 2}" y="{320}" width="4" height="52" fill="#6b4a3a"/><path d="M{x + 2},{324} L{x + 34},{366} L{x + 2},{366} Z" fill="#fff8f0"/>', wrap=True)
    # Gulls.
    for x, y in ((300, 120), (340, 100), (640, 150), (980, 90)):
        s.raw(f'<path d="M{x - 10},{y} q5,-6 10,0 q5,-6 10,0" fill="none" stroke="#4a5a78" stroke-width="2.5" stroke-linecap="round"/>', wrap=True)
    s.rect(0, 450, W, 62, "#8a6a52")
    for x in range(0, W, 48):
        s.rect(x, 450, 4, 62, "#6e5240")
    return s


def park():
    s = Scene(seed=15)
    s.sky([(0, "#7fd0ff"), (0.7, "#d2f1ff"), (1, "#f5ffe8")])
    s.sun(820, 100, 42, "#fff6b8")
    s.clouds(6, 40, 190, "#ffffff", 1.2, 0.95)
    s.hills(330, 30, "#a8e39a", (1, 3, 4))
    s.trees(340, 10, "#8fd88a", "#9a7050", 0.7)
    s.hills(390, 26, "#7ccf6e", (2, 3, 7), phase=1.3)
    s.trees(410, 9, "#5cbf5a", "#8a5a3a", 1.0)
    s.raw('<ellipse cx="600" cy="450" rx="130" ry="26" fill="#6fd0f0"/><ellipse cx="580" cy="444" rx="50" ry="6" fill="#d2f6ff"/>', wrap=True)
    s.hills(470, 12, "#5db85a", (3, 5, 8), phase=0.4)
    # Flowers.
    pts = [(s.rng.uniform(0, W), s.rng.uniform(480, 505), ["#ff7fb5", "#ffd23f", "#ffffff"][i % 3]) for i in range(40)]
    s.wrap(lambda dx: "".join(f'<circle cx="{fmt(x + dx)}" cy="{fmt(y)}" r="3.5" fill="{c}"/>' for x, y, c in pts))
    return s


def roof():
    s = Scene(seed=16)
    s.sky([(0, "#4a4aa8"), (0.45, "#d77ab8"), (0.8, "#ffb07a"), (1, "#ffe0a0")])
    s.sun(300, 330, 60, "#ffe28a")
    s.clouds(5, 60, 200, "#f4a0c0", 1.3, 0.6)
    s.skyline(400, 140, 260, 60, 110, ["#8a5aa8", "#9a66b4"], win="#ffd28a", win_p=0.4)
    s.skyline(470, 40, 110, 110, 190, ["#5e3f7a", "#6b4a88", "#553870"], roofs=True, win="#ffcf6e", win_p=0.25)
    # Antennas and water tanks.
    for x in (150, 480, 820):
        s.raw(f'<rect x="{x}" y="300" width="4" height="80" fill="#3f2a58"/><rect x="{x - 16}" y="310" width="36" height="3" fill="#3f2a58"/>'
              f'<rect x="{x - 12}" y="325" width="28" height="3" fill="#3f2a58"/>', wrap=True)
    s.raw('<rect x="640" y="330" width="70" height="60" rx="8" fill="#4a3266"/><path d="M636,332 L675,304 L714,332 Z" fill="#3f2a58"/>'
          '<rect x="650" y="390" width="6" height="50" fill="#3f2a58"/><rect x="694" y="390" width="6" height="50" fill="#3f2a58"/>', wrap=True)
    s.rect(0, 470, W, 42, "#3f2a58")
    return s


def plaza():
    s = Scene(seed=17)
    s.sky([(0, "#7ac8ff"), (0.7, "#cdeeff"), (1, "#fff0e6")])
    s.clouds(5, 40, 170, "#ffffff", 1.1, 0.9)
    s.skyline(420, 150, 230, 90, 130, ["#ffb3a0", "#ffd79a", "#b8e6c8", "#d6c0ff", "#a8dcff"], win="#fff7e0", win_p=1.0, roofs=True)
    # Bunting across the square.
    flags = "".join(f'<path d="M{x},{250 + 16 * math.sin(math.pi * (x % 256) / 256)} l10,22 l10,-22 Z" fill="{["#ed4d9e", "#66ebff", "#ffd23f", "#ccadff"][(x // 32) % 4]}"/>'
                    for x in range(0, W, 32))
    s.raw('<path d="' + " ".join(f"{'M' if x == 0 else 'L'}{x},{fmt(250 + 16 * math.sin(math.pi * (x % 256) / 256))}" for x in range(0, W + 1, 8)) + '" fill="none" stroke="#7a5a6a" stroke-width="2"/>' + flags)
    # Fountain in the middle.
    s.raw('<ellipse cx="512" cy="450" rx="110" ry="20" fill="#b8c8e8"/><rect x="404" y="420" width="216" height="30" rx="10" fill="#d6e0f4"/>'
          '<rect x="496" y="350" width="32" height="72" rx="8" fill="#d6e0f4"/><ellipse cx="512" cy="350" rx="50" ry="10" fill="#b8c8e8"/>'
          '<path d="M512,350 q-30,-60 -60,20 M512,350 q30,-60 60,20 M512,350 l0,-60" fill="none" stroke="#8fdcff" stroke-width="6" stroke-linecap="round"/>'
          '<rect x="410" y="424" width="204" height="10" rx="5" fill="#8fdcff"/>', wrap=True)
    s.trees(470, 6, "#6ccf6a", "#8a5a3a", 0.9)
    s.rect(0, 470, W, 42, "#e8c8a8")
    for x in range(0, W, 32):
        s.rect(x, 470, 2, 42, "#d4b08e")
    return s


def palace():
    s = Scene(seed=18)
    s.sky([(0, "#6a5ad8"), (0.5, "#e69ad8"), (1, "#ffe2b0")])
    s.sun(512, 260, 70, "#fff0c0")
    s.clouds(8, 280, 420, "#ffe6f4", 1.6, 0.85)
    # Palace towers with golden domes.
    def tower(x, w, h, dome):
        top = 430 - h
        return (f'<rect x="{x - w / 2}" y="{top}" width="{w}" height="{h}" fill="#f4e8ff"/>'
                f'<rect x="{x + w * 0.1}" y="{top}" width="{w * 0.4}" height="{h}" fill="#e0d0f0"/>'
                f'<path d="M{x - w / 2 - 4},{top} Q{x - w / 2},{top - dome} {x},{top - dome * 1.4} Q{x + w / 2},{top - dome} {x + w / 2 + 4},{top} Z" fill="#f2c443"/>'
                f'<rect x="{x - 2}" y="{top - dome * 1.4 - 20}" width="4" height="22" fill="#f2c443"/>'
                + "".join(f'<rect x="{x - w / 4}" y="{top + 20 + i * 44}" width="{w / 2}" height="24" rx="{w / 4}" fill="#8fd8ff"/>' for i in range(int(h // 44) - 1)))
    s.raw(tower(200, 60, 200, 40) + tower(512, 110, 300, 70) + tower(824, 60, 200, 40) + tower(360, 70, 170, 45) + tower(664, 70, 170, 45), wrap=True)
    s.raw('<rect x="150" y="330" width="724" height="100" fill="#f4e8ff"/>' + "".join(f'<rect x="{180 + i * 60}" y="350" width="24" height="50" rx="12" fill="#ccadff"/>' for i in range(12)), wrap=False)
    s.clouds(6, 420, 500, "#fff2fa", 1.8, 0.95)
    return s


def wohn():
    s = Scene(seed=19)
    s.sky([(0, "#ff9fb0"), (0.55, "#ffc9a0"), (1, "#fff0c8")])
    s.sun(700, 260, 50, "#fff2b0")
    s.clouds(5, 50, 180, "#ffe4ec", 1.2, 0.8)
    s.skyline(380, 100, 180, 60, 100, ["#e6a8c0", "#f0b8b0"], roofs=True, win="#fff2d0", win_p=0.6)
    s.skyline(460, 110, 170, 110, 160, ["#ff9a8a", "#ffc27a", "#9ad1c8", "#c8b0f0"], roofs=True, win="#fff7d6", win_p=0.9)
    s.trees(470, 8, "#7cd07a", "#8a5a3a", 0.9)
    s.rect(0, 470, W, 42, "#d8a890")
    return s


def night():
    s = Scene(seed=20)
    sky = "#1a1240"
    s.sky([(0, "#0c0826"), (0.6, sky), (1, "#4a2070")])
    s.stars(90)
    s.moon(820, 90, 34, "#fff6d8", "#110b30")
    s.skyline(400, 160, 320, 60, 110, ["#2a2060", "#241a52", "#30246a"], win="#ffd86e", win_p=0.35,
              lit=["#ffd86e", "#66ebff", "#ff5cc8"])
    s.skyline(470, 90, 200, 90, 150, ["#1c1440", "#22184c"], win="#ff5cc8", win_p=0.3, lit=["#ff5cc8", "#66ebff", "#ffd86e"])
    # Neon signs.
    for x, c, t in ((140, "#ff5cc8", 60), (470, "#66ebff", 80), (790, "#ffd23f", 56)):
        s.raw(f'<rect x="{x}" y="300" width="{t}" height="26" rx="8" fill="none" stroke="{c}" stroke-width="4"/>'
              f'<rect x="{x - 6}" y="294" width="{t + 12}" height="38" rx="12" fill="{c}" opacity="0.18"/>'
              f'<circle cx="{x + t / 2}" cy="313" r="5" fill="{c}"/>', wrap=True)
    s.rect(0, 470, W, 42, "#140e30")
    return s


def strand():
    s = Scene(seed=21)
    s.sky([(0, "#48b8ff"), (0.6, "#a8e4ff"), (1, "#fff4d8")])
    s.sun(260, 120, 46, "#fff6b0")
    s.clouds(5, 50, 180, "#ffffff", 1.0, 0.9)
    s.water(300, "#22b0e0", "#d6f6ff", 6)
    s.raw('<path d="M600,302 q60,-60 120,-20 q40,-40 80,0 z" fill="#5ab8a8"/><path d="M80,302 q40,-30 90,0 z" fill="#6cc2b4"/>', wrap=True)
    s.hills(430, 10, "#ffe0a0", (2, 3, 5))
    s.raw("".join(f'<path d="M{x},{442} q20,-8 40,0" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.8"/>' for x in range(0, W, 120)), wrap=True)
    s.trees(450, 6, "#3fbf6a", "#a8784a", 1.1, kind="palm")
    s.hills(480, 6, "#ffd88a", (3, 4, 6), phase=0.8)
    return s


def labor():
    s = Scene(seed=22)
    s.sky([(0, "#150c30"), (1, "#3a1e64")])
    # Back wall panels, pipes and glowing tanks.
    for x in range(0, W, 128):
        s.rect(x + 4, 40, 120, 380, "#241648", rx=10)
        s.rect(x + 14, 60, 100, 8, "#3a2868", rx=4)
    for y, c in ((110, "#4a3a80"), (150, "#3a2e6a")):
        s.rect(0, y, W, 14, c)
        s.wrap(lambda dx, y=y: "".join(f'<rect x="{x + dx}" y="{y - 4}" width="12" height="22" rx="3" fill="#5a4a90"/>' for x in range(40, W, 160)))
    for x, c in ((180, "#5ef0ff"), (520, "#c07cff"), (860, "#5ef0ff")):
        g = s.uid("tank")
        s.defs += f'<radialGradient id="{g}"><stop offset="0" stop-color="{c}" stop-opacity="0.6"/><stop offset="1" stop-color="{c}" stop-opacity="0"/></radialGradient>'
        s.raw(f'<circle cx="{x}" cy="300" r="140" fill="url(#{g})"/>'
              f'<rect x="{x - 40}" y="220" width="80" height="170" rx="36" fill="{c}" opacity="0.45"/>'
              f'<rect x="{x - 40}" y="220" width="80" height="170" rx="36" fill="none" stroke="#8a7ac8" stroke-width="6"/>'
              f'<rect x="{x - 48}" y="200" width="96" height="24" rx="6" fill="#4a3a80"/><rect x="{x - 48}" y="386" width="96" height="30" rx="6" fill="#4a3a80"/>'
              + "".join(f'<circle cx="{x - 14 + i * 12}" cy="{350 - i * 38}" r="{5 + i}" fill="#ffffff" opacity="0.5"/>' for i in range(3)), wrap=True)
    s.rect(0, 420, W, 92, "#1c1038")
    s.wrap(lambda dx: "".join(f'<rect x="{x + dx}" y="430" width="40" height="6" rx="3" fill="#5ef0ff" opacity="0.7"/>' for x in range(20, W, 100)))
    return s


def falls():
    s = Scene(seed=23)
    s.sky([(0, "#7fd8ff"), (0.7, "#d6f6ff"), (1, "#f0fff4")])
    s.clouds(5, 40, 160, "#ffffff", 1.1, 0.9)
    s.mountains(380, 250, 4, "#8fb0c8")
    # Waterfalls down the cliffs.
    for x, w in ((230, 46), (610, 70), (900, 36)):
        s.raw(f'<rect x="{x}" y="150" width="{w}" height="300" fill="#c8f0ff"/>'
              + "".join(f'<rect x="{x + 6 + i * (w - 12) / 3}" y="160" width="4" height="280" rx="2" fill="#ffffff" opacity="0.8"/>' for i in range(4))
              + f'<ellipse cx="{x + w / 2}" cy="440" rx="{w * 1.4}" ry="22" fill="#ffffff" opacity="0.8"/>', wrap=True)
    s.hills(440, 20, "#5cbf6a", (2, 3, 5))
    s.trees(450, 10, "#3fa860", "#7a5a3a", 0.9, kind="pine")
    s.rect(0, 470, W, 42, "#4aa0c8")
    return s


def snow():
    s = Scene(seed=24)
    s.sky([(0, "#8fb8f0"), (0.7, "#dceaff"), (1, "#ffffff")])
    s.sun(200, 110, 36, "#ffffff", glow="#fff8e0")
    s.clouds(5, 50, 170, "#ffffff", 1.1, 0.8)
    s.mountains(380, 280, 4, "#a8c0e8", snow="#ffffff")
    s.mountains(430, 160, 6, "#c8daf6", snow="#ffffff")
    s.trees(470, 14, "#4a8a8a", "#6a4a3a", 0.9, kind="pine")
    s.hills(480, 8, "#ffffff", (2, 3, 6))
    return s


FAR = {"far": factory, "home": home, "plaza": plaza, "palace": palace, "city": city, "harbor": harbor,
       "park": park, "roof": roof, "wohn": wohn, "night": night, "strand": strand, "labor": labor,
       "falls": falls, "snow": snow}


# ---------------------------------------------------------------- mid layers (transparent above)


def factory_mid():
    s = Scene(w=1280, h=400, seed=31)
    # Softer edges than the world in front: this layer sits between the far sky and the play field.
    ink = "#33275a"
    for x in (60, 420, 760, 1100):
        s.raw(f'<rect x="{x}" y="120" width="90" height="280" rx="8" fill="#55437a" stroke="{ink}" stroke-width="3"/>'
              f'<rect x="{x + 10}" y="140" width="70" height="40" rx="6" fill="#ffcf6e" opacity="0.7"/>'
              f'<rect x="{x + 30}" y="40" width="24" height="82" fill="#55437a" stroke="{ink}" stroke-width="3"/>', wrap=True)
    # Pipes running across (periodic: full width).
    for y, c in ((210, "#6e5a96"), (300, "#5e4c86")):
        s.rect(0, y, 1280, 22, c, stroke=ink, stroke_width=3)
        s.wrap(lambda dx, y=y: "".join(f'<rect x="{x + dx}" y="{y - 6}" width="18" height="34" rx="4" fill="#7d6aa8" stroke="{ink}" stroke-width="2"/>' for x in range(100, 1280, 220)))
    for x, r in ((280, 60), (620, 44), (960, 70)):
        teeth = "".join(f'<rect x="-8" y="{-r - 12}" width="16" height="20" rx="3" fill="#5e4c86" transform="rotate({a})"/>' for a in range(0, 360, 30))
        s.raw(f'<g transform="translate({x},{330})">{teeth}<circle r="{r}" fill="#5e4c86" stroke="{ink}" stroke-width="3"/><circle r="{r * 0.3}" fill="#2a1f40"/></g>', wrap=True)
    s.rect(0, 370, 1280, 30, "#4a3b6c")
    return s


def mid_wohn():
    s = Scene(w=1280, h=360, seed=32)
    s.skyline(360, 120, 230, 120, 200, ["#ffb0a0", "#ffd08a", "#a8e0d0", "#d0b8ff"], roofs=True, win="#fff4d8", win_p=0.8, edge="#5a3a50")
    s.trees(360, 6, "#6fcf70", "#8a5a3a", 1.3, edge="#3a4a3a")
    return s


def mid_night():
    s = Scene(w=1280, h=360, seed=33)
    s.skyline(360, 150, 300, 90, 160, ["#2c2266", "#36287a", "#241c58"], win="#ffd86e", win_p=0.4, edge="#0e0a24",
              lit=["#ff5cc8", "#66ebff", "#ffd86e"])
    for x, c in ((200, "#ff5cc8"), (700, "#66ebff"), (1050, "#ffd23f")):
        s.raw(f'<rect x="{x}" y="120" width="26" height="90" rx="8" fill="#1a1240" stroke="{c}" stroke-width="4"/>'
              f'<rect x="{x - 8}" y="112" width="42" height="106" rx="12" fill="{c}" opacity="0.2"/>', wrap=True)
    return s


def mid_labor():
    s = Scene(w=1280, h=360, seed=34)
    ink = "#0e0822"
    for x in range(0, 1280, 160):
        s.raw(f'<rect x="{x + 20}" y="80" width="24" height="280" fill="#3a2a6a" stroke="{ink}" stroke-width="3"/>')
    for y in (120, 220):
        s.rect(0, y, 1280, 18, "#4a3a80", stroke=ink, stroke_width=3)
    for x in (300, 820):
        s.raw(f'<rect x="{x}" y="200" width="120" height="160" rx="20" fill="#5ef0ff" opacity="0.35" stroke="#8a7ac8" stroke-width="6"/>'
              f'<rect x="{x - 10}" y="180" width="140" height="26" rx="6" fill="#4a3a80" stroke="{ink}" stroke-width="3"/>', wrap=True)
    return s


def mid_strand():
    """Five cells of 400 x 400 side by side: palm pair, beach hut, lifeguard tower, rocks, umbrella and chair."""
    s = Scene(w=2000, h=400, seed=35)
    ink = "#3a3040"
    s.body += '<g transform="translate(0,0)">'
    # Cell 0: two palms.
    for x, k in ((150, 1.4), (260, 1.1)):
        s.body += f'<path d="M{x},400 Q{x + 30 * k},{400 - 140 * k} {x + 10 * k},{400 - 230 * k}" fill="none" stroke="{ink}" stroke-width="{20 * k}" stroke-linecap="round"/>'
        s.body += f'<path d="M{x},400 Q{x + 30 * k},{400 - 140 * k} {x + 10 * k},{400 - 230 * k}" fill="none" stroke="#b0804a" stroke-width="{13 * k}" stroke-linecap="round"/>'
        cx, cy = x + 10 * k, 400 - 230 * k
        for a in (-170, -130, -80, -40, 0, 20):
            r = math.radians(a)
            ex, ey = cx + math.cos(r) * 100 * k, cy + math.sin(r) * 50 * k + 40 * k
            s.body += f'<path d="M{fmt(cx)},{fmt(cy)} Q{fmt((cx + ex) / 2)},{fmt(cy - 40 * k)} {fmt(ex)},{fmt(ey)} Q{fmt((cx + ex) / 2)},{fmt(cy - 10 * k)} {fmt(cx)},{fmt(cy)} Z" fill="#3fbf6a" stroke="{ink}" stroke-width="3"/>'
    # Cell 1: beach hut.
    s.body += (f'<g transform="translate(400,0)"><rect x="90" y="190" width="220" height="180" fill="#ff9fc6" stroke="{ink}" stroke-width="4"/>'
               + "".join(f'<rect x="{90 + i * 44}" y="190" width="22" height="180" fill="#ffffff" opacity="0.6"/>' for i in range(5))
               + f'<path d="M70,196 L200,110 L330,196 Z" fill="#66ebff" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
               f'<rect x="170" y="270" width="60" height="100" rx="6" fill="#8a5a3a" stroke="{ink}" stroke-width="4"/>'
               f'<rect x="60" y="366" width="280" height="20" fill="#c98d58" stroke="{ink}" stroke-width="4"/>'
               f'<rect x="90" y="386" width="10" height="14" fill="#8a5a3a"/><rect x="300" y="386" width="10" height="14" fill="#8a5a3a"/></g>')
    # Cell 2: lifeguard tower.
    s.body += (f'<g transform="translate(800,0)"><path d="M130,400 L170,220 M270,400 L230,220 M140,340 L260,300 M140,300 L260,340" stroke="{ink}" stroke-width="12" stroke-linecap="round"/>'
               f'<path d="M130,400 L170,220 M270,400 L230,220" stroke="#f4e2c0" stroke-width="6" stroke-linecap="round"/>'
               f'<rect x="140" y="150" width="120" height="80" rx="8" fill="#ffd23f" stroke="{ink}" stroke-width="4"/>'
               f'<rect x="160" y="165" width="80" height="34" rx="4" fill="#8fe6ff" stroke="{ink}" stroke-width="3"/>'
               f'<path d="M124,152 L200,100 L276,152 Z" fill="#ed4d9e" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
               f'<rect x="196" y="60" width="5" height="46" fill="{ink}"/><path d="M201,62 l34,10 l-34,10 z" fill="#ff5c5c" stroke="{ink}" stroke-width="2"/></g>')
    # Cell 3: rocks with a starfish.
    s.body += (f'<g transform="translate(1200,0)"><path d="M60,400 Q70,280 170,270 Q240,230 300,300 Q350,320 350,400 Z" fill="#a8a0b8" stroke="{ink}" stroke-width="4"/>'
               f'<path d="M110,330 Q150,300 200,310" fill="none" stroke="#d0c8dc" stroke-width="8" stroke-linecap="round"/>'
               f'<path d="M240,400 Q250,340 300,345 Q340,350 345,400 Z" fill="#8f88a0" stroke="{ink}" stroke-width="4"/>'
               + '<polygon points="' + " ".join(f"{fmt(190 + math.cos(math.radians(-90 + i * 36)) * (22 if i % 2 == 0 else 9))},{fmt(290 + math.sin(math.radians(-90 + i * 36)) * (22 if i % 2 == 0 else 9))}" for i in range(10)) + f'" fill="#ff8a5c" stroke="{ink}" stroke-width="3"/></g>')
    # Cell 4: umbrella and deck chair.
    s.body += (f'<g transform="translate(1600,0)"><rect x="196" y="170" width="8" height="230" fill="{ink}"/>'
               f'<path d="M60,190 Q200,60 340,190 Z" fill="#ff5c8a" stroke="{ink}" stroke-width="4" stroke-linejoin="round"/>'
               f'<path d="M130,190 Q200,60 270,190 Z" fill="#ffffff" stroke="{ink}" stroke-width="3"/>'
               f'<path d="M220,400 L260,330 L330,330 L300,400 M250,348 L330,348" fill="none" stroke="{ink}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>'
               f'<path d="M262,334 L326,334 L300,392 L236,392 Z" fill="#66ebff" stroke="{ink}" stroke-width="3"/></g>')
    s.body += "</g>"
    return s


MIDS = {"assets/bg/mid.png": factory_mid, "assets/props113/mid_wohn.png": mid_wohn,
        "assets/props113/mid_night.png": mid_night, "assets/props113/mid_labor.png": mid_labor,
        "assets/props113/mid_strand.png": mid_strand}


def build(ctx):
    for name, fn in FAR.items():
        s = fn()
        ctx.svg(f"assets/bg/{name}.png", s.svg(), s.w, s.h)
    for path, fn in MIDS.items():
        s = fn()
        ctx.svg(path, s.svg(), s.w, s.h)
