"""The hauntings: pale figures under a hooded cloth that hangs to a ragged hem just off the floor,
long sleeves for arms, and a dark hollow for a face where two cold eyes ("Eyes", a node of its own
on the head joint) catch the beam. Clips: drift (a slow hover, looping), attack (the lunge of the
jump scare) and burnOut (it writhes, shrinks and sinks away under the beam)."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402

BONES = mk.mirrored([
    ("Root", (0, 0, 0.12), (0, 0, 0.7), None),
    ("Spine", (0, 0, 0.7), (0, -0.02, 1.25), "Root"),
    ("Chest", (0, -0.02, 1.25), (0, -0.04, 1.5), "Spine"),
    ("Head", (0, -0.04, 1.5), (0, -0.06, 1.82), "Chest"),
    ("UpperArm.L", (0.2, -0.02, 1.42), (0.27, -0.06, 1.08), "Chest"),
    ("Forearm.L", (0.27, -0.06, 1.08), (0.3, -0.12, 0.76), "UpperArm.L"),
])


def body():
    cloth = mk.material("GhostCloth", (0.72, 0.74, 0.78), roughness=0.9, emission=(0.1, 0.11, 0.13))
    hollow = mk.material("GhostHollow", (0.01, 0.01, 0.015), roughness=1.0)
    hand = mk.material("GhostHand", (0.55, 0.57, 0.6), roughness=0.7, emission=(0.05, 0.05, 0.06))
    s = mk.Shape()
    # The cloth: wide at a ragged hem, narrowing to the shoulders.
    s.lathe([(0.36, 0.1), (0.31, 0.45), (0.25, 0.85), (0.21, 1.2), (0.2, 1.4), (0.1, 1.5)],
            mat=cloth, segments=14, depth=0.8, cap=False, hem=lambda a: 0.06 * math.sin(5 * a) ** 2,
            bones=("Root", "Spine", "Chest"))
    s.sphere(0.15, at=(0, -0.03, 1.64), scale=(1.0, 1.05, 1.25), mat=cloth, segments=10, rings=7,
             bones=("Head",))
    s.sphere(0.09, at=(0, -0.145, 1.62), scale=(0.9, 0.35, 1.2), mat=hollow, segments=8, rings=5,
             bones=("Head",))
    for side in (1, -1):
        lr = ".L" if side > 0 else ".R"
        s.tube((side * 0.18, -0.02, 1.44), (side * 0.27, -0.06, 1.08), 0.06, 0.075, mat=cloth,
               bones=("UpperArm" + lr, "Chest"))
        s.tube((side * 0.27, -0.06, 1.08), (side * 0.3, -0.12, 0.78), 0.075, 0.1, mat=cloth,
               bones=("Forearm" + lr, "UpperArm" + lr))
        for f in range(3):
            s.tube((side * 0.3, -0.12, 0.8), (side * (0.28 + 0.02 * f), -0.16 + 0.02 * f, 0.66),
                   0.012, 0.006, mat=hand, segments=5, bones=("Forearm" + lr,))
    return s


def eyes():
    glow = mk.material("GhostEyes", (0.85, 0.95, 1.0), roughness=0.2, emission=(0.7, 0.85, 1.0))
    return mk.eyes(glow, at=(0.035, -0.17, 1.64), radius=0.018, scale=(1.2, 0.5, 0.7))


def clips(arm):
    mk.clip(arm, "drift", 2.0, rotations={
        "Root": [(0, (0, 2, 0)), (1.0, (0, -2, 0)), (2.0, (0, 2, 0))],
        "Head": [(0, (8, 0, 6)), (1.0, (12, 0, -6)), (2.0, (8, 0, 6))],
        "UpperArm.L": [(0, (-10, 0, 0)), (1.0, (-18, 0, 0)), (2.0, (-10, 0, 0))],
        "Forearm.L": [(0, (-15, 0, 0)), (1.0, (-25, 0, 0)), (2.0, (-15, 0, 0))],
    }, locations={"Root": [(0, (0, 0, 0)), (1.0, (0, 0, 0.1)), (2.0, (0, 0, 0))]})
    mk.clip(arm, "attack", 0.3, rotations={
        "Spine": [(0, (0, 0, 0)), (0.3, (20, 0, 0))],
        "Head": [(0, (8, 0, 0)), (0.3, (-25, 0, 0))],
        "UpperArm.L": [(0, (-10, 0, 0)), (0.3, (-95, 0, -10))],
        "Forearm.L": [(0, (-15, 0, 0)), (0.3, (-10, 0, 0))],
    }, locations={"Root": [(0, (0, 0, 0)), (0.3, (0, -0.35, 0.15))]})
    mk.clip(arm, "burnOut", 1.3, rotations={
        "Spine": [(0, (0, 0, 0)), (0.3, (-25, 0, 10)), (0.6, (15, 0, -12)), (1.3, (40, 0, 0))],
        "Head": [(0, (8, 0, 0)), (0.3, (-40, 0, 20)), (0.6, (-30, 0, -25)), (1.3, (20, 0, 0))],
        "UpperArm.L": [(0, (-10, 0, 0)), (0.3, (-160, 0, -30)), (0.6, (-120, 0, -50)),
                       (1.3, (-60, 0, 0))],
        "Forearm.L": [(0, (-15, 0, 0)), (0.3, (-20, 0, 0)), (1.3, (-60, 0, 0))],
    }, locations={"Root": [(0, (0, 0, 0)), (0.3, (0, 0, 0.12)), (1.3, (0, 0, -0.1))]},
        scales={"Root": [(0, 1.0), (0.4, 1.0), (1.3, 0.05)]})


mk.creature("haunting", BONES, body, eyes, clips)
