#!/usr/bin/env python3
"""Renders the tutorial's clips with the game itself: runs each scenarios/tutorial/<lesson>.txt
in a hidden window, where it takes FRAMES screenshots tutorial-<lesson>-00.png, -01.png, ...;
shrinks each to FRAME_W x FRAME_H and lays them out left to right, top to bottom, COLUMNS to a
row, in one sheet: content/Sprites/Tutorial/<Lesson>.png. The tutorial page plays the sheet's
frames in a loop (the frame size and count there must match these).

Run from the repository root after a build:
  SDL_VIDEODRIVER=offscreen python3 tools/tutorial/make_clips.py build/debug/app/sandbox
Plain Python (zlib + struct), no image library; a few minutes for all six.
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
FRAME_W, FRAME_H = 240, 135
FRAMES, COLUMNS = 16, 4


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
    """Box filter down to FRAME_W x FRAME_H, RGB."""
    out = []
    for y in range(FRAME_H):
        y0, y1 = y * h // FRAME_H, max(y * h // FRAME_H + 1, (y + 1) * h // FRAME_H)
        line = bytearray()
        for x in range(FRAME_W):
            x0, x1 = x * w // FRAME_W, max(x * w // FRAME_W + 1, (x + 1) * w // FRAME_W)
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


def sheet(frames):
    """The frames in a grid, COLUMNS to a row."""
    rows_of_frames = (len(frames) + COLUMNS - 1) // COLUMNS
    out = []
    for r in range(rows_of_frames):
        for y in range(FRAME_H):
            line = bytearray()
            for c in range(COLUMNS):
                i = r * COLUMNS + c
                line += frames[i][y] if i < len(frames) else bytes(FRAME_W * 3)
            out.append(line)
    return out


def write_png(path, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]) // 3, len(rows), 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    game = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build", "debug", "app", "sandbox")
    out_dir = os.path.join(ROOT, "content", "Sprites", "Tutorial")
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for lesson, name in LESSONS.items():
            script = os.path.join(ROOT, "scenarios", "tutorial", lesson + ".txt")
            subprocess.run([game, "--content-dir", os.path.join(ROOT, "content"), "--data-dir", os.path.join(work, "data"),
                            "--window", "--script", script], cwd=work, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            frames = [shrink(*read_png(os.path.join(work, "tutorial-%s-%02d.png" % (lesson, i)))) for i in range(FRAMES)]
            write_png(os.path.join(out_dir, name + ".png"), sheet(frames))
            print("wrote", name)


if __name__ == "__main__":
    main()
