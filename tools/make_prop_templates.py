#!/usr/bin/env python3
"""Writes one object template per catalog prop: sprite, body with the catalog's mass, a collider
of the catalog's size and the physical object with its material.

    tools/make_prop_templates.py [CATALOG_DIR] [OUT_DIR]

Defaults: content/Catalog/Props and content/Prefabs/Props. Re-run after changing the catalog.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Props that roll: a circle of the catalog's width.
ROUND = {"BowlingBall", "RubberBall", "Tyre"}


def template(entry):
    name = entry["name"]
    w, h = entry["size"]
    if name in ROUND:
        collider = {"type": "CircleCollider2D", "radius": round(min(w, h) / 2, 4)}
    else:
        collider = {"type": "BoxCollider2D", "size": [w, h]}
    return {
        "name": name,
        "layer": "Objects",
        "components": [
            {"type": "SpriteRenderer", "sprite": entry["sprite"]},
            {"type": "Rigidbody2D", "mass": entry["mass"]},
            collider,
            {"type": "PhysicalBehaviour", "Properties": "Materials/" + entry["material"]},
        ],
    }


def main():
    catalog = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "content/Catalog/Props"
    out = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "content/Prefabs/Props"
    out.mkdir(parents=True, exist_ok=True)
    for f in sorted(catalog.glob("*.json")):
        entry = json.loads(f.read_text())
        path = entry["template"]
        if not path.startswith("Prefabs/Props/"):
            continue
        target = out / (path[len("Prefabs/Props/"):] + ".json")
        target.write_text(json.dumps(template(entry), indent=2) + "\n")
        print(target.relative_to(ROOT) if target.is_relative_to(ROOT) else target)


if __name__ == "__main__":
    main()
