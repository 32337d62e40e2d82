#!/usr/bin/env python3
"""Renders the tutorial's pictures with the game itself: runs each scenarios/tutorial/<lesson>.txt
in a hidden window, then shrinks its screenshot into content/Sprites/Tutorial/<Lesson>.png.

Run from the repository root after a build:
  SDL_VIDEODRIVER=offscreen python3 tools/tutorial/make_stills.py build/debug/app/sandbox
Plain Python (zlib + struct), no image library.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
LESSONS = {"drag": "Drag", "catalog": "Catalog", "contextmenu": "ContextMenu", "wiring": "Wiring",
           "save": "Save", "undo": "Undo"}
OUT_W, OUT_H = 480, 270


def read_png(path):
    data = open(path, "rb").read()
    i, idat, w, h, ct = 8, b"", 0, 0, 6
    while i < len(data):
        n = struct.unpack(">I", data[i:i + 4])[0]
        kind, body = data[i + 4:i + 8], data[i + 8:i + 8 + n]
        i += 12 + n
        if kind == b"IHDR":
            w, h, _, ct = struct.unpack(">IIBB", body[:10])
        elif kind == b"IDAT":
            idat += body
    bpp = 4 if ct == 6 else 3
    raw, stride, rows, prev, o = zlib.decompress(idat), w * bpp, [], bytearray(w * bpp), 0
    for _ in range(h):
        f = raw[o]
        line = bytearray(raw[o + 1:o + 1 + stride])
        o += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b = prev[x]
            c = prev[x - bpp] if x >= bpp else 0
            if f == 1:
                line[x] = (line[x] + a) & 255
            elif f == 2:
                line[x] = (line[x] + b) & 255
            elif f == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return w, h, bpp, rows


def shrink(w, h, bpp, rows):
    """Box filter down to OUT_W x OUT_H, RGB."""
    out = []
    for y in range(OUT_H):
        y0, y1 = y * h // OUT_H, max(y * h // OUT_H + 1, (y + 1) * h // OUT_H)
        line = bytearray()
        for x in range(OUT_W):
            x0, x1 = x * w // OUT_W, max(x * w // OUT_W + 1, (x + 1) * w // OUT_W)
            acc, n = [0, 0, 0], 0
            for yy in range(y0, y1):
                r = rows[yy]
                for xx in range(x0, x1):
                    for k in range(3):
                        acc[k] += r[xx * bpp + k]
                    n += 1
            line += bytes(v // n for v in acc)
        out.append(line)
    return out


def write_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", OUT_W, OUT_H, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "debug", "app", "sandbox")
    out_dir = os.path.join(ROOT, "content", "Sprites", "Tutorial")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for lesson, name in LESSONS.items():
            script = os.path.join(ROOT, "scenarios", "tutorial", lesson + ".txt")
            subprocess.run([game, "--content-dir", os.path.join(ROOT, "content"), "--data-dir", os.path.join(work, "data"),
                            "--window", "--script", script], cwd=work, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            write_png(os.path.join(out_dir, name + ".png"), shrink(*read_png(os.path.join(work, "tutorial-%s.png" % lesson))))
            print("wrote", name)


if __name__ == "__main__":
    main()
