#!/usr/bin/env python3
"""Writes the person templates (content/Prefabs/People), their catalog entries and the limb
sprite recipes (tools/sprites/Human*, Android*) from one table, so that colliders, joints,
poses and pictures agree. Run from the repository root, then `spritegen --all`."""
import json
import os

PPU = 128  # limb sprites are drawn at twice the props' density: people are looked at closely

# name, parent, centre (x, y), size (w, h), mass, joint anchor y (world, at x = 0), limits, kind
LIMBS = [
    ("UpperBody", None, (0.0, 0.53), (0.28, 0.30), 1.2, None, None, "UpperBody"),
    ("Head", "UpperBody", (0.02, 0.83), (0.24, 0.30), 0.45, 0.69, (-40, 30), "Head"),
    ("MiddleBody", "UpperBody", (0.0, 0.285), (0.26, 0.19), 0.9, 0.38, (-15, 30), "MiddleBody"),
    ("LowerBody", "MiddleBody", (0.0, 0.09), (0.27, 0.20), 0.9, 0.19, (-15, 30), "LowerBody"),
]
for side in ("", "Front"):
    LIMBS += [
        ("UpperLeg" + side, "LowerBody", (0.0, -0.19), (0.13, 0.42), 0.6, 0.0, (-30, 110), "UpperLeg"),
        ("LowerLeg" + side, "UpperLeg" + side, (0.0, -0.59), (0.11, 0.42), 0.45, -0.39, (-140, 0), "LowerLeg"),
        ("Foot" + side, "LowerLeg" + side, (0.05, -0.865), (0.22, 0.09), 0.15, -0.82, (-30, 40), "Foot"),
        ("UpperArm" + side, "UpperBody", (0.0, 0.47), (0.10, 0.30), 0.3, 0.61, (-60, 175), "UpperArm"),
        ("LowerArm" + side, "UpperArm" + side, (0.0, 0.18), (0.09, 0.29), 0.25, 0.32, (0, 150), "LowerArm"),
        ("Hand" + side, "LowerArm" + side, (0.0, 0.0), (0.09, 0.10), 0.1, 0.04, (-60, 60), "Hand"),
    ]

# Per kind: rough classification (0 head, 1 torso, 2 legs, 3 arms), health, bone strength,
# muscle, standing-upright strength, vitality, balancing, stumbling, lethal break, collider.
KINDS = {
    "Head":       dict(part=0, health=150, bone=7, strength=4, upright=0.25, vitality=1.0, jerk=False, stumble=False, lethal=True, shape="capsule"),
    "UpperBody":  dict(part=1, health=120, bone=9, strength=5, upright=0.5, vitality=0.6, jerk=False, stumble=False, lethal=False, shape="box"),
    "MiddleBody": dict(part=1, health=110, bone=8, strength=6, upright=0.5, vitality=0.5, jerk=False, stumble=False, lethal=False, shape="box"),
    "LowerBody":  dict(part=1, health=110, bone=8, strength=7, upright=0.5, vitality=0.4, jerk=True, stumble=False, lethal=False, shape="box"),
    "UpperLeg":   dict(part=2, health=90, bone=6, strength=8, upright=0.3, vitality=0.2, jerk=True, stumble=True, lethal=False, shape="capsule"),
    "LowerLeg":   dict(part=2, health=80, bone=5, strength=8, upright=0.3, vitality=0.15, jerk=True, stumble=True, lethal=False, shape="capsule"),
    "Foot":       dict(part=2, health=50, bone=3.5, strength=5, upright=0.0, vitality=0.1, jerk=False, stumble=False, lethal=False, shape="box"),
    "UpperArm":   dict(part=3, health=70, bone=4.5, strength=4, upright=0.0, vitality=0.2, jerk=False, stumble=True, lethal=False, shape="capsule"),
    "LowerArm":   dict(part=3, health=60, bone=4, strength=3, upright=0.0, vitality=0.15, jerk=False, stumble=True, lethal=False, shape="capsule"),
    "Hand":       dict(part=3, health=40, bone=3, strength=2, upright=0.0, vitality=0.1, jerk=False, stumble=False, lethal=False, shape="box"),
}

