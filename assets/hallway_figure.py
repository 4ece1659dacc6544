"""The hallway figure: a thin, pale woman in a long nightgown who stands at the end of the hall with
her head bowed and her black hair hanging over her face; two faint eyes ("Eyes", a node of its own
on the head joint) show through it in the beam. Clips: idle (she sways, barely) and look (her head
comes up to stare, and stays)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402

BONES = mk.mirrored([
    ("Hips", (0, 0, 0.92), (0, 0, 1.1), None),
    ("Spine", (0, 0, 1.1), (0, 0.01, 1.4), "Hips"),
    ("Neck", (0, 0.01, 1.4), (0, -0.01, 1.5), "Spine"),
    ("Head", (0, -0.01, 1.5), (0, -0.03, 1.74), "Neck"),
    ("UpperArm.L", (0.17, 0.01, 1.38), (0.2, 0.02, 1.1), "Spine"),
    ("Forearm.L", (0.2, 0.02, 1.1), (0.21, -0.01, 0.84), "UpperArm.L"),
    ("Thigh.L", (0.08, 0, 0.92), (0.09, 0, 0.48), "Hips"),
    ("Shin.L", (0.09, 0, 0.48), (0.09, 0.01, 0.06), "Thigh.L"),
])


def body():
    gown = mk.material("FigureGown", (0.62, 0.6, 0.56), roughness=0.9, emission=(0.06, 0.06, 0.065))
    skin_mat = mk.material("FigureSkin", (0.6, 0.6, 0.62), roughness=0.6, emission=(0.04, 0.04, 0.045))
    hair = mk.material("FigureHair", (0.015, 0.012, 0.012), roughness=0.8)
    s = mk.Shape()
    s.lathe([(0.25, 0.12), (0.21, 0.5), (0.16, 0.9), (0.15, 1.15), (0.17, 1.33), (0.08, 1.42)],
            mat=gown, segments=12, depth=0.7, cap=False, bones=("Hips", "Spine", "Thigh.L", "Thigh.R"))
    s.tube((0, 0, 1.4), (0, -0.01, 1.52), 0.04, mat=skin_mat, bones=("Neck", "Head"))
    s.sphere(0.1, at=(0, -0.03, 1.6), scale=(0.85, 0.95, 1.2), mat=skin_mat, segments=10, rings=7,
             bones=("Head",))
    # Hair: a hood of black from the crown, and strands hanging down in front of the face.
    s.sphere(0.11, at=(0, -0.01, 1.63), scale=(0.95, 1.0, 1.15), mat=hair, segments=10, rings=7,
             bones=("Head",))
    for k in range(6):
        x = -0.075 + 0.03 * k
        s.box((0.035, 0.015, 0.42), at=(x, -0.13, 1.46), mat=hair, bones=("Head",), taper=1.4)
    for k in range(5):
        x = -0.09 + 0.045 * k
        s.box((0.05, 0.02, 0.5), at=(x, 0.09, 1.36), mat=hair, bones=("Head", "Spine"), taper=1.3)
    for side in (1, -1):
        lr = ".L" if side > 0 else ".R"
        s.tube((side * 0.15, 0.01, 1.38), (side * 0.2, 0.02, 1.1), 0.04, 0.032, mat=gown,
               bones=("UpperArm" + lr, "Spine"))
        s.tube((side * 0.2, 0.02, 1.1), (side * 0.21, -0.01, 0.84), 0.028, 0.022, mat=skin_mat,
               bones=("Forearm" + lr, "UpperArm" + lr))
        s.tube((side * 0.21, -0.01, 0.86), (side * 0.215, -0.02, 0.74), 0.022, 0.012, mat=skin_mat,
               bones=("Forearm" + lr,), squash=0.6)
        s.tube((side * 0.09, 0, 0.2), (side * 0.09, 0.01, 0.05), 0.03, 0.028, mat=skin_mat,
               bones=("Shin" + lr,))
        s.box((0.06, 0.16, 0.04), at=(side * 0.09, -0.04, 0.02), mat=skin_mat, bones=("Shin" + lr,))
    return s


def eyes():
    glow = mk.material("FigureEyes", (0.9, 0.9, 0.85), roughness=0.2, emission=(0.8, 0.8, 0.7))
    return mk.eyes(glow, at=(0.032, -0.118, 1.62), radius=0.012, scale=(1.2, 0.5, 0.7))


def clips(arm):
    bowed = (28, 0, 6)
    mk.clip(arm, "idle", 4.0, rotations={
        "Head": [(0, bowed), (2.0, (30, 0, 10)), (4.0, bowed)],
        "Spine": [(0, (4, 0, -2)), (2.0, (5, 0, 2)), (4.0, (4, 0, -2))],
    })
    mk.clip(arm, "look", 1.5, rotations={
        "Head": [(0, bowed), (0.9, (12, 0, 8)), (1.2, (-6, 0, 18)), (1.5, (-4, 0, 16))],
        "Spine": [(0, (4, 0, -2)), (1.5, (0, 0, 0))],
    })


mk.creature("hallwayFigure", BONES, body, eyes, clips)
