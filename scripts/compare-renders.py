#!/usr/bin/env python3
"""Compares two renders of the same input: prints how many samples are
identical and the error-to-signal ratio in dB, and fails when it is above the
limit. Reads WAV files of 16/24/32-bit integer or 32-bit float samples.

    compare-renders.py REFERENCE.wav OTHER.wav [--limit-db -120]
"""
import math
import struct
import sys
import wave


def samples(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a WAV file")
    pos, fmt, audio = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif tag == b"data":
            audio = body
        pos += 8 + size + (size & 1)
    if fmt is None or audio is None:
        sys.exit(f"{path}: no format or no audio")
    kind, bits = fmt[0], fmt[5]
    if kind == 0xFFFE:
        kind = 3 if bits == 32 and b"\x03\x00\x00\x00\x00\x00\x10\x00" in data[:200] else 1
    if kind == 3 and bits == 32:
        return list(struct.unpack(f"<{len(audio) // 4}f", audio))
    width = bits // 8
    scale = float(1 << (bits - 1))
    return [int.from_bytes(audio[i:i + width], "little", signed=True) / scale for i in range(0, len(audio) - width + 1, width)]


def main():
    args = sys.argv[1:]
    limit = -120.0
    if "--limit-db" in args:
        i = args.index("--limit-db")
        limit = float(args[i + 1])
        del args[i:i + 2]
    if len(args) != 2:
        sys.exit(__doc__)
    a, b = samples(args[0]), samples(args[1])
    if len(a) != len(b):
        print(f"lengths differ: {len(a)} and {len(b)} samples")
        return 1
    signal = sum(x * x for x in a)
    error = sum((x - y) ** 2 for x, y in zip(a, b))
    identical = sum(1 for x, y in zip(a, b) if x == y)
    esr = 10 * math.log10(error / signal) if error > 0 and signal > 0 else -math.inf
    print(f"{identical} of {len(a)} samples identical, error to signal {esr:.1f} dB (limit {limit} dB)")
    return 0 if esr <= limit else 1


if __name__ == "__main__":
    sys.exit(main())
