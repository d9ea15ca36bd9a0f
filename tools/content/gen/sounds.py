"""The 25 sound effects as assets/audio/<id>.wav, synthesised: short, faded at both ends."""
import numpy as np

from gen.synth import (RATE, at, bandpass, decay, env, fade_edges, highpass, lowpass, midi, mix, noise,
                       normalize, sine, square, sweep, tri, wav_bytes, t_axis)

SOURCES = ["tools/content/gen/synth.py"]

# The game's sound device runs at twice the synthesis rate; the effects are shipped at its rate so
# they load without a resampling pass.
MIXER_RATE = 2 * RATE


def upsample2(x, taps=31):
    """Twice the samples: zeros between them, then a windowed-sinc half-band low-pass."""
    y = np.zeros(2 * len(x))
    y[::2] = x
    n = np.arange(-taps, taps + 1)
    h = np.sinc(n / 2) * np.blackman(len(n))
    y = np.convolve(y, h, mode="same")
    # Peaks between the old samples show now; none may clip.
    return y * min(1.0, 0.99 / max(1e-9, np.abs(y).max()))


def jump():
    d = 0.2
    f = sweep(330, 760, d, 0.6)
    return (0.6 * square(f, d, 0.3) + 0.5 * sine(f, d)) * env(d, 0.004, 0.09, 0.4, 0.06)


def land():
    d = 0.13
    thump = sine(sweep(150, 60, d, "exp"), d) * decay(d, 0.04)
    dust = lowpass(noise(d, 11), 1800) * decay(d, 0.03)
    return thump + 0.8 * dust


def step():
    d = 0.06
    return bandpass(noise(d, 12), 1400, 2.0) * decay(d, 0.015) * 1.5


def switch():
    d = 0.34
    a = sine(sweep(520, 1040, d, "exp"), d) * env(d, 0.01, 0.12, 0.5, 0.12)
    sparkle = sum(at(sine(midi(n), 0.14) * decay(0.14, 0.05), 0.05 * i, d)
                  for i, n in enumerate([84, 88, 91, 96]))
    return 0.6 * a + 0.5 * sparkle[:len(a)]


def coin():
    first = square(midi(83), 0.07, 0.25) * env(0.07, 0.002, 0, 1, 0.005)
    second = square(midi(88), 0.26, 0.25) * decay(0.26, 0.09)
    return 0.55 * np.concatenate([first, second])


def hurt():
    d = 0.32
    f = sweep(620, 190, d, "exp") * (1 + 0.06 * np.sin(2 * np.pi * 28 * t_axis(d)))
    return 0.55 * square(f, d, 0.4) * env(d, 0.003, 0.12, 0.5, 0.08)


def robot():
    out = []
    for i, n in enumerate([62, 74, 67, 79, 60]):
        d = 0.075
        carrier = square(midi(n), d, 0.5) * sine(midi(n) * 1.51, d)
        out.append(carrier * env(d, 0.003, 0, 1, 0.01))
    return 0.6 * np.concatenate(out)


def menu():
    d = 0.07
    return (sine(sweep(1500, 900, d, "exp"), d) + 0.3 * sine(2600, d)) * decay(d, 0.018)


def steam():
    d = 0.75
    n = highpass(noise(d, 13), 2500)
    return 0.8 * n * env(d, 0.04, 0.3, 0.45, 0.25) * (1 + 0.2 * np.sin(2 * np.pi * 9 * t_axis(d)))


def cheer():
    notes = [72, 76, 79, 84]
    parts = [at(0.5 * tri(midi(n), 0.34) * decay(0.34, 0.14) + 0.18 * square(midi(n), 0.34, 0.25) * decay(0.34, 0.07),
                0.08 * i) for i, n in enumerate(notes)]
    tail = at(0.3 * (tri(midi(88), 0.5) + tri(midi(91), 0.5)) * decay(0.5, 0.2), 0.32)
    return mix(*parts, tail)


def clone():
    d = 0.8
    base = sum(at(sine(midi(n), 0.3) * decay(0.3, 0.12) * (0.8 + 0.2 * sine(6, 0.3)), 0.06 * i, d)
               for i, n in enumerate([67, 71, 74, 79, 83, 86, 91]))
    shimmer = sine(sweep(1800, 3400, d, "exp"), d) * env(d, 0.2, 0, 1, 0.4) * 0.12
    return base[:len(shimmer)] * 0.6 + shimmer


def stomp():
    d = 0.22
    boing = sine(sweep(420, 110, d, "exp"), d) * decay(d, 0.07)
    squish = lowpass(noise(0.08, 14), 2500) * decay(0.08, 0.025)
    return mix(0.9 * boing, 0.7 * squish)


def error():
    one = (square(185, 0.11, 0.5) + square(190, 0.11, 0.5)) * 0.25 * env(0.11, 0.003, 0, 1, 0.02)
    gap = np.zeros(int(0.05 * RATE))
    two = (square(150, 0.16, 0.5) + square(154, 0.16, 0.5)) * 0.25 * env(0.16, 0.003, 0, 1, 0.05)
    return lowpass(np.concatenate([one, gap, two]), 2400)