ANDROID_MASS = 1.5  # plating is heavier than flesh
ANDROID_UPRIGHT_DIVISOR = 6
# The masses in the limb table are a body's proportions; the scale sets how heavy it is. Impact
# damage grows with the square of the contact impulse, and a ragdoll's leading limb stops the
# momentum of everything jointed behind it, so at full weight a limp fall from standing cracked
# skulls and burst chests. At half weight a fall hurts, a drop from a roof breaks bones.
MASS_SCALE = 0.5
# The upright torque grows with the lean, so what steadies a standing body hurls a lying one
# into the air; this keeps standing firm and getting up a climb rather than a leap.
UPRIGHT_SCALE = 0.07

ORDER = {"UpperArm": 1, "LowerArm": 2, "Hand": 3, "UpperLeg": 4, "LowerLeg": 5, "Foot": 6,
         "LowerBody": 10, "MiddleBody": 11, "UpperBody": 12, "Head": 13}


def sorting_order(name, kind):
    return ORDER[kind] + (13 if name.endswith("Front") else 0)


def jointed():
    return [l for l in LIMBS if l[1] is not None]


def kind_of(name):
    return next(l[7] for l in LIMBS if l[0] == name)


# ---- Poses ---------------------------------------------------------------------------------
# Angles are degrees, relative to the parent limb, counter-clockwise positive; the person faces
# +x, so raising an arm forward, lifting a thigh forward and bending an elbow are positive, a
# knee bends negative and a forward torso bend is positive.

def hold(**angles):
    return {n: {"Angle": a} for n, a in angles.items()}


def swing(start, end, duration, offset=0.0, noise=0.0, rigid=0.0):
    e = {"Animated": True, "StartAngle": start, "EndAngle": end, "AnimationDuration": duration,
         "TimeOffset": offset}
    if noise:
        e["RandomInfluence"] = noise
    if rigid:
        e["PoseRigidityModifier"] = rigid
    return e


def pose(state, name, angles, **flags):
    p = {"Name": name, "State": state, "Rigidity": flags.pop("Rigidity", 5)}
    p.update(flags)
    p["Angles"] = [dict({"Name": n}, **v) for n, v in angles.items()]
    return p


def both(d, **kinds):
    """Same target for the back and front copy of each named kind."""
    for kind, v in kinds.items():
        d[kind] = dict(v)
        d[kind + "Front"] = dict(v)
    return d


