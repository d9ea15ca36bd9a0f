"""Area music (assets/music/<track>.ogg) and the default loop (assets/audio/music.wav).

A small sequencer: each track is a chord progression, a seeded melody in an A A B A form, a bass line,
a pad or arpeggio and a drum pattern. Notes are mixed into a buffer exactly one loop long, and what rings
past the end wraps to the start, so the loop has no seam.
"""
import math

import numpy as np

from gen.synth import (RATE, decay, env, lowpass, midi, noise, ogg_bytes, saw, sine, square, sweep, tri,
                       t_axis, wav_bytes)

SOURCES = ["tools/content/gen/synth.py"]

MAJOR = [0, 2, 4, 5, 7, 9, 11]
MINOR = [0, 2, 3, 5, 7, 8, 10]

# Melody rhythms per bar: (start beat, length in beats).
RHYTHMS = {
    "bouncy": [[(0, 1), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1)], [(0, 1.5), (1.5, 0.5), (2, 0.5), (2.5, 0.5), (3, 1)],
               [(0, 0.5), (0.5, 0.5), (1, 1), (2, 2)], [(0, 1), (1, 1), (2, 1.5), (3.5, 0.5)]],
    "flowing": [[(0, 2), (2, 1), (3, 1)], [(0, 1.5), (1.5, 0.5), (2, 2)], [(0, 1), (1, 1), (2, 2)], [(0, 3), (3, 1)]],
    "driving": [[(0, 0.5), (0.5, 0.5), (1, 0.5), (1.5, 0.5), (2, 1), (3, 1)], [(0, 1), (1, 0.5), (1.5, 1.5), (3, 1)],
                [(0, 0.75), (0.75, 0.75), (1.5, 0.5), (2, 2)], [(0, 0.5), (0.5, 1), (1.5, 0.5), (2, 0.5), (2.5, 1.5)]],
    "sparse": [[(0, 3), (3, 1)], [(0, 2), (2, 2)], [(0, 1), (1, 3)], [(0.5, 1.5), (2, 2)]],
}

# Track: tempo, key (MIDI root), scale, progression (scale degrees, 7 for a seventh chord added by flag),
# instruments, drums (16 steps: kick, snare, hat), melody register, seed.
TRACKS = {
    "explore": dict(bpm=112, root=65, scale=MAJOR, prog=[0, 4, 5, 3, 0, 4, 3, 4], bprog=[5, 3, 0, 4, 5, 3, 1, 4],
                    lead="pulse", rhythm="bouncy", chords="stab", bass="bounce",
                    drums=("x.......x.x.....", "....x.......x...", "x.x.x.x.x.x.x.x."), seed=3),
    "city": dict(bpm=120, root=67, scale=MAJOR, prog=[0, 5, 1, 4, 0, 5, 3, 4], bprog=[3, 4, 2, 5, 3, 4, 1, 4],
                 lead="bell", rhythm="bouncy", chords="pluck", bass="walk", swing=0.12,
                 drums=("x.....x...x.....", "....x.......x..x", "..x...x...x...x."), seed=5),
    "park": dict(bpm=92, root=62, scale=MAJOR, prog=[0, 3, 0, 4, 5, 3, 1, 4], bprog=[3, 4, 2, 5, 3, 4, 0, 4],
                 lead="flute", rhythm="flowing", chords="pad", bass="roots",
                 drums=("x.......x.......", "........", "....x.......x..."), seed=8),
    "boss": dict(bpm=144, root=62, scale=MINOR, prog=[0, 0, 5, 6, 0, 0, 3, 4], bprog=[5, 6, 3, 4, 5, 6, 3, 4],
                 lead="saw", rhythm="driving", chords="power", bass="eighths", harmonic=True,
                 drums=("x.x...x.x.x...x.", "....x.......x...", "xxxxxxxxxxxxxxxx"), seed=13),
    "wohn": dict(bpm=100, root=70, scale=MAJOR, prog=[0, 5, 1, 4, 0, 5, 1, 4], bprog=[3, 2, 1, 4, 3, 2, 5, 4],
                 lead="keys", rhythm="flowing", chords="keys", bass="roots", sevenths=True, swing=0.1,
                 drums=("x.........x.....", "....x.......x...", "x...x...x...x..."), seed=21),
    "night": dict(bpm=96, root=57, scale=MINOR, prog=[0, 5, 2, 6, 0, 5, 2, 6], bprog=[3, 4, 5, 6, 3, 4, 2, 6],
                  lead="pulse_soft", rhythm="sparse", chords="arp", bass="eighths_soft",
                  drums=("x.......x.......", "....x.......x...", "..x...x...x...x."), seed=34),
    "strand": dict(bpm=108, root=64, scale=MAJOR, prog=[0, 3, 0, 4, 0, 3, 4, 0], bprog=[5, 3, 1, 4, 5, 3, 1, 4],
                   lead="marimba", rhythm="bouncy", chords="marimba", bass="bounce", swing=0.08,
                   drums=("x......x..x.....", "....x.......x...", "x.xx.xx.x.xx.xx."), seed=55),
    "labor": dict(bpm=88, root=64, scale=MINOR, prog=[0, 3, 5, 4, 0, 3, 5, 4], bprog=[5, 6, 3, 4, 5, 6, 1, 4],
                  lead="glass", rhythm="sparse", chords="arp_glass", bass="pulse_low", harmonic=True,
                  drums=("x.........x.....", "............x...", "..x...x...x...x."), seed=89),
    "menu": dict(bpm=96, root=60, scale=MAJOR, prog=[0, 3, 5, 4, 0, 3, 1, 4], bprog=[5, 3, 0, 4, 5, 3, 1, 4],
                 lead="bell", rhythm="flowing", chords="pad", bass="roots",
                 drums=("x.......x.......", "....x.......x...", "x.x.x.x.x.x.x.x."), seed=144),
}

