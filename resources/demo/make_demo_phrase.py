#!/usr/bin/env python3
"""Synthesises the demo guitar phrase: a clean, DI-like electric guitar riff.

Plucked strings are modelled with an extended Karplus-Strong loop (a delay
line with a damping lowpass and a fractional-delay allpass for tuning), picked
with a short noise burst shaped by the pick position, then passed through a
gentle pickup resonance. Mono, 48 kHz, 24-bit WAV, deterministic (fixed seed).

    python3 make_demo_phrase.py demo-phrase.wav
"""
import math
import random
import struct
import sys
import wave

RATE = 48000


def pluck(frequency, duration, velocity, rng, brightness=0.5, pick_position=0.18):
    period = RATE / frequency
    length = int(period)
    frac = period - length
    # First-order allpass tunes the fractional part of the loop delay.
    allpass = (1.0 - frac) / (1.0 + frac)
    excitation = [rng.uniform(-1.0, 1.0) for _ in range(length)]
    # A comb at the pick position shapes the excitation like a real pick does.
    offset = max(1, int(pick_position * length))
    line = [velocity * (excitation[i] - excitation[i - offset]) * 0.5 for i in range(length)]
    # Soften the very first attack a little.
    out = []
    index = 0
    previous = 0.0
    ap_state = 0.0
    damping = 0.996 - 0.002 * (frequency / 440.0)
    blend = 0.5 + 0.45 * brightness
    for _ in range(int(duration * RATE)):
        current = line[index]
        # Two-point lowpass in the loop: string losses rise with frequency.
        filtered = damping * (blend * current + (1.0 - blend) * previous)
        previous = current
        tuned = allpass * filtered + ap_state
        ap_state = filtered - allpass * tuned
        line[index] = tuned
        out.append(current)
        index = (index + 1) % length
    return out


def pickup(signal):
    """A single-coil-like resonance around 3.5 kHz and a DC-free output."""
    f0, q = 3500.0, 1.4
    w = 2 * math.pi * f0 / RATE
    alpha = math.sin(w) / (2 * q)
    b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * math.cos(w), 1 - alpha
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in signal:
        y = (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(x + 0.6 * y)
    return out


def note_frequency(name):
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12.0)


def phrase():
    """(start seconds, notes, duration, velocity): power-chord stabs, then a blues lick."""
    events = []
    t = 0.0
    for chord in (["E2", "B2", "E3"], ["G2", "D3", "G3"], ["A2", "E3", "A3"], ["E2", "B2", "E3"]):
        events.append((t, chord, 0.9, 0.8))
        t += 0.5
    t += 0.1
    lick = ["E4", "G4", "A4", "A#4", "B4", "D5", "B4", "A4", "G4", "E4"]
    for i, note in enumerate(lick):
        events.append((t, [note], 0.5 if i < len(lick) - 1 else 1.6, 0.6))
        t += 0.16 if i < len(lick) - 1 else 0.0
    events.append((t + 1.0, ["E2", "B2", "E3", "G#3", "B3", "E4"], 2.2, 0.7))
    return events, t + 3.4


def main():
    target = sys.argv[1] if len(sys.argv) > 1 else "demo-phrase.wav"
    rng = random.Random(20261213)
    events, total = phrase()
    mix = [0.0] * int(total * RATE)
    for start, notes, duration, velocity in events:
        for k, name in enumerate(notes):
            strum = int((start + 0.012 * k) * RATE)  # a small strum spread
            voice = pluck(note_frequency(name), duration, velocity * rng.uniform(0.85, 1.0), rng)
            release = int(0.03 * RATE)
            for i, v in enumerate(voice):
                if strum + i >= len(mix):
                    break
                fade = min(1.0, (len(voice) - i) / release)  # a muted release, no click
                mix[strum + i] += v * fade
    signal = pickup(mix)
    peak = max(abs(v) for v in signal)
    scale = 10 ** (-6.0 / 20.0) / peak  # -6 dBFS peak, like a healthy DI track
    with wave.open(target, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(3)
        out.setframerate(RATE)
        frames = bytearray()
        for v in signal:
            frames += struct.pack("<i", int(round(v * scale * 8388607)))[:3]
        out.writeframes(bytes(frames))
    print(f"wrote {target}: {len(signal) / RATE:.2f} s, 48 kHz mono")


if __name__ == "__main__":
    main()