def poses():
    standing = both(hold(Head=0, MiddleBody=0, LowerBody=0),
                    UpperLeg={"Angle": 0}, LowerLeg={"Angle": 0}, Foot={"Angle": 0},
                    UpperArm={"Angle": 4}, LowerArm={"Angle": 10}, Hand={"Angle": 0})
    protective = both(hold(Head=-25, MiddleBody=20, LowerBody=15),
                      UpperLeg={"Angle": 75}, LowerLeg={"Angle": -100}, Foot={"Angle": 20},
                      UpperArm={"Angle": 110}, LowerArm={"Angle": 130}, Hand={"Angle": 30})
    flailing = hold(Head=0, MiddleBody=0, LowerBody=0)
    flailing.update({
        "UpperArm": swing(-50, 170, 0.35, 0.0, 0.6), "UpperArmFront": swing(-50, 170, 0.3, 1.0, 0.6),
        "LowerArm": swing(0, 120, 0.25, 0.5, 0.5), "LowerArmFront": swing(0, 120, 0.28, 1.2, 0.5),
        "Hand": swing(-40, 40, 0.2, 0.0, 0.5), "HandFront": swing(-40, 40, 0.2, 1.0, 0.5),
        "UpperLeg": swing(-25, 80, 0.4, 0.0, 0.5), "UpperLegFront": swing(-25, 80, 0.45, 1.0, 0.5),
        "LowerLeg": swing(-110, 0, 0.3, 0.4, 0.5), "LowerLegFront": swing(-110, 0, 0.35, 1.3, 0.5),
        "Foot": {"Angle": 0}, "FootFront": {"Angle": 0}})
    # Stumbling runs on the limb's own clock (stumble time), forwards or backwards with the lean.
    stumbling = {
        "UpperLeg": swing(-30, 50, 1.0, 0.0), "UpperLegFront": swing(-30, 50, 1.0, 1.0),
        "LowerLeg": swing(-70, 0, 1.0, 0.5), "LowerLegFront": swing(-70, 0, 1.0, 1.5),
        "UpperArm": swing(-35, 60, 1.0, 1.0), "UpperArmFront": swing(-35, 60, 1.0, 0.0),
        "LowerArm": swing(10, 60, 1.0, 0.5), "LowerArmFront": swing(10, 60, 1.0, 1.5)}
    swimming = hold(Head=-20, MiddleBody=0, LowerBody=0)
    swimming.update({
        "UpperArm": swing(-40, 175, 0.8, 0.0), "UpperArmFront": swing(-40, 175, 0.8, 1.0),
        "LowerArm": swing(0, 60, 0.8, 0.5), "LowerArmFront": swing(0, 60, 0.8, 1.5),
        "UpperLeg": swing(-20, 25, 0.4, 0.0), "UpperLegFront": swing(-20, 25, 0.4, 1.0),
        "LowerLeg": swing(-40, 0, 0.4, 0.5), "LowerLegFront": swing(-40, 0, 0.4, 1.5),
        "Foot": {"Angle": 30}, "FootFront": {"Angle": 30}})
    writhing = {
        "Head": swing(-35, 25, 0.9, 0.0, 0.7), "MiddleBody": swing(-10, 30, 1.1, 0.3, 0.7),
        "LowerBody": swing(-10, 30, 1.0, 0.8, 0.7),
        "UpperLeg": swing(10, 100, 1.2, 0.0, 0.7), "UpperLegFront": swing(10, 100, 1.0, 1.0, 0.7),
        "LowerLeg": swing(-130, -20, 0.9, 0.4, 0.7), "LowerLegFront": swing(-130, -20, 1.1, 1.4, 0.7),
        "UpperArm": swing(40, 140, 1.0, 0.2, 0.7), "UpperArmFront": swing(30, 150, 1.2, 1.2, 0.7),
        "LowerArm": swing(60, 150, 0.8, 0.6, 0.7), "LowerArmFront": swing(60, 150, 0.9, 1.6, 0.7),
        "Hand": {"Angle": 20}, "HandFront": {"Angle": 20}}
    walking = hold(Head=0, MiddleBody=5, LowerBody=0)
    walking.update({
        "UpperLeg": swing(-25, 35, 0.55, 0.0), "UpperLegFront": swing(-25, 35, 0.55, 1.0),
        "LowerLeg": swing(-60, 0, 0.55, 0.6), "LowerLegFront": swing(-60, 0, 0.55, 1.6),
        "Foot": {"Angle": 0}, "FootFront": {"Angle": 0},
        "UpperArm": swing(-25, 30, 0.55, 1.0), "UpperArmFront": swing(-25, 30, 0.55, 0.0),
        "LowerArm": {"Angle": 20}, "LowerArmFront": {"Angle": 20}})
    sitting = both(hold(Head=0, MiddleBody=0, LowerBody=0),
                   UpperLeg={"Angle": 90}, LowerLeg={"Angle": -90}, Foot={"Angle": 0},
                   UpperArm={"Angle": 20}, LowerArm={"Angle": 60}, Hand={"Angle": 0})
    return [
        pose(0, "Rest", standing, ShouldStandUpright=True, ShouldStumble=True),
        pose(1, "Protective", protective, Rigidity=4),
        pose(2, "Flailing", flailing, Rigidity=3),
        pose(3, "Stumbling", stumbling, ShouldStandUpright=True, DragInfluence=0.5, UprightForceMultiplier=0.7,
             Rigidity=5),
        pose(4, "Swimming", swimming, Rigidity=3),
        pose(5, "WrithingInPain", writhing, Rigidity=3),
        pose(6, "Walking", walking, ShouldStandUpright=True, DragInfluence=0.6, Rigidity=6),
        pose(7, "Sitting", sitting, Rigidity=4),
    ]