# Files: the area tracks and the default loop.
OUTPUTS = [(f"assets/music/{n}.ogg", n) for n in ["explore", "city", "park", "boss", "wohn", "night", "strand", "labor"]]
OUTPUTS.append(("assets/audio/music.wav", "menu"))


# ---------------------------------------------------------------- instruments (freq, seconds) -> samples


def inst(name, f, d):
    if name == "pulse":
        return (0.5 * square(f, d, 0.25) + 0.3 * tri(f, d)) * env(d, 0.01, 0.15, 0.55, 0.05)
    if name == "pulse_soft":
        x = lowpass(square(f * (1 + 0.003 * np.sin(2 * np.pi * 5 * t_axis(d))), d, 0.3), 1800)
        return 0.8 * x * env(d, 0.03, 0.3, 0.6, 0.12)
    if name == "bell":
        return (sine(f, d) + 0.35 * sine(f * 2.76, d) * decay(d, 0.15) + 0.2 * sine(f * 2, d)) * decay(d, 0.45)
    if name == "flute":
        vib = 1 + 0.005 * np.sin(2 * np.pi * 5.5 * t_axis(d)) * np.clip(t_axis(d) / 0.3, 0, 1)
        breath = lowpass(noise(d, int(f)), 3000) * 0.04
        return (sine(f * vib, d) + 0.15 * sine(2 * f * vib, d) + breath) * env(d, 0.06, 0.2, 0.8, 0.1)
    if name == "saw":
        x = lowpass(0.5 * (saw(f, d) + saw(f * 1.006, d)), 2600)
        return x * env(d, 0.005, 0.1, 0.7, 0.05)
    if name == "keys":
        return (sine(f, d) + 0.4 * sine(2 * f, d) * decay(d, 0.2) + 0.12 * sine(3 * f, d) * decay(d, 0.08)) * decay(d, 0.6)
    if name == "marimba":
        return (sine(f, d) + 0.25 * sine(4 * f, d) * decay(d, 0.03)) * decay(d, 0.22)
    if name == "glass":
        return (sine(f, d) + 0.3 * sine(f * 3.01, d) * decay(d, 0.3)) * env(d, 0.02, 0.6, 0.3, 0.2)
    if name == "pluck":
        return lowpass(square(f, d, 0.4), sweep(4000, 600, d, "exp")) * decay(d, 0.18) * 0.7
    if name == "pad":
        x = saw(f, d) + saw(f * 1.004, d) + 0.6 * saw(f * 0.998 / 2, d)
        return lowpass(x, 900) * env(d, 0.3, 0, 1, 0.4) * 0.5
    if name == "bass":
        return (tri(f, d) + 0.5 * sine(f, d)) * env(d, 0.005, 0.2, 0.7, 0.04)
    if name == "bass_saw":
        return lowpass(saw(f, d), 700) * env(d, 0.004, 0.12, 0.6, 0.03) * 1.2
    if name == "bass_soft":
        return lowpass(square(f, d, 0.5), 500) * env(d, 0.01, 0.2, 0.5, 0.05)
    raise KeyError(name)


def kick(d=0.3):
    return sine(sweep(150, 45, d, "exp"), d) * decay(d, 0.09)


def snare(seed, d=0.18):
    return lowpass(noise(d, seed), 5000) * decay(d, 0.05) * 0.7 + sine(190, d) * decay(d, 0.04) * 0.4


