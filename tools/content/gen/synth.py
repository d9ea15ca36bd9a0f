"""A small synthesiser: oscillators, envelopes, filters and WAV/Ogg writing, all on numpy arrays.

Everything is seeded, so the same source always gives the same samples.
"""
import io
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 22050


def t_axis(dur):
    return np.arange(int(round(dur * RATE))) / RATE


def phase(freq, dur):
    """Running phase (in cycles) of a frequency that may be a number or a per-sample array."""
    n = int(round(dur * RATE))
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return np.cumsum(f) / RATE


def sine(freq, dur):
    return np.sin(2 * np.pi * phase(freq, dur))


def tri(freq, dur):
    p = phase(freq, dur) % 1.0
    return 4 * np.abs(p - 0.5) - 1


def square(freq, dur, duty=0.5):
    p = phase(freq, dur) % 1.0
    return np.where(p < duty, 1.0, -1.0)


def saw(freq, dur):
    p = phase(freq, dur) % 1.0
    return 2 * p - 1


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(round(dur * RATE)))


def sweep(f0, f1, dur, curve=1.0):
    """A frequency line from f0 to f1 (exponential when curve is 'exp')."""
    x = np.linspace(0, 1, int(round(dur * RATE)))
    if curve == "exp":
        return f0 * (f1 / f0) ** x
    return f0 + (f1 - f0) * x ** curve


def env(dur, a=0.005, d=0.0, s=1.0, r=0.02, hold=None):
    """Attack, decay to sustain, release at the end; the edges are always faded, so nothing clicks."""
    n = int(round(dur * RATE))
    t = np.arange(n) / RATE
    e = np.ones(n) * s
    if d > 0:
        e = s + (1 - s) * np.exp(-np.maximum(t - a, 0) / d)
    a = max(a, 0.002)
    e = np.where(t < a, t / a, e)
    r = max(r, 0.003)
    tail = dur - r
    e = np.where(t > tail, e * np.clip((dur - t) / r, 0, 1), e)
    return e


def decay(dur, k, a=0.003):
    """Exponential decay with time constant k seconds, faded in and out."""
    t = t_axis(dur)
    return np.exp(-t / k) * np.clip(t / a, 0, 1) * np.clip((dur - t) / 0.01, 0, 1)


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may vary per sample."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=np.float64), x.shape)
    a = 1 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    s = 0.0
    for i in range(len(x)):
        s += a[i] * (x[i] - s)
        y[i] = s
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def bandpass(x, f, q=4.0):
    """State-variable band-pass with a centre frequency that may vary per sample."""
    fc = np.broadcast_to(np.asarray(f, dtype=np.float64), x.shape)
    g = 2 * np.sin(np.pi * np.minimum(fc, RATE / 6) / RATE)
    damp = 1.0 / q
    low = band = 0.0
    y = np.empty_like(x)
    for i in range(len(x)):
        high = x[i] - low - damp * band
        band += g[i] * high
        low += g[i] * band
        y[i] = band
    return y


def mix(*parts):
    n = max(len(p) for p in parts)
    out = np.zeros(n)
    for p in parts:
        out[:len(p)] += p
    return out


def at(x, start, total=None):
    """x delayed by start seconds (the array grows to fit, or to total seconds)."""
    k = int(round(start * RATE))
    n = max(k + len(x), int(round((total or 0) * RATE)))
    out = np.zeros(n)
    out[k:k + len(x)] = x
    return out


def normalize(x, peak=0.89):
    m = np.max(np.abs(x)) or 1.0
    return x * (peak / m)


def fade_edges(x, ms=4):
    n = min(len(x) // 2, int(RATE * ms / 1000))
    if n > 0:
        ramp = np.linspace(0, 1, n)
        x = x.copy()
        x[:n] *= ramp
        x[-n:] *= ramp[::-1]
    return x


def wav_bytes(x, rate=RATE):
    pcm = (np.clip(x, -1, 1) * 32767).round().astype("<i2")
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
    return buf.getvalue()


def ogg_bytes(x, quality=2, serial=1, title=""):
    """Ogg Vorbis through oggenc, with a fixed stream serial so the bytes repeat."""
    with tempfile.TemporaryDirectory() as d:
        src = os.path.join(d, "in.wav")
        dst = os.path.join(d, "out.ogg")
        with open(src, "wb") as f:
            f.write(wav_bytes(x))
        cmd = ["oggenc", "-Q", "-q", str(quality), "-s", str(serial), "-o", dst]
        if title:
            cmd += ["-t", title]
        subprocess.run(cmd + [src], check=True)
        with open(dst, "rb") as f:
            return f.read()


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)
