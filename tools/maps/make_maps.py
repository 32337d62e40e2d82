#!/usr/bin/env python3
"""Writes the maps (content/Maps/<Name>.json) and their thumbnail recipes
(tools/sprites/Thumb<Name>.json) from one table, so a map and its picture agree.

Run from the repository root, then `spritegen Thumb<Name>...` (or --all), look, commit both.
World units: y up, the ground line at y = 0 where a person starts; a person is about 2.1 tall.
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..")
TILE = "Sprites/Maps/FloorTile"
WALL = "Sprites/Maps/WallTile"
SNOW_TILE = "Sprites/Maps/SnowTile"
SAND_TILE = "Sprites/Maps/SandTile"
ROCK_TILE = "Sprites/Maps/RockTile"
GRASS_TILE = "Sprites/Maps/GrassTile"
SKYLINE = "Sprites/Maps/Background"

# Colours 0..1.
CONCRETE = [1, 1, 1]
SAND = [0.93, 0.82, 0.6]
ROCK = [0.42, 0.36, 0.34]
SNOW = [0.96, 0.98, 1.0]
GRASS = [0.55, 0.78, 0.42]
BRICK = [0.78, 0.5, 0.4]


# What lies under the top row of each kind of tile (one plain block, not rows of tops).
DEEP = {"Sprites/Maps/GrassTile": [0.5, 0.38, 0.26], "Sprites/Maps/SandTile": [0.83, 0.7, 0.46],
        "Sprites/Maps/SnowTile": [0.86, 0.9, 0.95], "Sprites/Maps/RockTile": [0.27, 0.235, 0.22]}


def with_deep(p):
    if p.get("tile") in DEEP and "deep" not in p:
        p["deep"] = DEEP[p["tile"]]
    return p


def box(x0, y0, x1, y1, **kw):
    """A ground or scenery piece from its corners (before any angle)."""
    p = {"centre": [round((x0 + x1) / 2, 3), round((y0 + y1) / 2, 3)], "size": [round(x1 - x0, 3), round(y1 - y0, 3)]}
    p.update(kw)
    return with_deep(p)


def slope(x0, y0, x1, y1, depth, **kw):
    """A slab whose top edge runs from (x0, y0) to (x1, y1), depth units thick."""
    length = math.hypot(x1 - x0, y1 - y0)
    angle = math.degrees(math.atan2(y1 - y0, x1 - x0))
    nx, ny = math.sin(math.radians(angle)), -math.cos(math.radians(angle))  # into the ground
    cx, cy = (x0 + x1) / 2 + nx * depth / 2, (y0 + y1) / 2 + ny * depth / 2
    p = {"centre": [round(cx, 3), round(cy, 3)], "size": [round(length, 3), depth], "angle": round(angle, 3)}
    p.update(kw)
    return with_deep(p)


def room(half, height, floor_colour=CONCRETE, material="Concrete", tile=TILE, depth=8):
    return [
        box(-half - 2, -depth, half + 2, 0, name="Floor", material=material, tile=tile, colour=floor_colour),
        box(-half - 2, 0, -half, height, name="Left wall", material="Concrete", tile=WALL),
        box(half, 0, half + 2, height, name="Right wall", material="Concrete", tile=WALL),
    ]


def hills(colour, base, peaks, layer="Background"):
    """Distant hills: squares turned 45 degrees, their lower halves hidden below the ground."""
    out = []
    for i, (x, size) in enumerate(peaks):
        out.append({"name": "Hill", "centre": [x, base], "size": [size, size], "angle": 45, "colour": colour,
                    "order": -10 + i % 3, "layer": layer})
    return out


MAPS = {
    "Flat": {
        "Description": "A wide concrete floor between two walls, under a city skyline. The place to start.",
        "sky": [0.45, 0.66, 0.86], "backdrop": SKYLINE,
        "boundsCentre": [0, 28], "boundsExtents": [120, 34],
        "ground": room(120, 60),
    },
    "Humongous": {
        "Description": "Flat, but ten times the room: twelve hundred units of floor for the biggest builds.",
        "sky": [0.5, 0.7, 0.9], "backdrop": SKYLINE, "backdropColour": [0.85, 0.9, 1.0],
        "boundsCentre": [0, 100], "boundsExtents": [600, 110],
        "ground": room(600, 200),
    },
    "Lava": {
        "Description": "Black rock around a pit of molten lava under a burning sky. Mind the edge.",
        "sky": [0.33, 0.12, 0.09],
        "boundsCentre": [0, 22], "boundsExtents": [90, 36],
        "ground": [
            box(-92, -16, 22, 0, name="Left bank", material="Stone", tile=ROCK_TILE, colour=[1, 1, 1]),
            box(50, -16, 92, 0, name="Right bank", material="Stone", tile=ROCK_TILE, colour=[1, 1, 1]),
            box(22, -16, 50, -12, name="Pit floor", material="Stone", tile=ROCK_TILE, colour=[0.8, 0.8, 0.8]),
            box(-92, 0, -90, 50, name="Left wall", material="Stone", tile=WALL, colour=ROCK),
            box(90, 0, 92, 50, name="Right wall", material="Stone", tile=WALL, colour=ROCK),
        ],
        "scenery": hills([0.22, 0.1, 0.09], -6, [(-60, 40), (-20, 28), (35, 46), (75, 30)])
                   + [{"name": "Glow", "centre": [36, 30], "size": [120, 70], "colour": [1, 0.35, 0.1, 0.12], "order": -20}],
        "volumes": [{"kind": "Lava", "centre": [36, -6.5], "size": [28, 11]}],
        "MapConfig": {"OverrideAmbientSounds": True, "Ambience": {"Chance": 0.6, "Clips": ["Audio/Ambience/lava_1", "Audio/Ambience/lava_2"]}},
        "WindStrength": 1,
    },
    "Sea": {
        "Description": "A sandy beach that slopes into the open sea. Things float, and people should swim.",
        "sky": [0.55, 0.78, 0.95],
        "boundsCentre": [30, 14], "boundsExtents": [130, 36],
        "ground": [
            box(-100, -24, -10, 0, name="Beach", material="Stone", tile=SAND_TILE, colour=[1, 1, 1]),
            slope(-10, 0, 20, -20, 4, name="Shore", material="Stone", tile=SAND_TILE, colour=[1, 1, 1]),
            box(17, -24, 160, -20, name="Seabed", material="Stone", tile=SAND_TILE, colour=[0.85, 0.85, 0.85]),
            box(-102, 0, -100, 40, name="Left wall", material="Concrete", tile=WALL),
        ],
        "scenery": hills([0.62, 0.75, 0.82], -2, [(90, 24), (130, 34)]),
        "volumes": [{"kind": "Water", "centre": [75, -10.5], "size": [170, 19]}],
        "MapConfig": {"OverrideAmbientSounds": True, "Ambience": {"Chance": 0.5, "Clips": ["Audio/Ambience/waves_1", "Audio/Ambience/waves_2"]}},
        "WindStrength": 4,
    },
    "Slanted": {
        "Description": "The whole floor leans ten degrees: round things roll, and nothing stays put for long.",
        "sky": [0.6, 0.72, 0.88], "backdrop": SKYLINE, "backdropColour": [0.9, 0.92, 1.0],
        "boundsCentre": [0, 26], "boundsExtents": [110, 44],
        "ground": [
            slope(-100, 17.63, 100, -17.63, 8, name="Floor", material="Concrete", tile=TILE),
            box(-102, 17, -100, 70, name="Left wall", material="Concrete", tile=WALL),
            box(100, -18, 102, 40, name="Right wall", material="Concrete", tile=WALL),
        ],
    },
    "Small": {
        "Description": "A small brick room with a ceiling: close quarters for careful experiments.",
        "sky": [0.24, 0.22, 0.21],
        "boundsCentre": [0, 10], "boundsExtents": [22, 14],
        "ground": room(20, 22, floor_colour=[0.85, 0.8, 0.74]) + [
            box(-22, 20, 22, 22, name="Ceiling", material="Concrete", tile=WALL, colour=BRICK),
        ],
        "scenery": [{"name": "Wallpaper", "centre": [0, 10], "size": [40, 20], "colour": [0.52, 0.4, 0.34], "order": -5},
                    {"name": "Skirting", "centre": [0, 0.4], "size": [40, 0.8], "colour": [0.36, 0.26, 0.2], "order": -4},
                    {"name": "Window", "centre": [-8, 11], "size": [6, 5], "colour": [0.62, 0.78, 0.95], "order": -4},
                    {"name": "Window", "centre": [8, 11], "size": [6, 5], "colour": [0.62, 0.78, 0.95], "order": -4}],
    },
    "Snow": {
        "Description": "A snowfield under a pale winter sky, with the wind in the hills.",
        "sky": [0.78, 0.84, 0.9],
        "boundsCentre": [0, 26], "boundsExtents": [120, 34],
        "ground": room(120, 60, floor_colour=[1, 1, 1], material="Stone", tile=SNOW_TILE),
        "scenery": hills([0.88, 0.92, 0.97], -4, [(-90, 50), (-40, 36), (10, 58), (60, 40), (105, 52)])
                   + hills([0.7, 0.76, 0.84], -8, [(-65, 70), (35, 80)]),
        "MapConfig": {"OverrideAmbientSounds": True, "Ambience": {"Chance": 0.4, "Clips": ["Audio/Ambience/wind_1", "Audio/Ambience/wind_2"]}},
        "WindStrength": 6,
    },
    "Tiny": {
        "Description": "A tiny island of concrete in the sky. Whatever falls off is gone.",
        "sky": [0.5, 0.72, 0.92],
        "boundsCentre": [0, 4], "boundsExtents": [40, 30],
        "ground": [box(-7, -3, 7, 0, name="Floor", material="Concrete", tile=TILE)],
        "scenery": [{"name": "Cloud", "centre": [-22, -14], "size": [20, 4], "colour": [1, 1, 1, 0.6], "order": -8},
                    {"name": "Cloud", "centre": [18, -20], "size": [26, 5], "colour": [1, 1, 1, 0.5], "order": -8},
                    {"name": "Cloud", "centre": [24, 16], "size": [16, 3], "colour": [1, 1, 1, 0.5], "order": -8}],
    },
    "Tower": {
        "Description": "A tall tower of open floors above a concrete yard. A long way down.",
        "sky": [0.52, 0.7, 0.9], "backdrop": SKYLINE,
        "boundsCentre": [0, 50], "boundsExtents": [80, 60],
        "ground": room(80, 40) + [
            box(-12, 0, -10, 96, name="Tower left", material="Concrete", tile=WALL),
            box(10, 0, 12, 96, name="Tower right", material="Concrete", tile=WALL),
        ] + [box(-10, y - 1, 10 if i % 2 == 0 else 5, y, name="Storey", material="Concrete", tile=TILE, colour=[0.9, 0.9, 0.95])
             if i % 2 == 0 else
             box(-5, y - 1, 10, y, name="Storey", material="Concrete", tile=TILE, colour=[0.9, 0.9, 0.95])
             for i, y in enumerate(range(12, 97, 12))],
        "MapConfig": {"OverrideAmbientSounds": True, "Ambience": {"Chance": 0.3, "Clips": ["Audio/Ambience/wind_1", "Audio/Ambience/wind_2"]}},
        "WindStrength": 5,
    },
    "Valley": {
        "Description": "Green slopes running down to a flat valley floor; things slide to the middle.",
        "sky": [0.56, 0.76, 0.93],
        "boundsCentre": [0, 26], "boundsExtents": [110, 40],
        "ground": [
            box(-26, -12, 26, 0, name="Valley floor", material="Stone", tile=GRASS_TILE, colour=[1, 1, 1]),
            slope(-100, 29.1, -20, 0, 8, name="Left slope", material="Stone", tile=GRASS_TILE, colour=[1, 1, 1]),
            slope(20, 0, 100, 29.1, 8, name="Right slope", material="Stone", tile=GRASS_TILE, colour=[1, 1, 1]),
            box(-102, 28, -100, 70, name="Left wall", material="Concrete", tile=WALL),
            box(100, 28, 102, 70, name="Right wall", material="Concrete", tile=WALL),
        ],
        "scenery": hills([0.62, 0.74, 0.7], -14, [(-75, 56), (-15, 44), (50, 60), (95, 40)]),
        "MapConfig": {"OverrideAmbientSounds": True, "Ambience": {"Chance": 0.2, "Clips": ["Audio/Ambience/wind_1"]}},
    },
    "Void": {
        "Description": "Nothing at all: no ground, no gravity, only the dark. Things drift where you push them.",
        "sky": [0.04, 0.04, 0.07],
        "boundsCentre": [0, 0], "boundsExtents": [150, 100],
        "scenery": [{"name": "Star", "centre": [x, y], "size": [0.35, 0.35], "colour": [1, 1, 1, 0.8], "order": -10}
                    for x, y in [(-40, 20), (-22, 33), (-8, 12), (6, 28), (19, 6), (31, 24), (44, 15), (-33, -6),
                                 (-15, -18), (2, -9), (14, -26), (28, -14), (40, -4), (-46, 4), (-4, 40), (24, 38)]],
        "MapConfig": {"Gravity": [0, 0]},
        "WindStrength": 0,
    },
}


def corners(p):
    cx, cy = p["centre"]
    w, h = p["size"]
    a = math.radians(p.get("angle", 0))
    c, s = math.cos(a), math.sin(a)
    return [(cx + x * c - y * s, cy + x * s + y * c) for x, y in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]


def hexcolour(c, scale=1.0):
    return "#" + "".join("%02x" % max(0, min(255, round(v * scale * 255))) for v in c[:3])


def thumbnail(name, m):
    """A picture of the map's middle: what a player sees first, drawn from the same pieces."""
    W, H = 240, 150
    bc, be = m["boundsCentre"], m["boundsExtents"]
    # Frame the ground line near the bottom third; wide maps show their middle 110 units.
    half_w = min(be[0], 55)
    span_h = half_w * 2 * H / W
    if name == "Humongous":
        half_w, span_h = 200, 400 * H / W
    if name == "Tower":
        half_w, span_h = 64, 128 * H / W * 1.0
    if name == "Void":
        half_w, span_h = 50, 100 * H / W
    left = -half_w if name not in ("Sea",) else -35
    bottom = -span_h * 0.3 if name not in ("Tower", "Void") else (-8 if name == "Tower" else -span_h / 2)
    scale = W / (half_w * 2)

    def px(x, y):
        return [round((x - left) * scale, 2), round(H - (y - bottom) * scale, 2)]

    sky = m["sky"]
    layers = [{"shape": "rect", "x": 0, "y": 0, "w": W, "h": H, "fill": hexcolour(sky, 1.12),
               "gradient": {"to": hexcolour(sky, 0.88), "dir": "v"}}]
    if m.get("backdrop"):
        layers.append({"shape": "polygon", "fill": "hillNear", "alpha": 0.45,
                       "points": [px(left, 0)] + [px(left + i * 6, 5 + (i * 37 % 11)) for i in range(0, 40)] + [px(left + 240, 0)]})
    for p in m.get("scenery", []):
        col = p.get("colour", [1, 1, 1])
        layer = {"shape": "polygon", "points": [px(*q) for q in corners(p)], "fill": hexcolour(col), "outline": False}
        if len(col) > 3:
            layer["alpha"] = col[3]
        layers.append(layer)
    for v in m.get("volumes", []):
        col = [1.0, 0.42, 0.1] if v["kind"] == "Lava" else [0.16, 0.42, 0.72]
        layers.append({"shape": "polygon", "points": [px(*q) for q in corners(v)], "fill": hexcolour(col),
                       "alpha": 0.92 if v["kind"] == "Lava" else 0.7, "outline": False})
    tile_colours = {SNOW_TILE: [0.93, 0.96, 1.0], SAND_TILE: [0.9, 0.78, 0.55], ROCK_TILE: [0.33, 0.28, 0.26],
                    GRASS_TILE: [0.45, 0.7, 0.35]}
    for p in m.get("ground", []):
        col = p.get("colour", [0.8, 0.8, 0.82])
        if p.get("tile") in tile_colours:
            col = [a * b for a, b in zip(tile_colours[p["tile"]], col)]
        if p.get("tile") == WALL:
            col = [c * 0.8 for c in col] if "colour" in p else [0.62, 0.62, 0.66]
        else:
            col = [c * 0.82 for c in col]
        layers.append({"shape": "polygon", "points": [px(*q) for q in corners(p)], "fill": hexcolour(col),
                       "highlight": {"width": 2, "amount": 0.25}})
    return {"folder": "Maps/Thumbnails", "width": W, "height": H, "outlineWidth": 1.5, "layers": layers}


def main():
    os.makedirs(os.path.join(ROOT, "content", "Maps"), exist_ok=True)
    for name, m in MAPS.items():
        out = dict(m)
        out["Thumbnail"] = "Sprites/Maps/Thumbnails/Thumb" + name
        with open(os.path.join(ROOT, "content", "Maps", name + ".json"), "w") as f:
            json.dump(out, f, indent=1)
            f.write("\n")
        with open(os.path.join(ROOT, "tools", "sprites", "Thumb" + name + ".json"), "w") as f:
            json.dump(thumbnail(name, m), f)
            f.write("\n")


if __name__ == "__main__":
    main()
