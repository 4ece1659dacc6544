"""The fixtures of the kitchen, the living room's hearth and the cellar: the counter (0.7 m deep,
6 m long, along Y), the stove, the fireplace with its mantel shelf, the boiler and a crate. Sizes
follow the level's boxes that they dress; each stands on its origin. The engine mirrors X, so
Blender's +X is the level's -X: the counter and the stove, against the kitchen's east wall, open
towards +X here (the level's -X); the fireplace, on the living room's west wall, towards -X."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402


def counter():
    mk.begin()
    paint = mk.material("CupboardPaint", (0.38, 0.42, 0.36), roughness=0.7)
    top = mk.material("CounterTop", (0.5, 0.48, 0.44), roughness=0.4)
    brass = mk.material("CounterBrass", (0.6, 0.45, 0.2), roughness=0.35, metallic=1.0)
    s = mk.Shape()
    length = 6.0
    s.box((0.66, length, 0.82), at=(-0.02, 0, 0.41), mat=paint)
    s.box((0.72, length, 0.05), at=(0, 0, 0.875), mat=top)
    doors = 8
    for i in range(doors):
        y = -length / 2 + (i + 0.5) * length / doors
        s.box((0.015, length / doors - 0.06, 0.6), at=(0.315, y, 0.42), mat=paint)
        s.sphere(0.014, at=(0.33, y + 0.22 * (1 if i % 2 else -1), 0.62), mat=brass, segments=6, rings=4)
    s.build("Counter")
    mk.export("counter")


def stove():
    mk.begin()
    enamel = mk.material("StoveEnamel", (0.62, 0.6, 0.55), roughness=0.3)
    iron = mk.material("StoveIron", (0.05, 0.05, 0.05), roughness=0.6, metallic=0.5)
    chrome = mk.material("StoveChrome", (0.7, 0.7, 0.7), roughness=0.2, metallic=1.0)
    s = mk.Shape()
    s.box((0.8, 0.9, 0.9), at=(0, 0, 0.5), mat=enamel)
    s.box((0.8, 0.9, 0.05), at=(0, 0, 0.975), mat=iron)
    for x in (-0.2, 0.2):
        for y in (-0.22, 0.22):
            s.cylinder(0.11, 0.02, at=(x, y, 1.0), mat=iron, segments=12)
    s.box((0.015, 0.6, 0.4), at=(0.405, 0, 0.45), mat=iron)
    s.tube((0.43, -0.25, 0.7), (0.43, 0.25, 0.7), 0.012, mat=chrome, segments=6)
    s.box((0.8, 0.9, 0.05), at=(0, 0, 0.025), mat=iron)
    s.build("Stove")
    mk.export("stove")


def fireplace():
    mk.begin()
    brick = mk.material("Brick", (0.35, 0.16, 0.1), roughness=0.95)
    soot = mk.material("Soot", (0.015, 0.012, 0.01), roughness=1.0)
    wood = mk.material("MantelWood", (0.22, 0.14, 0.085), roughness=0.6)
    s = mk.Shape()
    # 2 m wide along Y, its opening towards -X here.
    s.box((0.4, 0.5, 1.1), at=(0, -0.75, 0.55), mat=brick)
    s.box((0.4, 0.5, 1.1), at=(0, 0.75, 0.55), mat=brick)
    s.box((0.4, 1.0, 0.35), at=(0, 0, 0.925), mat=brick)
    s.box((0.3, 1.0, 0.75), at=(0.06, 0, 0.375), mat=soot)
    s.box((0.55, 2.2, 0.1), at=(-0.03, 0, 1.2), mat=wood)
    for y in (-0.2, 0.0, 0.2):
        s.tube((-0.05, y - 0.1, 0.08), (-0.12, y + 0.1, 0.1), 0.04, mat=wood, segments=6)
    s.build("Fireplace")
    mk.export("fireplace")


def boiler():
    mk.begin()
    iron = mk.material("BoilerIron", (0.22, 0.2, 0.18), roughness=0.5, metallic=0.8)
    rust = mk.material("BoilerRust", (0.3, 0.14, 0.07), roughness=0.9)
    copper = mk.material("BoilerCopper", (0.5, 0.28, 0.15), roughness=0.4, metallic=1.0)
    s = mk.Shape()
    s.cylinder(0.55, 1.6, at=(0, 0, 0.15), mat=iron, segments=16)
    s.cylinder(0.58, 0.15, at=(0, 0, 0), mat=rust, segments=16)
    s.cylinder(0.57, 0.05, at=(0, 0, 1.0), mat=rust, segments=16)
    s.sphere(0.55, at=(0, 0, 1.75), scale=(1, 1, 0.4), mat=iron, segments=16, rings=6)
    s.tube((0, 0, 1.9), (0, 0, 2.0), 0.08, mat=copper)
    s.tube((0.3, -0.45, 0.6), (0.3, -0.62, 0.6), 0.05, mat=copper)
    s.cylinder(0.09, 0.03, at=(0.3, -0.62, 0.6), rot=(90, 0, 0), mat=copper, segments=10)
    s.box((0.25, 0.05, 0.2), at=(-0.15, -0.54, 0.4), mat=rust)
    s.build("Boiler")
    mk.export("boiler")


def crate():
    mk.begin()
    wood = mk.material("CrateWood", (0.38, 0.28, 0.17), roughness=0.9)
    s = mk.Shape()
    size = 0.8
    s.box((size - 0.04, size - 0.04, size - 0.04), at=(0, 0, size / 2), mat=wood)
    for z in (0.02, size - 0.02):
        for y in (-1, 1):
            s.box((size, 0.04, 0.06), at=(0, y * (size / 2 - 0.02), z), mat=wood)
            s.box((0.04, size, 0.06), at=(y * (size / 2 - 0.02), 0, z), mat=wood)
    for y in (-1, 1):
        s.box((size * 1.35, 0.03, 0.06), at=(0, y * (size / 2 - 0.01), size / 2),
              rot=(0, math.degrees(math.atan2(1, 1)), 0), mat=wood)
    s.build("Crate")
    mk.export("crate")


counter()
stove()
fireplace()
boiler()
crate()