# ---- Templates -----------------------------------------------------------------------------

def neighbours(name):
    out = []
    for n, parent, *_ in LIMBS:
        if n == name and parent:
            out.append(parent)
        if parent == name:
            out.append(n)
    return out


def limb_object(limb, android, look):
    name, parent, (cx, cy), (w, h), mass, jy, limits, kind = limb
    k = KINDS[kind]
    comps = [
        {"type": "SpriteRenderer", "sprite": f"Sprites/People/{look}{kind}",
         "sortingOrder": sorting_order(name, kind)},
        {"type": "Rigidbody2D", "mass": round(mass * MASS_SCALE * (ANDROID_MASS if android else 1), 3), "angularDrag": 0.05},
    ]
    if k["shape"] == "box":
        comps.append({"type": "BoxCollider2D", "size": [w, h]})
    else:
        comps.append({"type": "CapsuleCollider2D", "size": [w, h]})
    if parent:
        comps.append({"type": "HingeJoint2D", "connectedBody": parent, "anchor": [-cx, jy - cy],
                      "useLimits": True, "lowerAngle": limits[0], "upperAngle": limits[1], "useMotor": True})
    comps += [
        {"type": "PhysicalBehaviour", "Properties": "Materials/AndroidPlating" if android else "Materials/Flesh"},
        {"type": "CirculationBehaviour", "IsPump": kind == "UpperBody",
         "PushesTo": [n for n, p, *_ in LIMBS if p == name]},
        {"type": "SkinMaterialHandler"},
    ]
    if kind == "Hand":
        comps.append({"type": "GripBehaviour"})
    comps.append({
        "type": "LimbBehaviour", "RoughClassification": k["part"], "ConnectedLimbs": neighbours(name),
        "Vitality": k["vitality"], "HasBrain": kind == "Head", "RegenerationSpeed": 0 if android or kind == "Head" else 0.5,
        "BreakingThreshold": k["bone"], "BaseStrength": k["strength"],
        # Android limbs multiply the upright torque by 9 themselves; the template keeps it stable.
        "FakeUprightForce": round(k["upright"] * UPRIGHT_SCALE / (ANDROID_UPRIGHT_DIVISOR if android else 1), 4),
        "DoStumble": k["stumble"], "IsLethalToBreak": k["lethal"], "DoBalanceJerk": k["jerk"],
        "BloodDecalType": 0, "Health": k["health"], "IsAndroid": android,
        "LimbStatus": "Prefabs/People/LimbStatus"})
    return {"name": name, "tag": "Limb", "layer": "Ragdoll", "position": [cx, cy, 0], "components": comps}


def person(name, android):
    look = "Android" if android else "Human"
    clips = [f"Audio/Flesh/soft_{i}" for i in (1, 2)]
    return {
        "name": name,
        "components": [{
            "type": "PersonBehaviour",
            "Poses": poses(),
            "BoneBreakClips": [] if android else clips,
            "DismembermentClips": [] if android else clips,
            "BleedingParticlePrefab": "Prefabs/People/AndroidFluidSpray" if android else "Prefabs/People/BloodSpray",
            **({} if android else {"BloodExplosionPrefab": "Prefabs/People/BloodExplosion"}),
        }],
        "children": [limb_object(l, android, look) for l in LIMBS],
    }


# ---- Sprite recipes ------------------------------------------------------------------------

CLOTHES = {
    "Human": dict(skin="skin", shirt="teal", trousers="navy", shoe="rubber", hair="woodDark*0.6", eye="ink"),
    "Android": dict(skin="steelLight", shirt="steel", trousers="steelDark", shoe="iron", hair="steelDark", eye="teal"),
}


