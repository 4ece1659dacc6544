"""The house's furniture, one file each: the bed, the cot, the chest (its lid a node of its own),
the wardrobe (its two doors nodes of their own), the chair, the stool, the table, the
nightstand, the sofa, the hall bench, the bookshelf with its books, the lamp (a "Bulb" node to
hang the light on), the rug and the picture frame. Sizes follow
the level's templates; every piece stands on its origin, its front towards -Y (the level's +Z)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402


def dark_wood():
    return mk.material("DarkWood", (0.22, 0.14, 0.085), roughness=0.6)


def pale_wood():
    return mk.material("PaleWood", (0.42, 0.3, 0.19), roughness=0.65)


def bed():
    mk.begin()
    wood = dark_wood()
    linen = mk.material("Linen", (0.62, 0.6, 0.55), roughness=0.95)
    blanket = mk.material("Blanket", (0.32, 0.1, 0.1), roughness=0.95)
    s = mk.Shape()
    for x in (-0.7, 0.7):
        for y, top in ((-1.0, 1.5), (1.0, 0.85)):
            s.box((0.08, 0.08, top), at=(x, y, top / 2), mat=wood)
            s.sphere(0.05, at=(x, y, top + 0.03), mat=wood, segments=8, rings=4)
    s.box((1.36, 0.05, 0.7), at=(0, -1.0, 0.95), mat=wood)
    s.box((1.36, 0.05, 0.35), at=(0, 1.0, 0.6), mat=wood)
    for x in (-0.7, 0.7):
        s.box((0.05, 1.92, 0.18), at=(x, 0, 0.36), mat=wood)
    s.box((1.4, 2.0, 0.2), at=(0, 0, 0.48), mat=linen)
    s.box((1.46, 1.3, 0.06), at=(0, 0.32, 0.6), mat=blanket)
    s.box((1.46, 0.06, 0.3), at=(0, 0.97, 0.46), mat=blanket)
    s.box((0.9, 0.34, 0.12), at=(0, -0.76, 0.64), mat=linen, taper=0.9)
    s.build("Bed")
    mk.export("bed")


def cot():
    mk.begin()
    wood = pale_wood()
    linen = mk.material("CotLinen", (0.6, 0.62, 0.66), roughness=0.95)
    s = mk.Shape()
    w, d, h = 0.7, 1.2, 0.95
    for x in (-w / 2, w / 2):
        for y in (-d / 2, d / 2):
            s.box((0.05, 0.05, h), at=(x, y, h / 2), mat=wood)
    for z in (0.35, h - 0.03):
        s.box((w, 0.04, 0.04), at=(0, -d / 2, z), mat=wood)
        s.box((w, 0.04, 0.04), at=(0, d / 2, z), mat=wood)
        s.box((0.04, d, 0.04), at=(-w / 2, 0, z), mat=wood)
        s.box((0.04, d, 0.04), at=(w / 2, 0, z), mat=wood)
    bar_h = h - 0.38
    for i in range(1, 7):
        x = -w / 2 + i * w / 7
        for y in (-d / 2, d / 2):
            s.box((0.022, 0.022, bar_h), at=(x, y, 0.35 + bar_h / 2), mat=wood)
    for i in range(1, 11):
        y = -d / 2 + i * d / 11
        for x in (-w / 2, w / 2):
            s.box((0.022, 0.022, bar_h), at=(x, y, 0.35 + bar_h / 2), mat=wood)
    s.box((w - 0.05, d - 0.05, 0.1), at=(0, 0, 0.4), mat=linen)
    s.box((0.3, 0.2, 0.07), at=(0, -d / 2 + 0.18, 0.48), mat=linen)
    s.build("Cot")
    mk.export("cot")


def chest():
    mk.begin()
    wood = dark_wood()
    iron = mk.material("ChestIron", (0.18, 0.17, 0.16), roughness=0.4, metallic=0.9)
    brass = mk.material("ChestBrass", (0.6, 0.45, 0.2), roughness=0.35, metallic=1.0)
    s = mk.Shape()
    s.box((1.0, 0.55, 0.45), at=(0, 0, 0.225), mat=wood)
    for x in (-0.35, 0.35):
        s.box((0.05, 0.57, 0.46), at=(x, 0, 0.23), mat=iron)
    s.box((0.08, 0.02, 0.1), at=(0, -0.28, 0.4), mat=brass)
    s.build("Box")
    lid = mk.Shape()
    # The lid's hinge line runs along its back edge; its node turns about it.
    for i in range(5):
        a0, a1 = math.pi * i / 5, math.pi * (i + 1) / 5
        y0, z0 = -0.275 * math.cos(a0), 0.1 * math.sin(a0)
        y1, z1 = -0.275 * math.cos(a1), 0.1 * math.sin(a1)
        lid.box((1.0, abs(y1 - y0) + 0.02, 0.04), at=(0, (y0 + y1) / 2, (z0 + z1) / 2),
                rot=(math.degrees(math.atan2(z1 - z0, y1 - y0)), 0, 0), mat=wood)
    for x in (-0.35, 0.35):
        lid.box((0.05, 0.57, 0.05), at=(x, 0.0, 0.02), mat=iron)
    lid_obj = lid.build("Lid")
    lid_obj.location = (0, 0.275, 0.45)
    for v in lid_obj.data.vertices:
        v.co.y -= 0.275
    mk.export("chest")


def wardrobe():
    mk.begin()
    wood = dark_wood()
    brass = mk.material("WardrobeBrass", (0.6, 0.45, 0.2), roughness=0.35, metallic=1.0)
    s = mk.Shape()
    w, d, h = 1.1, 0.6, 2.0
    s.box((w, d - 0.04, 0.06), at=(0, 0.02, 0.12), mat=wood)
    s.box((w + 0.08, d + 0.06, 0.08), at=(0, 0, h + 0.04), mat=wood)
    for x in (-w / 2 + 0.02, w / 2 - 0.02):
        s.box((0.04, d, h), at=(x, 0, h / 2), mat=wood)
    s.box((w, 0.02, h), at=(0, d / 2 - 0.01, h / 2), mat=wood)
    for x in (-w / 2 + 0.05, w / 2 - 0.05):
        s.box((0.06, 0.06, 0.1), at=(x, -d / 2 + 0.05, 0.05), mat=wood)
    s.build("Case")
    for name, side in (("DoorLeft", -1), ("DoorRight", 1)):
        door = mk.Shape()
        leaf = w / 2 - 0.03
        # Built from the hinge (at x = 0 of the node) out towards the middle.
        door.box((leaf, 0.03, h - 0.2), at=(-side * leaf / 2, 0, 0), mat=wood)
        door.box((leaf - 0.12, 0.015, h - 0.6), at=(-side * leaf / 2, -0.02, 0.1), mat=wood)
        door.sphere(0.018, at=(-side * (leaf - 0.05), -0.035, 0), mat=brass, segments=8, rings=4)
        obj = door.build(name)
        obj.location = (side * (w / 2 - 0.02), -d / 2 + 0.005, h / 2 + 0.05)
    mk.export("wardrobe")


def chair():
    mk.begin()
    wood = pale_wood()
    seat = mk.material("ChairSeat", (0.25, 0.17, 0.1), roughness=0.7)
    s = mk.Shape()
    for x in (-0.2, 0.2):
        for y in (-0.19, 0.19):
            s.box((0.04, 0.04, 0.44), at=(x, y, 0.22), mat=wood)
        s.box((0.04, 0.04, 0.5), at=(x, 0.19, 0.69), mat=wood, rot=(-6, 0, 0))
    s.box((0.46, 0.44, 0.04), at=(0, 0, 0.46), mat=seat)
    for z in (0.7, 0.86):
        s.box((0.42, 0.03, 0.07), at=(0, 0.21, z), mat=wood)
    s.box((0.4, 0.02, 0.02), at=(0, -0.19, 0.15), mat=wood)
    s.build("Chair")
    mk.export("chair")


def stool():
    mk.begin()
    wood = pale_wood()
    s = mk.Shape()
    s.cylinder(0.2, 0.04, at=(0, 0, 0.44), mat=wood, segments=12)
    for i in range(3):
        a = 2 * math.pi * i / 3
        s.tube((0.12 * math.cos(a), 0.12 * math.sin(a), 0.44), (0.2 * math.cos(a), 0.2 * math.sin(a), 0),
               0.02, mat=wood, segments=6)
    s.build("Stool")
    mk.export("stool")


def nightstand():
    mk.begin()
    wood = dark_wood()
    brass = mk.material("NightstandBrass", (0.6, 0.45, 0.2), roughness=0.35, metallic=1.0)
    s = mk.Shape()
    w, d, h = 0.6, 0.6, 0.8
    s.box((w, d, 0.04), at=(0, 0, h - 0.02), mat=wood)
    s.box((w - 0.04, d - 0.04, h - 0.16), at=(0, 0, 0.12 + (h - 0.16) / 2), mat=wood)
    for x in (-w / 2 + 0.04, w / 2 - 0.04):
        for y in (-d / 2 + 0.04, d / 2 - 0.04):
            s.box((0.05, 0.05, 0.14), at=(x, y, 0.07), mat=wood)
    for z in (0.33, 0.58):
        s.box((w - 0.1, 0.015, 0.2), at=(0, -d / 2 + 0.012, z), mat=wood)
        s.sphere(0.015, at=(0, -d / 2 - 0.005, z), mat=brass, segments=6, rings=4)
    s.build("Nightstand")
    mk.export("nightstand")


def sofa():
    mk.begin()
    cloth = mk.material("SofaCloth", (0.2, 0.22, 0.15), roughness=1.0)
    wood = dark_wood()
    s = mk.Shape()
    # 1 m deep, 2.4 m long (along Y), its seat towards +X here: the level's -X (the engine mirrors
    # X), towards the hearth, as the living room's sofa stands.
    s.box((0.8, 2.2, 0.2), at=(0.05, 0, 0.3), mat=cloth)
    for y in (-0.55, 0.55):
        s.box((0.7, 1.08, 0.14), at=(0.1, y, 0.47), mat=cloth, taper=0.97)
    s.box((0.22, 2.4, 0.55), at=(-0.39, 0, 0.53), mat=cloth, rot=(0, -8, 0))
    for y in (-1.1, 1.1):
        s.box((0.95, 0.2, 0.35), at=(0, y, 0.45), mat=cloth)
        s.sphere(0.1, at=(0, y, 0.63), scale=(4.5, 1.0, 0.6), mat=cloth, segments=8, rings=4)
    for x in (-0.4, 0.4):
        for y in (-1.1, 1.1):
            s.box((0.06, 0.06, 0.2), at=(x, y, 0.1), mat=wood, taper=0.7)
    s.build("Sofa")
    mk.export("sofa")


def bench():
    mk.begin()
    wood = dark_wood()
    s = mk.Shape()
    s.box((1.6, 0.45, 0.05), at=(0, 0, 0.45), mat=wood)
    for x in (-0.7, 0.7):
        s.box((0.06, 0.4, 0.43), at=(x, 0, 0.215), mat=wood)
    s.box((1.4, 0.04, 0.1), at=(0, 0, 0.2), mat=wood)
    s.build("Bench")
    mk.export("bench")


def table():
    mk.begin()
    wood = dark_wood()
    s = mk.Shape()
    s.box((1.6, 0.9, 0.05), at=(0, 0, 0.765), mat=wood)
    s.box((1.45, 0.75, 0.08), at=(0, 0, 0.7), mat=wood)
    for x in (-0.72, 0.72):
        for y in (-0.38, 0.38):
            s.lathe([(0.035, 0.0), (0.03, 0.1), (0.04, 0.2), (0.028, 0.35), (0.04, 0.5), (0.035, 0.66),
                     (0.035, 0.74)], at=(x, y, 0), mat=wood, segments=8)
    s.build("Table", smooth=False)
    mk.export("table")


def shelf():
    mk.begin()
    wood = dark_wood()
    bindings = [mk.material(f"Binding{i}", c, roughness=0.8) for i, c in enumerate(
        ((0.3, 0.06, 0.05), (0.08, 0.15, 0.1), (0.12, 0.1, 0.2), (0.35, 0.28, 0.16), (0.1, 0.08, 0.06)))]
    s = mk.Shape()
    w, d, h = 1.2, 0.4, 1.9
    # The open side faces +Y, where the level's books stand (its -Z).
    for x in (-w / 2 + 0.02, w / 2 - 0.02):
        s.box((0.04, d, h), at=(x, 0, h / 2), mat=wood)
    s.box((w, 0.02, h), at=(0, -d / 2 + 0.01, h / 2), mat=wood)
    levels = (0.06, 0.55, 1.0, 1.45, 1.88)
    for z in levels:
        s.box((w - 0.04, d - 0.02, 0.03), at=(0, 0.01, z), mat=wood)
    s.box((w + 0.04, d + 0.03, 0.05), at=(0, 0, h + 0.02), mat=wood)
    step = 0
    for z in levels[:-1]:
        x = -w / 2 + 0.06
        while x < w / 2 - 0.15:
            step += 1
            thick = 0.03 + 0.015 * (step * 7 % 3)
            tall = 0.22 + 0.04 * (step * 5 % 4)
            if step % 9 == 4:
                x += 0.12
                continue
            lean = 14 if step % 11 == 7 else 0
            s.box((thick, 0.2, tall), at=(x + thick / 2, 0.06, z + 0.015 + tall / 2), rot=(0, lean, 0),
                  mat=bindings[step % len(bindings)])
            x += thick + 0.004
    s.build("Shelf")
    mk.export("shelf")


def lamp():
    mk.begin()
    ceramic = mk.material("LampBase", (0.45, 0.38, 0.3), roughness=0.3)
    brass = mk.material("LampBrass", (0.6, 0.45, 0.2), roughness=0.35, metallic=1.0)
    shade = mk.material("LampShade", (0.8, 0.68, 0.48), roughness=0.9, emission=(0.35, 0.24, 0.1),
                        double_sided=True)
    bulb = mk.material("LampBulb", (1.0, 0.9, 0.7), roughness=0.2, emission=(1.0, 0.8, 0.5))
    s = mk.Shape()
    s.lathe([(0.0, 0.0), (0.09, 0.0), (0.1, 0.03), (0.06, 0.08), (0.09, 0.18), (0.06, 0.27),
             (0.02, 0.3), (0.0, 0.3)], mat=ceramic, segments=12)
    s.cylinder(0.008, 0.12, at=(0, 0, 0.3), mat=brass, segments=6)
    s.lathe([(0.17, 0.3), (0.1, 0.53)], mat=shade, segments=14, cap=False)
    s.build("Lamp", smooth=True)
    b = mk.Shape()
    b.sphere(0.035, at=(0, 0, 0.45), mat=bulb, segments=8, rings=5)
    b.build("Bulb", smooth=True)
    mk.export("lamp")


def rug():
    mk.begin()
    field = mk.material("RugField", (0.3, 0.08, 0.07), roughness=1.0)
    border = mk.material("RugBorder", (0.45, 0.33, 0.15), roughness=1.0)
    s = mk.Shape()
    s.box((2.0, 1.4, 0.008), at=(0, 0, 0.004), mat=border)
    s.box((1.7, 1.1, 0.004), at=(0, 0, 0.01), mat=field)
    s.box((0.5, 0.5, 0.004), at=(0, 0, 0.012), rot=(0, 0, 45), mat=border)
    s.build("Rug")
    mk.export("rug")


def picture_frame():
    mk.begin()
    gilt = mk.material("FrameGilt", (0.5, 0.38, 0.16), roughness=0.4, metallic=0.8)
    canvas = mk.material("Canvas", (0.12, 0.1, 0.08), roughness=0.9)
    face = mk.material("PaintedFace", (0.55, 0.48, 0.4), roughness=0.9)
    s = mk.Shape()
    # Hung flat on a wall: the picture faces -Y, its back on the origin.
    w, h = 0.6, 0.8
    for x in (-w / 2, w / 2):
        s.box((0.06, 0.04, h - 0.06), at=(x, -0.02, 0), mat=gilt)
    for z in (-h / 2, h / 2):
        s.box((w + 0.06, 0.04, 0.06), at=(0, -0.02, z), mat=gilt)
    s.box((w, 0.01, h), at=(0, -0.01, 0), mat=canvas)
    s.sphere(0.1, at=(0, -0.016, 0.1), scale=(0.8, 0.05, 1.1), mat=face, segments=10, rings=6)
    s.box((0.3, 0.005, 0.25), at=(0, -0.016, -0.18), mat=face, taper=1.2)
    s.build("PictureFrame")
    mk.export("pictureFrame")


bed()
cot()
chest()
wardrobe()
chair()
stool()
table()
nightstand()
sofa()
bench()
shelf()
lamp()
rug()
picture_frame()