def hat(seed, d=0.05):
    n = noise(d, seed)
    return (n - lowpass(n, 6000)) * decay(d, 0.012) * 0.9


# ---------------------------------------------------------------- composition


class Loop:
    def __init__(self, seconds):
        self.n = int(round(seconds * RATE))
        self.buf = np.zeros(self.n)

    def add(self, t, x, gain=1.0):
        """Adds x at t seconds; what runs past the end continues at the start."""
        k = int(round(t * RATE)) % self.n
        pos = 0
        while pos < len(x):
            take = min(len(x) - pos, self.n - k)
            self.buf[k:k + take] += gain * x[pos:pos + take]
            pos += take
            k = 0


def degree_note(cfg, deg, octave=0):
    sc = cfg["scale"]
    o, i = divmod(deg, 7)
    n = cfg["root"] + sc[i] + 12 * (o + octave)
    if cfg.get("harmonic") and i == 6 and deg % 7 == 6:
        n += 1  # the raised leading tone
    return n


def chord_degrees(cfg, d):
    out = [d, d + 2, d + 4]
    if cfg.get("sevenths"):
        out.append(d + 6)
    return out


def chord_notes(cfg, d, octave=0):
    ns = [degree_note(cfg, x, octave) for x in chord_degrees(cfg, d)]
    if cfg.get("harmonic") and d % 7 == 4:
        ns[1] = cfg["root"] + 11 + 12 * octave  # major dominant in minor
    return ns


def melody_section(cfg, prog, rng):
    """One 8-bar phrase as (bar, beat, beats, MIDI note); bars 5-8 answer bars 1-4."""
    pats = RHYTHMS[cfg["rhythm"]]
    notes = []
    cur = 7 + int(rng.integers(0, 5))
    motif = []
    for bar in range(4):
        pat = pats[int(rng.integers(0, len(pats)))]
        for j, (b, ln) in enumerate(pat):
            chord = chord_degrees(cfg, prog[bar] % 7)
            if b in (0, 2):
                # Strong beats take the nearest chord tone.
                cands = [c + 7 * k for c in chord for k in (0, 1, 2)]
                cur = min(cands, key=lambda c: abs(c - cur) + rng.random() * 1.5)
            else:
                cur += int(rng.choice([-2, -1, -1, 1, 1, 2]))
            cur = max(5, min(16, cur))
            motif.append((bar, b, ln, cur))
    for bar, b, ln, deg in motif:
        notes.append((bar, b, ln, deg))
    # The answer: the same rhythm, shifted pitches on the last bar ending on the tonic.
    for bar, b, ln, deg in motif:
        if bar < 3:
            notes.append((bar + 4, b, ln, deg + (0 if bar < 2 else int(rng.choice([-1, 1])))))
    last = [(7, 0, 2, 7 + 7 * int(rng.integers(0, 2))), (7, 2, 2, 7 + 7 * int(rng.integers(0, 2)))]
    notes += last
    return [(bar, b, ln, degree_note(cfg, deg)) for bar, b, ln, deg in notes]


def compose(cfg):
    beat = 60.0 / cfg["bpm"]
    bar_len = 4 * beat
    sections = max(3, math.ceil(60.0 / (bar_len * 8) - 1e-9))
    bars = sections * 8
    loop = Loop(bars * bar_len)
    rng = np.random.default_rng(cfg["seed"])
    a = melody_section(cfg, cfg["prog"], rng)
    b = melody_section(cfg, cfg["bprog"], rng)
    form = (["A", "A", "B", "A"] * sections)[:sections]
    swing = cfg.get("swing", 0.0)

    def when(bar, beat_pos):
        frac = beat_pos % 1.0
        if swing and abs(frac - 0.5) < 1e-6:
            beat_pos += swing
        return (bar + beat_pos / 4) * bar_len if False else bar * bar_len + beat_pos * beat

    lead_gain = 0.42
    for si, sec in enumerate(form):
        prog = cfg["prog"] if sec == "A" else cfg["bprog"]
        mel = a if sec == "A" else b
        base_bar = si * 8
        # The first time through the lead rests for two bars so the loop breathes.
        for bar, bt, ln, n in mel:
            if si == 0 and bar < 2:
                continue
            if si == 1 and sec == "A" and bar % 4 == 3 and bt >= 2:
                n += 12 if n < 76 else 0
            loop.add(when(base_bar + bar, bt), inst(cfg["lead"], midi(n), ln * beat * 0.95), lead_gain)
        for bar in range(8):
            d = prog[bar] % 7
            b0 = base_bar + bar
            ch = chord_notes(cfg, d, -1)
            _chords(cfg, loop, ch, b0, beat, when)
            _bass(cfg, loop, chord_notes(cfg, d, -2)[0], ch, b0, beat, when)
            _drums(cfg, loop, b0, beat, when, si, bar)
    x = loop.buf
    # Level by loudness, then round off the rare peaks where hits coincide.
    rms = float(np.sqrt(np.mean(x * x))) or 1.0
    x = np.tanh(x * (0.2 / rms)) * 0.95
    return x, bars * bar_len