def sprite_size(kind):
    w, h = next(l[3] for l in LIMBS if l[7] == kind)
    return w + 0.04, h + 0.06  # a little overlap hides the seams at the joints


def canvas(kind):
    w, h = sprite_size(kind)
    return round(w * PPU), round(h * PPU)


def body_rect(W, H, fill, r=None, **extra):
    layer = {"shape": "rect", "x": 1, "y": 1, "w": W - 2, "h": H - 2,
             "r": r if r is not None else min(W, H) / 2 - 1, "fill": fill,
             "highlight": {"width": 3, "amount": 0.2}, "shade": {"width": 4, "amount": 0.25}}
    layer.update(extra)
    return layer


def look_layers(kind, c, W, H):
    if kind == "Head":
        return [
            {"shape": "ellipse", "cx": W / 2, "cy": H / 2 + 1, "rx": W / 2 - 2, "ry": H / 2 - 2, "fill": c["skin"],
             "highlight": {"width": 3, "amount": 0.2}, "shade": {"width": 4, "amount": 0.25}},
            {"shape": "polygon", "points": [[2, H * 0.45], [4, 6], [W * 0.45, 1.5], [W - 6, 5], [W - 4, H * 0.3],
                                            [W * 0.45, H * 0.25], [W * 0.3, H * 0.55]],
             "fill": c["hair"], "clip": True, "outline": False},
            {"shape": "ellipse", "cx": W * 0.74, "cy": H * 0.42, "r": 2.2, "fill": c["eye"], "outline": False},
            {"shape": "ellipse", "cx": W * 0.4, "cy": H * 0.52, "rx": 3, "ry": 4.5, "fill": c["skin"] + "*0.85"},
        ]
    if kind == "UpperBody":
        return [body_rect(W, H, c["shirt"], r=7),
                {"shape": "rect", "x": W * 0.3, "y": 0, "w": W * 0.45, "h": 5, "fill": c["skin"], "clip": True,
                 "outline": False}]
    if kind == "MiddleBody":
        return [body_rect(W, H, c["shirt"], r=5)]
    if kind == "LowerBody":
        return [body_rect(W, H, c["trousers"], r=8),
                {"shape": "rect", "x": 0, "y": 2, "w": W, "h": 5, "fill": c["shoe"], "clip": True, "outline": False}]
    if kind == "UpperArm":
        return [body_rect(W, H, c["shirt"])]
    if kind in ("LowerArm", "Hand"):
        return [body_rect(W, H, c["skin"])]
    if kind in ("UpperLeg", "LowerLeg"):
        return [body_rect(W, H, c["trousers"])]
    if kind == "Foot":
        return [body_rect(W, H, c["shoe"], r=5),
                {"shape": "rect", "x": 0, "y": H - 4, "w": W, "h": 4, "fill": c["shoe"] + "+0.3", "clip": True,
                 "outline": False}]
    raise KeyError(kind)


def flesh_layers(kind, W, H):
    if kind == "Head":
        return [{"shape": "ellipse", "cx": W / 2, "cy": H / 2 + 1, "rx": W / 2 - 2, "ry": H / 2 - 2, "fill": "red*0.8",
                 "noise": {"kind": "perlin", "scale": 6, "amount": 0.15, "seed": 3}}]
    return [body_rect(W, H, "red*0.8", noise={"kind": "perlin", "scale": 6, "amount": 0.15, "seed": 3})]


