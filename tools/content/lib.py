"""Shared helpers of the content pipeline: output bookkeeping, SVG rendering, colours."""
import colorsys
import hashlib
import os
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HERE = os.path.join(ROOT, "tools", "content")

# The one outline colour of every drawing: dark, nearly grey, so that no clothing band picks it up.
INK = "#262a33"
STROKE = 4.0

# Theme colours of the UI, as hex.
PINK = "#ed4d9e"
LAVENDER = "#ccadff"
CYAN = "#66ebff"
NIGHT = "#12092a"


def rel(path):
    return os.path.relpath(path, ROOT).replace(os.sep, "/")


def source_hash(sources):
    h = hashlib.sha256()
    for s in sources:
        with open(os.path.join(ROOT, s), "rb") as f:
            h.update(f.read())
    return h.hexdigest()


class Ctx:
    """Collects the outputs of one generator; renders queued SVGs in parallel."""

    def __init__(self, sources):
        self.sources = sources
        self.outputs = []
        self.jobs = []

    def path(self, relpath):
        p = os.path.join(ROOT, relpath)
        os.makedirs(os.path.dirname(p), exist_ok=True)
        return p

    def record(self, relpath):
        self.outputs.append(relpath)

    def write(self, relpath, data):
        with open(self.path(relpath), "wb") as f:
            f.write(data)
        self.record(relpath)

    def svg(self, relpath, svg_text, w, h):
        """Queues an SVG drawing of w x h px to be rendered to relpath (PNG)."""
        self.jobs.append((relpath, svg_text, int(w), int(h)))
        self.record(relpath)

    def flush(self):
        jobs, self.jobs = self.jobs, []
        with ThreadPoolExecutor(max_workers=8) as ex:
            list(ex.map(lambda j: render_svg(*j), jobs))


def font_env():
    """Environment under which rsvg-convert also finds the game's own fonts (the title font)."""
    conf = os.path.join(ROOT, "build", "content", "fonts.conf")
    text = ('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
            '<include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
            f'<dir>{os.path.join(ROOT, "assets", "fonts")}</dir></fontconfig>')
    # Rewritten when the checkout moved, else rsvg would quietly fall back to another font.
    old = open(conf).read() if os.path.exists(conf) else ""
    if old != text:
        os.makedirs(os.path.dirname(conf), exist_ok=True)
        with open(conf, "w") as f:
            f.write(text)
    env = dict(os.environ)
    env["FONTCONFIG_FILE"] = conf
    return env


def require_font(family):
    """Stops the build when rsvg would not find the font (it would silently draw another one)."""
    out = subprocess.run(["fc-match", "-f", "%{family}", family], env=font_env(), capture_output=True, text=True).stdout
    if family not in out.split(","):
        raise SystemExit(f"font {family!r} not found (got {out!r}); build the fonts first: build.sh fonts")


def render_svg(relpath, svg_text, w, h):
    out = os.path.join(ROOT, relpath)
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg_text)
        tmp = f.name
    try:
        subprocess.run(["rsvg-convert", "-w", str(w), "-h", str(h), "-f", "png", "-o", out, tmp], check=True,
                       env=font_env())
    finally:
        os.unlink(tmp)


def svg_doc(w, h, body, vb=None):
    vb = vb or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">'
            f"{body}</svg>")


def hsv(h, s, v):
    r, g, b = colorsys.hsv_to_rgb(h % 1.0, max(0, min(1, s)), max(0, min(1, v)))
    return "#%02x%02x%02x" % (round(r * 255), round(g * 255), round(b * 255))


def shade(hexcol, f):
    """Darkens (f < 1) or lightens (f > 1) a colour keeping its hue."""
    r, g, b = (int(hexcol[i:i + 2], 16) / 255 for i in (1, 3, 5))
    h, s, v = colorsys.rgb_to_hsv(r, g, b)
    if f < 1:
        return hsv(h, s, v * f)
    return hsv(h, s / f, min(1, v * f))


def rgb01(hexcol):
    return tuple(int(hexcol[i:i + 2], 16) / 255 for i in (1, 3, 5))


def fmt(x):
    return ("%.2f" % x).rstrip("0").rstrip(".")
