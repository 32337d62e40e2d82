#!/usr/bin/env python3
"""Draws the small sprites of the start-up demo scene into content/Sprites/Demo/.

Plain Python (zlib + struct), no image library: run it again after changing a picture.
"""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "Sprites", "Demo")


def write_png(name, w, h, pixel):
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            r, g, b, a = (max(0, min(255, int(round(c)))) for c in pixel(x, y))
            rows += bytes((r, g, b, a))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name + ".png"), "wb") as f:
        f.write(png)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def crate(x, y):
    n = 64
    edge = min(x, y, n - 1 - x, n - 1 - y)
    wood = (176, 124, 70)
    dark = (112, 74, 40)
    if edge < 2:
        return (*dark, 255)
    if edge < 7:  # frame
        return (*mix(wood, (200, 150, 92), 0.5), 255)
    # Planks with seams and a diagonal brace.
    c = wood
    if (y - 7) % 10 == 0:
        c = dark
    if abs((x - 7) - (y - 7)) < 4:
        c = mix(wood, (210, 160, 100), 0.6)
    grain = 8 * math.sin(x * 0.9 + y * 0.15)
    return (c[0] + grain, c[1] + grain * 0.7, c[2] + grain * 0.4, 255)


def ball(x, y):
    n = 64
    dx, dy = (x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1
    d = math.hypot(dx, dy)
    if d > 1:
        return (0, 0, 0, 0)
    alpha = 255 * min(1.0, (1 - d) * 24)
    light = max(0.0, 1 - math.hypot(dx + 0.35, dy + 0.35))
    base = mix((200, 40, 50), (255, 170, 160), light ** 2)
    return (*base, alpha)


def ground(x, y):
    # 64x64 tile: grass on the top rows, earth with pebbles below.
    if y < 10:
        t = y / 10
        g = mix((110, 190, 80), (70, 140, 55), t)
        if (x * 7 + y * 3) % 11 == 0:
            g = mix(g, (150, 220, 110), 0.6)
        return (*g, 255)
    e = mix((122, 86, 58), (92, 64, 44), (y - 10) / 54)
    h = (x * 73856093 ^ y * 19349663) & 0xFF
    if h < 10:
        e = mix(e, (150, 130, 110), 0.7)
    return (*e, 255)


def sky(x, y):
    return (*mix((150, 200, 240), (40, 90, 160), y / 127), 255)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png("Crate", 64, 64, crate)
    write_png("Ball", 64, 64, ball)
    write_png("Ground", 64, 64, ground)
    write_png("Sky", 4, 128, sky)
    for name, ppu in (("Crate", 64), ("Ball", 64), ("Ground", 64), ("Sky", 128)):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            f.write('{"pixelsPerUnit": %d, "pivot": [0.5, 0.5]}\n' % ppu)
