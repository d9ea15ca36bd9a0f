"""The boot logo film assets/video/kro_intro.ogv: Pexo pops up, the title bounces in letter by letter,
sparkles burst with a chime, and the maker's mark fades in below. Frames are rendered from SVG and
encoded with Theora and Vorbis; bit-exact flags keep the stream serials fixed, so the bytes repeat.
"""
import math
import os
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor

import numpy as np

import lib
from gen import ui
from gen.synth import RATE, at, decay, midi, mix, normalize, fade_edges, sine, sweep, wav_bytes
from lib import INK, fmt

SOURCES = ["tools/content/gen/ui.py", "tools/content/gen/chars.py", "tools/content/gen/backgrounds.py",
           "tools/content/gen/synth.py"]

W, H, FPS = 640, 360, 30
LENGTH = 3.6
TITLE = "Pexo"
POP, LETTERS, BURST, MARK, OUT = 0.3, 0.85, 1.45, 2.0, 3.2


def ease_back(x, s=1.9):
    x = min(max(x, 0.0), 1.0)
    x -= 1
    return x * x * ((s + 1) * x + s) + 1


def smooth(x):
    x = min(max(x, 0.0), 1.0)
    return x * x * (3 - 2 * x)


def frame_svg(t):
    s = (f'<defs><radialGradient id="bg" cx="0.5" cy="0.45" r="0.75"><stop offset="0" stop-color="#5a2a8a"/>'
         f'<stop offset="0.6" stop-color="#2a1450"/><stop offset="1" stop-color="{lib.NIGHT}"/></radialGradient></defs>'
         f'<rect width="{W}" height="{H}" fill="url(#bg)"/>')
    rng = np.random.default_rng(5)
    # Twinkling stars: fixed places, each with its own phase.
    for i in range(40):
        x, y, ph = rng.uniform(0, W), rng.uniform(0, H), rng.uniform(0, 6.28)
        a = 0.25 + 0.35 * (0.5 + 0.5 * math.sin(3 * t + ph))
        s += f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(1 + (i % 3) * 0.6)}" fill="#ffffff" opacity="{fmt(a)}"/>'
    # A soft halo that grows with the burst.
    g = smooth((t - BURST) / 0.5)
    if g > 0:
        s += f'<circle cx="{W / 2}" cy="150" r="{fmt(90 + 60 * g)}" fill="{lib.PINK}" opacity="{fmt(0.18 * g)}"/>'
    # Pexo's head pops up with an overshoot and then bobs gently.
    k = ease_back((t - POP) / 0.45)
    if k > 0:
        bob = 4 * math.sin(2 * math.pi * 0.8 * max(0, t - POP - 0.45))
        s += f'<g transform="translate({W / 2},{fmt(150 + bob)}) scale({fmt(k)})">{ui.head("orig", "happy", 0, 0, 62)}</g>'
    # The title, one letter after another, each dropping in with a bounce.
    widths = [60, 54, 52, 56]
    x0 = W / 2 - sum(widths) / 2
    x = x0
    for i, ch in enumerate(TITLE):
        lt = (t - LETTERS - i * 0.11) / 0.35
        if lt > 0:
            kk = ease_back(lt, 2.4)
            y = 300 - (1 - kk) * 60
            op = smooth(lt * 2)
            cx = x + widths[i] / 2
            s += (f'<g opacity="{fmt(op)}" transform="translate({fmt(cx)},{fmt(y)}) scale({fmt(0.6 + 0.4 * kk)})">'
                  f'<text x="0" y="0" text-anchor="middle" font-family="{ui.TITLE_FONT}" font-size="96" fill="{INK}" stroke="{INK}" stroke-width="18" stroke-linejoin="round">{ch}</text>'
                  f'<text x="0" y="0" text-anchor="middle" font-family="{ui.TITLE_FONT}" font-size="96" fill="{lib.PINK}" stroke="#ffffff" stroke-width="5" stroke-linejoin="round" paint-order="stroke">{ch}</text></g>')
        x += widths[i]
    # Sparkles fly out from the head and fade.
    bt = t - BURST
    if 0 < bt < 1.4:
        for i in range(12):
            a = i * math.tau / 12 + 0.3
            d = 70 + 150 * (1 - (1 - min(bt / 0.9, 1)) ** 3)
            px, py = W / 2 + math.cos(a) * d * 1.4, 160 + math.sin(a) * d * 0.8
            size = 9 * (1 - bt / 1.4) + 2
            col = [lib.CYAN, "#ffd23f", "#ffffff", lib.LAVENDER][i % 4]
            s += f'<g transform="translate({fmt(px)},{fmt(py)}) rotate({fmt(bt * 180)})">' + _sparkle(size, col) + "</g>"
    # The maker's mark.
    m = smooth((t - MARK) / 0.5)
    if m > 0:
        s += (f'<g opacity="{fmt(m * 0.85)}"><text x="{W / 2}" y="342" text-anchor="middle" font-family="{ui.TITLE_FONT}" '
              f'font-size="20" letter-spacing="6" fill="{lib.LAVENDER}">KRO</text></g>')
    # Fade out to the night colour at the end.
    f = smooth((t - OUT) / (LENGTH - OUT))
    if f > 0:
        s += f'<rect width="{W}" height="{H}" fill="{lib.NIGHT}" opacity="{fmt(f)}"/>'
    return lib.svg_doc(W, H, s)


