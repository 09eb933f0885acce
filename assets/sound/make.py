#!/usr/bin/env python3
"""Synthesises the game's seven sound effects as 16-bit mono WAV files.

    python3 assets/sound/make.py            # remake all of them into assets/
    python3 assets/sound/make.py moo.wav    # remake only the ones named

Only the Python 3 standard library is used and no randomness comes from
outside the script: the same source always gives the same bytes.

Every effect starts and ends on silence (short fades), and each is scaled
to the same loudness over its sounding part, with its peaks kept below
-3 dBFS, so that none of them is much louder than another.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.dirname(HERE)

# The loudness every effect is scaled to: the RMS of its sounding part.
TARGET_RMS_DB = -17.0
PEAK_LIMIT_DB = -3.0


class Noise:
    """A fixed linear congruential generator: white noise in -1..1."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def __call__(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def samples(seconds):
    return int(round(seconds * RATE))


class Resonator:
    """A two-pole band-pass (constant 0 dB peak gain) at one frequency."""

    def __init__(self, frequency, bandwidth):
        self.y1 = self.y2 = self.x1 = self.x2 = 0.0
        self.set(frequency, bandwidth)

    def set(self, frequency, bandwidth):
        w = TAU * frequency / RATE
        q = max(frequency / bandwidth, 0.5)
        alpha = math.sin(w) / (2 * q)
        a0 = 1 + alpha
        self.b0, self.b2 = alpha / a0, -alpha / a0
        self.a1, self.a2 = -2 * math.cos(w) / a0, (1 - alpha) / a0

    def __call__(self, x):
        y = self.b0 * x + self.b2 * self.x2 - self.a1 * self.y1 - self.a2 * self.y2
        self.x2, self.x1 = self.x1, x
        self.y2, self.y1 = self.y1, y
        return y


class LowPass:
    """A one-pole low-pass."""

    def __init__(self, frequency):
        self.k = 1 - math.exp(-TAU * frequency / RATE)
        self.y = 0.0

    def __call__(self, x):
        self.y += self.k * (x - self.y)
        return self.y


def envelope(t, attack, length, release):
    """1 inside, raised-cosine ramps of attack and release seconds at the ends."""
    if t < attack:
        return 0.5 - 0.5 * math.cos(math.pi * t / attack)
    if t > length - release:
        return 0.5 + 0.5 * math.cos(math.pi * (t - (length - release)) / release)
    return 1.0


# -- the effects ------------------------------------------------------------

def plink():
    """A drop into water: a sine whose pitch rises quickly as the bubble
    closes, dying away in a fraction of a second, with a softer echo."""
    out = []
    length = 0.30
    phase = 0.0
    for i in range(samples(length)):
        t = i / RATE
        f = 700 + 1500 * (1 - math.exp(-t / 0.018))
        phase += TAU * f / RATE
        a = math.exp(-t / 0.045) * envelope(t, 0.002, length, 0.02)
        out.append(a * (math.sin(phase) + 0.15 * math.sin(2 * phase)))
    # The ring of the bucket: a quieter second drop 70 ms later.
    phase = 0.0
    start = samples(0.07)
    for i in range(start, len(out)):
        t = (i - start) / RATE
        f = 1100 + 1300 * (1 - math.exp(-t / 0.012))
        phase += TAU * f / RATE
        out[i] += 0.25 * math.exp(-t / 0.03) * math.sin(phase) * envelope(t, 0.002, length, 0.01)
    return out


def buzz():
    """A poisoned drop: two detuned low saws that beat against each other,
    sagging in pitch, through a dull low-pass."""
    out = []
    length = 0.42
    lp = LowPass(900)
    p1 = p2 = 0.0
    for i in range(samples(length)):
        t = i / RATE
        sag = 1 - 0.18 * t / length
        p1 = (p1 + 98 * sag / RATE) % 1.0
        p2 = (p2 + 104 * sag / RATE) % 1.0
        x = (2 * p1 - 1) + (2 * p2 - 1)
        out.append(lp(x) * envelope(t, 0.01, length, 0.12))
    return out


def splash():
    """The bucket poured out: a burst of band-passed noise that falls from
    a bright rush to a low patter, with a few drops landing in it."""
    out = []
    length = 0.75
    noise = Noise(0x5A17)
    band = Resonator(2500, 2200)
    low = LowPass(3000)
    for i in range(samples(length)):
        t = i / RATE
        band.set(2600 - 1800 * t / length, 1800)
        a = (1 - math.exp(-t / 0.015)) * math.exp(-t / 0.22) * envelope(t, 0.004, length, 0.08)
        out.append(low(band(noise())) * a * 2.2)
    # Drops landing: short rising blips at fixed moments.
    for start, base in ((0.05, 900), (0.16, 1300), (0.27, 800), (0.38, 1100)):
        phase = 0.0
        s = samples(start)
        for i in range(samples(0.06)):
            t = i / RATE
            phase += TAU * (base + 900 * (1 - math.exp(-t / 0.01))) / RATE
            out[s + i] += 0.25 * math.exp(-t / 0.015) * math.sin(phase) * envelope(t, 0.002, 0.06, 0.01)
    return out


def gulp():
    """A cow swallowing: a low pitch that drops and pops back, in a closed,
    hollow throat (a low resonance)."""
    out = []
    length = 0.17
    throat = Resonator(350, 180)
    phase = 0.0
    for i in range(samples(length)):
        t = i / RATE
        f = 150 - 70 * math.sin(math.pi * t / length)
        phase = (phase + f / RATE) % 1.0
        pulse = math.exp(-phase * 9) - 0.11      # a soft glottal pulse
        a = envelope(t, 0.015, length, 0.05)
        out.append(throat(pulse) * a + 0.35 * pulse * a)
    return out


