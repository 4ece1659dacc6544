"""Small things the player takes or holds: the battery, the pill bottle, the keys, a note, the
plate and the flashlight held in view. Each rests on its origin (the table top), sized as the
templates' pick-ups are; the flashlight points along -Y (forward) with its lens named "Lens"."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402


def battery():
    mk.begin()
    body = mk.material("BatteryBody", (0.12, 0.28, 0.16), roughness=0.45)
    band = mk.material("BatteryBand", (0.75, 0.62, 0.2), roughness=0.35, metallic=0.6)
    metal = mk.material("BatteryMetal", (0.7, 0.7, 0.72), roughness=0.3, metallic=1.0)
    s = mk.Shape()
    # Lying on its side along X, like the template's battery.
    s.cylinder(0.05, 0.16, at=(-0.08, 0, 0.05), rot=(0, 90, 0), mat=body, segments=12)
    s.cylinder(0.051, 0.04, at=(0.04, 0, 0.05), rot=(0, 90, 0), mat=band, segments=12)
    s.cylinder(0.018, 0.012, at=(0.08, 0, 0.05), rot=(0, 90, 0), mat=metal, segments=8)
    s.build("Battery")
    mk.export("battery")


def pill_bottle():
    mk.begin()
    glass = mk.material("BottleAmber", (0.55, 0.25, 0.05), roughness=0.2)
    label = mk.material("BottleLabel", (0.85, 0.82, 0.74), roughness=0.9)
    cap = mk.material("BottleCap", (0.9, 0.9, 0.88), roughness=0.5)
    s = mk.Shape()
    s.lathe([(0.0, 0.0), (0.034, 0.0), (0.035, 0.005), (0.035, 0.085), (0.028, 0.095),
             (0.0, 0.095)], mat=glass, segments=12)
    s.cylinder(0.0355, 0.045, at=(0, 0, 0.025), mat=label, segments=12)
    s.cylinder(0.038, 0.03, at=(0, 0, 0.092), mat=cap, segments=12)
    s.build("PillBottle", smooth=True)
    mk.export("pillBottle")


def key(name, bow_radius, length, metal):
    """A skeleton key lying flat: a ring bow, a shank and a toothed bit."""
    mk.begin()
    iron = mk.material("KeyIron", metal, roughness=0.35, metallic=1.0)
    s = mk.Shape()
    for i in range(8):
        a0, a1 = 2 * math.pi * i / 8, 2 * math.pi * (i + 1) / 8
        p0 = (-length / 2 - bow_radius + bow_radius * math.cos(a0), bow_radius * math.sin(a0), 0.005)
        p1 = (-length / 2 - bow_radius + bow_radius * math.cos(a1), bow_radius * math.sin(a1), 0.005)
        s.tube(p0, p1, 0.005, mat=iron, segments=5)
    s.tube((-length / 2, 0, 0.005), (length / 2, 0, 0.005), 0.005, mat=iron, segments=6)
    s.box((0.012, 0.022, 0.006), at=(length / 2 - 0.01, -0.013, 0.005), mat=iron)
    s.box((0.008, 0.012, 0.006), at=(length / 2 - 0.025, -0.009, 0.005), mat=iron)
    s.build(name)
    mk.export(name[0].lower() + name[1:])


def note():
    mk.begin()
    paper = mk.material("Paper", (0.78, 0.74, 0.62), roughness=0.95, double_sided=True)
    ink = mk.material("Ink", (0.08, 0.07, 0.1), roughness=0.9)
    s = mk.Shape()
    # A sheet 0.3 by 0.4 with a soft curl along its length, and lines of writing on it.
    s.grid((0.3, 0.4), at=(0, 0, 0.002), rot=(-90, 0, 0), mat=paper, cuts=(3, 4),
           wave=lambda x, z: -0.012 * (x / 0.15) ** 2)
    for row in range(9):
        width = 0.2 if row % 4 != 3 else 0.12
        s.box((width, 0.012, 0.0006), at=(-0.01 + (width - 0.2) / 2, 0.14 - row * 0.032, 0.0045),
              mat=ink)
    s.build("Note")
    mk.export("note")


def plate():
    mk.begin()
    china = mk.material("China", (0.86, 0.85, 0.8), roughness=0.25, double_sided=True)
    rim = mk.material("ChinaRim", (0.25, 0.33, 0.5), roughness=0.3, double_sided=True)
    s = mk.Shape()
    s.lathe([(0.0, 0.004), (0.07, 0.004), (0.08, 0.0), (0.1, 0.008), (0.12, 0.02),
             (0.125, 0.022)], mat=china, segments=16, cap=False)
    s.lathe([(0.125, 0.022), (0.127, 0.024), (0.122, 0.025)], mat=rim, segments=16, cap=False)
    s.build("Plate", smooth=True)
    mk.export("plate")


def flashlight():
    mk.begin()
    body = mk.material("FlashlightBody", (0.08, 0.08, 0.09), roughness=0.4, metallic=0.7)
    grip = mk.material("FlashlightGrip", (0.03, 0.03, 0.03), roughness=0.9)
    chrome = mk.material("FlashlightChrome", (0.8, 0.8, 0.82), roughness=0.15, metallic=1.0)
    lens = mk.material("FlashlightLens", (0.95, 0.92, 0.8), roughness=0.05,
                       emission=(1.0, 0.92, 0.7))
    button = mk.material("FlashlightButton", (0.5, 0.08, 0.05), roughness=0.5)
    s = mk.Shape()
    # Tail at +Y, head at -Y: the beam goes forward.
    s.tube((0, 0.12, 0), (0, -0.06, 0), 0.017, mat=body, segments=12)
    for i in range(4):
        y = 0.1 - i * 0.03
        s.tube((0, y, 0), (0, y - 0.014, 0), 0.0185, mat=grip, segments=12)
    s.tube((0, -0.06, 0), (0, -0.1, 0), 0.017, 0.027, mat=body, segments=12)
    s.tube((0, -0.1, 0), (0, -0.115, 0), 0.029, mat=chrome, segments=12)
    s.box((0.008, 0.018, 0.006), at=(0, 0.0, 0.018), mat=button)
    s.build("Flashlight", smooth=True)
    glass = mk.Shape()
    glass.cylinder(0.024, 0.004, at=(0, -0.113, 0), rot=(90, 0, 0), mat=lens, segments=12)
    glass.build("Lens")
    mk.export("flashlight")


battery()
pill_bottle()
key("OldKey", 0.012, 0.07, (0.45, 0.38, 0.26))
key("AtticKey", 0.016, 0.09, (0.35, 0.34, 0.33))
note()
plate()
flashlight()