def _sparkle(r, col):
    d = (f"M0,{fmt(-r)} Q{fmt(r * 0.2)},{fmt(-r * 0.2)} {fmt(r)},0 Q{fmt(r * 0.2)},{fmt(r * 0.2)} 0,{fmt(r)} "
         f"Q{fmt(-r * 0.2)},{fmt(r * 0.2)} {fmt(-r)},0 Q{fmt(-r * 0.2)},{fmt(-r * 0.2)} 0,{fmt(-r)} Z")
    return f'<path d="{d}" fill="{col}"/>'


def chime():
    """A pop as the head appears, a bell per letter, and a bright chord at the burst."""
    n = int(LENGTH * RATE)
    pop = sine(sweep(300, 900, 0.12, "exp"), 0.12) * decay(0.12, 0.04) * 0.5
    parts = [at(pop, POP, LENGTH)]
    for i, note in enumerate([76, 79, 83, 88]):
        b = (sine(midi(note), 0.6) + 0.3 * sine(midi(note) * 2.76, 0.6) * decay(0.6, 0.1)) * decay(0.6, 0.25) * 0.35
        parts.append(at(b, LETTERS + i * 0.11, LENGTH))
    chord = sum(sine(midi(nn), 1.8) * decay(1.8, 0.7) for nn in (72, 76, 79, 84, 91)) * 0.22
    shimmer = sine(sweep(2000, 4200, 1.2, "exp"), 1.2) * decay(1.2, 0.4) * 0.08
    parts += [at(chord, BURST, LENGTH), at(shimmer, BURST, LENGTH)]
    x = mix(*parts)[:n]
    t = np.arange(n) / RATE
    x *= np.clip((LENGTH - t) / (LENGTH - OUT), 0, 1)  # fades with the picture
    return fade_edges(normalize(x, 0.8))


def build(ctx):
    lib.require_font(ui.TITLE_FONT)
    tmp = tempfile.mkdtemp()
    try:
        frames = int(round(LENGTH * FPS))

        def one(i):
            lib.render_svg(os.path.join(tmp, "f%03d.png" % i), frame_svg(i / FPS), W, H)
        with ThreadPoolExecutor(max_workers=8) as ex:
            list(ex.map(one, range(frames)))
        wav = os.path.join(tmp, "chime.wav")
        with open(wav, "wb") as f:
            f.write(wav_bytes(chime()))
        out = ctx.path("assets/video/kro_intro.ogv")
        subprocess.run(["ffmpeg", "-v", "error", "-y", "-framerate", str(FPS), "-i", os.path.join(tmp, "f%03d.png"),
                        "-i", wav, "-map", "0:v", "-map", "1:a", "-c:v", "libtheora", "-q:v", "7", "-pix_fmt", "yuv420p",
                        "-c:a", "libvorbis", "-q:a", "3", "-ar", "44100", "-ac", "2", "-shortest",
                        "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
                        "-map_metadata", "-1", out], check=True)
        ctx.record("assets/video/kro_intro.ogv")
    finally:
        shutil.rmtree(tmp)