def bone_layers(kind, W, H):
    if kind == "Head":
        return [{"shape": "ellipse", "cx": W / 2, "cy": H / 2, "rx": W / 2 - 5, "ry": H / 2 - 5, "fill": "white"},
                {"shape": "ellipse", "cx": W * 0.7, "cy": H * 0.45, "r": 3.5, "fill": "ink", "outline": False}]
    if kind in ("UpperBody", "MiddleBody"):
        return [{"shape": "rect", "x": W / 2 - 3, "y": 2, "w": 6, "h": H - 4, "r": 3, "fill": "white"},
                {"shape": "rect", "x": 5, "y": 6, "w": W - 10, "h": 4, "r": 2, "fill": "white",
                 "repeat": {"count": 3, "dx": 0, "dy": 9}}]
    if kind in ("LowerBody", "Foot", "Hand"):
        return [{"shape": "rect", "x": 4, "y": 4, "w": W - 8, "h": H - 8, "r": 4, "fill": "white"}]
    return [{"shape": "rect", "x": W / 2 - 2.5, "y": 3, "w": 5, "h": H - 6, "r": 2.5, "fill": "white"},
            {"shape": "ellipse", "cx": W / 2, "cy": 5, "r": 4, "fill": "white"},
            {"shape": "ellipse", "cx": W / 2, "cy": H - 5, "r": 4, "fill": "white"}]


def recipe(layers, W, H):
    return {"folder": "People", "width": W, "height": H, "outlineWidth": 2.2, "pixelsPerUnit": PPU,
            "layers": layers}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def main():
    write("content/Prefabs/People/Human.json", person("Human", False))
    write("content/Prefabs/People/Android.json", person("Android", True))
    write("content/SpawnableAssets/Human.json", {
        "Name": "Human", "Description": "An ordinary person. Stands, flinches, bleeds and breaks.",
        "Category": "People", "Prefab": "Prefabs/People/Human",
        "ViewSprite": "Sprites/People/HumanHead", "DragSprite": "Sprites/People/HumanUpperBody"})
    write("content/SpawnableAssets/Android.json", {
        "Name": "Android", "Description": "A plated robot person. Shrugs off small bullets; water and current do not agree with it.",
        "Category": "People", "Prefab": "Prefabs/People/Android",
        "ViewSprite": "Sprites/People/AndroidHead", "DragSprite": "Sprites/People/AndroidUpperBody"})
    write("content/Prefabs/People/LimbStatus.json", {
        "name": "LimbStatus", "position": [0, 0, -1],
        "components": [
            {"type": "SpriteRenderer", "sprite": "Sprites/People/LimbStatusBack", "sortingOrder": 200},
            {"type": "LimbStatusBehaviour", "BarSprite": "Sprites/People/LimbStatusBack",
             "DeadSprite": "Sprites/People/LimbStatusDead", "Icon": "", "Bar": "Bar"}],
        "children": [{"name": "Bar", "position": [0, 0, -0.01], "components": [
            {"type": "SpriteRenderer", "color": [0.35, 0.85, 0.35, 1], "sortingOrder": 201}]}]})
    # The marker's pictures: the bar's dark backing (9/35 units wide) and the dead sign.
    write("tools/sprites/LimbStatusBack.json", {
        "folder": "People", "width": 38, "height": 10, "pixelsPerUnit": PPU, "outlineWidth": 1.2,
        "layers": [{"shape": "rect", "x": 1, "y": 1, "w": 36, "h": 8, "r": 3, "fill": "ink", "alpha": 0.8}]})
    write("tools/sprites/LimbStatusDead.json", {
        "folder": "People", "width": 20, "height": 20, "pixelsPerUnit": PPU, "outlineWidth": 1.5,
        "layers": [{"shape": "rect", "x": 8, "y": 1, "w": 4, "h": 18, "r": 1, "fill": "red", "rotate": 45},
                   {"shape": "rect", "x": 8, "y": 1, "w": 4, "h": 18, "r": 1, "fill": "red", "rotate": -45}]})
    for kind in KINDS:
        W, H = canvas(kind)
        for look, colours in CLOTHES.items():
            write(f"tools/sprites/{look}{kind}.json", recipe(look_layers(kind, colours, W, H), W, H))
        # Under the skin, for wounds and gore to show later.
        write(f"tools/sprites/Human{kind}Flesh.json", recipe(flesh_layers(kind, W, H), W, H))
        write(f"tools/sprites/Human{kind}Bone.json", recipe(bone_layers(kind, W, H), W, H))


if __name__ == "__main__":
    main()