def moo():
    """A cow's moo: a low, pulse-rich voice that starts as a nasal "mm",
    opens into a long "ooo" with its pitch rising and then falling, and
    closes again, through three formant resonators."""
    out = []
    length = 1.45
    noise = Noise(0xC0)
    f1, f2, f3 = Resonator(300, 90), Resonator(700, 120), Resonator(2300, 250)
    nasal = LowPass(350)
    phase = 0.0
    for i in range(samples(length)):
        t = i / RATE
        x = t / length
        # The pitch: up from 110 Hz to 150 Hz and down to 95 Hz, with a slow wobble.
        pitch = 110 + 40 * math.sin(math.pi * min(x / 0.55, 1.0) * 0.5) ** 2
        if x > 0.55:
            pitch = 150 - 55 * ((x - 0.55) / 0.45) ** 1.3
        pitch *= 1 + 0.012 * math.sin(TAU * 5.5 * t)
        phase = (phase + pitch / RATE) % 1.0
        source = math.exp(-phase * 6) - 0.16 + 0.03 * noise()
        # The mouth opens over the first fifth and closes in the last tenth.
        opening = min(x / 0.2, 1.0) * min((1 - x) / 0.12, 1.0)
        f1.set(250 + 200 * opening, 90)
        f2.set(600 + 250 * opening, 130)
        voiced = f1(source) * 1.0 + f2(source) * 0.55 * opening + f3(source) * 0.12 * opening
        hum = nasal(source) * (1 - opening)
        out.append((voiced + hum) * envelope(t, 0.12, length, 0.25))
    return out


def tones(notes, voice):
    """A phrase of (start, seconds, frequency) notes played by voice(phase)."""
    end = max(start + seconds for start, seconds, _ in notes) + 0.02
    out = [0.0] * samples(end)
    for start, seconds, frequency in notes:
        s = samples(start)
        for i in range(samples(seconds)):
            t = i / RATE
            a = envelope(t, 0.006, seconds, seconds * 0.5) * math.exp(-t / (seconds * 1.5))
            out[s + i] += a * voice(TAU * frequency * t)
    return out


def chime(phase):
    return math.sin(phase) + 0.3 * math.sin(2 * phase) + 0.12 * math.sin(3 * phase)


def level_up():
    """A level reached: a bright rising arpeggio, C E G and the high C."""
    c5 = 523.25
    steps = (0, 4, 7, 12)
    notes = [(0.09 * n, 0.22 if n < 3 else 0.4, c5 * 2 ** (s / 12)) for n, s in enumerate(steps)]
    return tones(notes, chime)


def game_over():
    """A cow dead: a slow falling phrase in a hollow, muted voice, its last
    note sliding down."""
    out = []
    length = 1.15
    lp = LowPass(1200)
    notes = ((0.0, 0.26, 392.0), (0.26, 0.26, 369.99), (0.52, 0.26, 349.23), (0.78, 0.37, 329.63))
    phase = 0.0
    for i in range(samples(length)):
        t = i / RATE
        for start, seconds, f in notes:
            if start <= t < start + seconds:
                local = t - start
                if start >= 0.78:
                    f *= 2 ** (-2.5 * (local / seconds) / 12)
                a = envelope(local, 0.015, seconds, 0.09)
                break
        else:
            f, a = 329.63 * 2 ** (-2.5 / 12), 0.0
        f *= 1 + 0.01 * math.sin(TAU * 6 * t)
        phase = (phase + f / RATE) % 1.0
        tri = 4 * abs(phase - 0.5) - 1
        square = 1.0 if phase < 0.5 else -1.0
        out.append(lp(0.7 * tri + 0.3 * square) * a)
    return out


EFFECTS = {
    "plink.wav": plink,
    "buzz.wav": buzz,
    "splash.wav": splash,
    "gulp.wav": gulp,
    "moo.wav": moo,
    "levelup.wav": level_up,
    "gameover.wav": game_over,
}


# -- loudness and output ----------------------------------------------------

def normalised(signal):
    """Scaled to TARGET_RMS_DB over the part louder than -40 dB of the peak,
    peaks limited, ends faded to silence over 5 ms."""
    peak = max(abs(x) for x in signal) or 1.0
    sounding = [x for x in signal if abs(x) > peak * 0.01]
    rms = math.sqrt(sum(x * x for x in sounding) / len(sounding))
    gain = 10 ** (TARGET_RMS_DB / 20) / rms
    gain = min(gain, 10 ** (PEAK_LIMIT_DB / 20) / peak)
    fade = samples(0.005)
    out = []
    for i, x in enumerate(signal):
        edge = min(i, len(signal) - 1 - i)
        f = 1.0 if edge >= fade else 0.5 - 0.5 * math.cos(math.pi * edge / fade)
        out.append(x * gain * f)
    return out


def write(name, signal):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(x * 32767))))) for x in signal)
    with wave.open(os.path.join(OUT, name), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main(names):
    for name in names or EFFECTS:
        if name not in EFFECTS:
            sys.exit(f"no effect called {name}; the effects are {', '.join(EFFECTS)}")
        write(name, normalised(EFFECTS[name]()))


if __name__ == "__main__":
    main(sys.argv[1:])