def _chords(cfg, loop, ch, b0, beat, when):
    style = cfg["chords"]
    if style == "pad":
        for n in ch:
            loop.add(when(b0, 0), inst("pad", midi(n), 4 * beat), 0.16)
    elif style == "stab":
        for pos in (0.5, 1.5, 2.5, 3.5):
            for n in ch:
                loop.add(when(b0, pos), inst("pluck", midi(n + 12), 0.4 * beat), 0.12)
    elif style == "pluck":
        for pos in (0, 1, 1.5, 2.5, 3):
            for n in ch:
                loop.add(when(b0, pos), inst("pluck", midi(n + 12), 0.5 * beat), 0.11)
    elif style == "power":
        for pos in (0, 1.5, 3):
            for n in (ch[0], ch[0] + 7):
                loop.add(when(b0, pos), inst("saw", midi(n), 1.2 * beat), 0.14)
    elif style == "keys":
        for pos, ln in ((0, 1.5), (1.5, 1), (2.5, 1.5)):
            for n in ch:
                loop.add(when(b0, pos), inst("keys", midi(n + 12), ln * beat), 0.14)
    elif style in ("arp", "arp_glass"):
        seq = ch + [ch[1] + 12, ch[0] + 12, ch[2], ch[1], ch[0] + 12]
        name = "pulse_soft" if style == "arp" else "glass"
        for i in range(8):
            loop.add(when(b0, i * 0.5), inst(name, midi(seq[i % len(seq)] + 12), 0.45 * beat), 0.13)
        for n in ch:
            loop.add(when(b0, 0), inst("pad", midi(n), 4 * beat), 0.1)
    elif style == "marimba":
        for pos in (0, 0.5, 1.5, 2, 3, 3.5):
            n = ch[int(pos * 2) % len(ch)] + 12
            loop.add(when(b0, pos), inst("marimba", midi(n), 0.6 * beat), 0.2)


def _bass(cfg, loop, root, ch, b0, beat, when):
    style = cfg["bass"]
    if style == "roots":
        loop.add(when(b0, 0), inst("bass", midi(root), 2 * beat), 0.4)
        loop.add(when(b0, 2), inst("bass", midi(root + 7), 2 * beat), 0.35)
    elif style == "bounce":
        for pos, n in ((0, root), (1, root + 12), (1.5, root + 7), (2, root), (3, root + 12), (3.5, root + 7)):
            loop.add(when(b0, pos), inst("bass", midi(n), 0.45 * beat), 0.38)
    elif style == "walk":
        steps = [root, root + 4 if (ch[1] - ch[0]) % 12 == 4 else root + 3, root + 7, root + 9]
        for i, n in enumerate(steps):
            loop.add(when(b0, i), inst("bass", midi(n), 0.9 * beat), 0.4)
    elif style == "eighths":
        for i in range(8):
            loop.add(when(b0, i * 0.5), inst("bass_saw", midi(root + (12 if i % 4 == 3 else 0)), 0.45 * beat), 0.34)
    elif style == "eighths_soft":
        for i in range(8):
            loop.add(when(b0, i * 0.5), inst("bass_soft", midi(root), 0.45 * beat), 0.34)
    elif style == "pulse_low":
        for i in range(4):
            loop.add(when(b0, i), inst("bass_soft", midi(root), 0.8 * beat), 0.36)


def _drums(cfg, loop, b0, beat, when, section, bar):
    k, s, h = cfg["drums"]
    if section == 0 and bar < 2:
        return  # an intro without drums
    for step in range(16):
        pos = step / 4
        if step < len(k) and k[step] == "x":
            loop.add(when(b0, pos), kick(), 0.55)
        if step < len(s) and s[step] == "x":
            loop.add(when(b0, pos), snare(b0 * 16 + step), 0.3)
        if step < len(h) and h[step] == "x":
            loop.add(when(b0, pos), hat(b0 * 16 + step + 7), 0.16 if step % 4 else 0.22)


def build(ctx):
    for i, (path, name) in enumerate(OUTPUTS):
        x, seconds = compose(TRACKS[name])
        if path.endswith(".ogg"):
            ctx.write(path, ogg_bytes(x, quality=1, serial=100 + i, title=name))
        else:
            ctx.write(path, wav_bytes(x))