def splash():
    d = 0.55
    body = bandpass(noise(d, 15), sweep(2600, 500, d, "exp"), 1.5) * decay(d, 0.16)
    drops = sum(at(sine(sweep(f, f * 1.8, 0.05, "exp"), 0.05) * decay(0.05, 0.015), s, d)
                for f, s in [(900, 0.12), (1300, 0.2), (1100, 0.29), (1600, 0.36)])
    return body * 1.4 + 0.3 * drops[:len(body)]


def land_heavy():
    d = 0.38
    thud = sine(sweep(110, 38, d, "exp"), d) * decay(d, 0.12)
    rumble = lowpass(noise(d, 16), 600) * decay(d, 0.1)
    return thud + 1.4 * rumble


def hit():
    d = 0.16
    punch = sine(sweep(300, 90, d, "exp"), d) * decay(d, 0.05)
    crack = highpass(noise(d, 17), 1500) * decay(d, 0.02)
    return punch + 0.7 * crack


def dash():
    d = 0.3
    return bandpass(noise(d, 18), sweep(600, 3000, d, "exp"), 2.5) * env(d, 0.05, 0, 1, 0.15) * 2.2


def shield():
    d = 0.55
    chord = sum(sine(midi(n) * (1 + 0.004 * np.sin(2 * np.pi * 5 * t_axis(d) + k)), d)
                for k, n in enumerate([72, 79, 84, 88]))
    rise = sine(sweep(300, 1200, d, "exp"), d) * 0.5
    return (chord * 0.25 + rise * 0.3) * env(d, 0.06, 0.25, 0.5, 0.2)


def lift():
    d = 0.26
    f = sweep(140, 300, d, 0.7)
    return lowpass(0.5 * square(f, d, 0.35), 1600) * env(d, 0.02, 0.1, 0.6, 0.06) * 1.4


def throw():
    d = 0.26
    return bandpass(noise(d, 19), sweep(2600, 700, d, "exp"), 2.5) * env(d, 0.01, 0.1, 0.4, 0.1) * 2.2


def shrink():
    d = 0.45
    f = sweep(1300, 280, d, "exp") * (1 + 0.08 * np.sin(2 * np.pi * 22 * t_axis(d)))
    return (0.5 * tri(f, d) + 0.2 * square(f, d, 0.3)) * env(d, 0.005, 0.2, 0.5, 0.1)


def repair():
    d = 0.5
    clicks = []
    for i in range(5):
        c = bandpass(noise(0.04, 20 + i), 3200 + 300 * (i % 2), 6) * decay(0.04, 0.008) * 3
        ring = sine(2400 + 150 * i, 0.06) * decay(0.06, 0.02) * 0.3
        clicks.append(at(mix(c, ring), 0.09 * i, d))
    done = at(sine(midi(91), 0.12) * decay(0.12, 0.05) * 0.4, 0.4, d)
    return mix(*clicks, done)[:int(d * RATE)]


def boom():
    d = 0.95
    body = lowpass(noise(d, 21), sweep(3500, 150, d, "exp")) * decay(d, 0.28)
    sub = sine(sweep(90, 30, d, "exp"), d) * decay(d, 0.25)
    return body * 1.6 + sub


def boss_hit():
    d = 0.5
    parts = [(220, 1.0), (558, 0.6), (831, 0.45), (1292, 0.3), (1833, 0.2)]
    clang = sum(a * sine(f, d) * decay(d, 0.18 / (1 + i * 0.4)) for i, (f, a) in enumerate(parts))
    crack = highpass(noise(0.05, 22), 2000) * decay(0.05, 0.01)
    return mix(clang * 0.5, crack * 0.6)


def boss_down():
    d = 1.5
    power_down = 0.35 * square(sweep(420, 45, d, "exp"), d, 0.4) * env(d, 0.01, 0.6, 0.3, 0.3)
    power_down = lowpass(power_down, 1800)
    booms = mix(at(boom() * 0.7, 0.0), at(boom() * 0.5, 0.45), at(boom() * 0.6, 0.8))
    return mix(power_down, booms)[:int(d * RATE)]


SFX = ["jump", "land", "step", "switch", "coin", "hurt", "robot", "menu", "steam", "cheer", "clone", "stomp",
       "error", "splash", "land_heavy", "hit", "dash", "shield", "lift", "throw", "shrink", "repair", "boom",
       "boss_hit", "boss_down"]

# Peak levels: frequent small sounds sit lower than the big moments.
PEAK = {"step": 0.45, "menu": 0.6, "land": 0.7, "coin": 0.55, "boom": 0.9, "boss_down": 0.9, "boss_hit": 0.85,
        "jump": 0.62, "hurt": 0.55, "robot": 0.5, "lift": 0.55, "error": 0.55}


def render(name):
    x = globals()[name]()
    return fade_edges(normalize(x, PEAK.get(name, 0.78)))


def build(ctx):
    for name in SFX:
        ctx.write(f"assets/audio/{name}.wav", wav_bytes(upsample2(render(name)), MIXER_RATE))
