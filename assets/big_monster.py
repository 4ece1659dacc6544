"""The big monster: 2.4 m tall when it straightens, thin as a rail, hunched, with arms that hang
past its knees and end in long claws; a narrow skull whose eyes ("Eyes", a node of its own on the
head joint) burn red in the beam. Clips: idle, walk, run (the animator blends walk and run by
"speed"), attack (strikes with both arms), flinch (shields its face from the beam) and leave (a
cowering retreat, the drive-off)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402

BONES = mk.mirrored([
    ("Hips", (0, 0, 1.12), (0, 0, 1.32), None),
    ("Spine", (0, 0, 1.32), (0, -0.08, 1.72), "Hips"),
    ("Chest", (0, -0.08, 1.72), (0, -0.3, 2.02), "Spine"),
    ("Neck", (0, -0.3, 2.02), (0, -0.45, 2.1), "Chest"),
    ("Head", (0, -0.45, 2.1), (0, -0.62, 2.2), "Neck"),
    ("Shoulder.L", (0.04, -0.26, 1.98), (0.27, -0.26, 1.95), "Chest"),
    ("UpperArm.L", (0.27, -0.26, 1.95), (0.34, -0.3, 1.36), "Shoulder.L"),
    ("Forearm.L", (0.34, -0.3, 1.36), (0.38, -0.4, 0.78), "UpperArm.L"),
    ("Hand.L", (0.38, -0.4, 0.78), (0.39, -0.46, 0.52), "Forearm.L"),
    ("Thigh.L", (0.13, 0, 1.12), (0.16, -0.06, 0.6), "Hips"),
    ("Shin.L", (0.16, -0.06, 0.6), (0.16, 0.04, 0.09), "Thigh.L"),
    ("Foot.L", (0.16, 0.04, 0.09), (0.17, -0.16, 0.02), "Shin.L"),
])


def body():
    skin_mat = mk.material("MonsterSkin", (0.075, 0.065, 0.07), roughness=0.65)
    bone_mat = mk.material("MonsterClaw", (0.32, 0.29, 0.24), roughness=0.4)
    mouth = mk.material("MonsterMouth", (0.12, 0.01, 0.01), roughness=0.5)
    s = mk.Shape()
    s.tube((0, 0.02, 1.05), (0, 0, 1.34), 0.15, 0.13, mat=skin_mat, bones=("Hips", "Spine"), segments=10)
    s.tube((0, 0, 1.3), (0, -0.08, 1.74), 0.12, 0.16, mat=skin_mat, bones=("Spine", "Hips", "Chest"),
           segments=10, squash=1.2)
    s.tube((0, -0.07, 1.7), (0, -0.3, 2.04), 0.19, 0.15, mat=skin_mat, bones=("Chest", "Spine"),
           segments=10, squash=1.35)
    # Ribs showing through the chest and a ridge of vertebrae along the hunched back.
    for i in range(4):
        z = 1.66 + i * 0.09
        y = -0.05 - i * 0.06
        s.tube((0.2, y - 0.04, z), (-0.2, y - 0.04, z), 0.018, mat=skin_mat, bones=("Chest",), segments=5)
    for i in range(6):
        t = i / 5
        s.sphere(0.035, at=(0, 0.12 - 0.36 * t, 1.4 + 0.62 * t), mat=bone_mat, segments=6, rings=4,
                 bones=("Spine", "Chest"))
    s.tube((0, -0.29, 2.0), (0, -0.46, 2.12), 0.065, 0.055, mat=skin_mat, bones=("Neck", "Chest", "Head"))
    # A long narrow skull with a gaping jaw, pushed forward of the shoulders.
    s.sphere(0.13, at=(0, -0.55, 2.2), scale=(0.85, 1.35, 1.1), mat=skin_mat, segments=10, rings=7,
             bones=("Head",))
    s.box((0.11, 0.14, 0.05), at=(0, -0.64, 2.08), rot=(-20, 0, 0), mat=mouth, bones=("Head",))
    s.box((0.14, 0.16, 0.03), at=(0, -0.66, 2.05), rot=(-25, 0, 0), mat=skin_mat, bones=("Head",))
    for side in (1, -1):
        def x(v):
            return v * side
        lr = ".L" if side > 0 else ".R"
        s.sphere(0.07, at=(x(0.27), -0.26, 1.95), mat=skin_mat, segments=8, rings=5,
                 bones=("Shoulder" + lr, "UpperArm" + lr, "Chest"))
        s.tube((x(0.05), -0.26, 1.98), (x(0.27), -0.26, 1.95), 0.06, 0.055, mat=skin_mat,
               bones=("Shoulder" + lr, "Chest"))
        s.tube((x(0.27), -0.26, 1.95), (x(0.34), -0.3, 1.36), 0.05, 0.038, mat=skin_mat,
               bones=("UpperArm" + lr, "Shoulder" + lr, "Forearm" + lr))
        s.tube((x(0.34), -0.3, 1.36), (x(0.38), -0.4, 0.78), 0.038, 0.028, mat=skin_mat,
               bones=("Forearm" + lr, "UpperArm" + lr))
        s.tube((x(0.38), -0.4, 0.78), (x(0.39), -0.45, 0.64), 0.03, 0.045, mat=skin_mat,
               bones=("Hand" + lr, "Forearm" + lr), squash=0.6)
        for f, spread in enumerate((-0.04, -0.01, 0.02, 0.045)):
            s.tube((x(0.39 + spread * 0.5), -0.45, 0.64), (x(0.39 + spread), -0.5 - f * 0.01, 0.44),
                   0.01, 0.003, mat=bone_mat, segments=5, bones=("Hand" + lr,))
        s.tube((x(0.13), 0, 1.12), (x(0.16), -0.06, 0.6), 0.075, 0.05, mat=skin_mat,
               bones=("Thigh" + lr, "Hips", "Shin" + lr))
        s.tube((x(0.16), -0.06, 0.6), (x(0.16), 0.04, 0.09), 0.05, 0.035, mat=skin_mat,
               bones=("Shin" + lr, "Thigh" + lr))
        s.tube((x(0.16), 0.06, 0.07), (x(0.17), -0.2, 0.02), 0.045, 0.025, mat=skin_mat,
               bones=("Foot" + lr, "Shin" + lr), squash=1.4)
    return s


def eyes():
    glow = mk.material("MonsterEyes", (1.0, 0.3, 0.15), roughness=0.2, emission=(1.0, 0.18, 0.06))
    return mk.eyes(glow, at=(0.055, -0.68, 2.24), radius=0.026, scale=(1.3, 0.6, 0.8))


def clips(arm):
    mk.clip(arm, "idle", 3.0, rotations={
        "Chest": [(0, (0, 0, 0)), (1.5, (5, 0, 0)), (3.0, (0, 0, 0))],
        "Head": [(0, (0, 0, 0)), (0.8, (-6, 0, 14)), (1.8, (4, 0, -10)), (3.0, (0, 0, 0))],
        "UpperArm.L": [(0, (0, 0, 0)), (1.5, (-4, 3, 0)), (3.0, (0, 0, 0))],
        "Forearm.L": [(0, (-5, 0, 0)), (1.5, (-10, 0, 0)), (3.0, (-5, 0, 0))],
    }, locations={"Hips": [(0, (0, 0, 0)), (1.5, (0, 0, -0.03)), (3.0, (0, 0, 0))]})

    def gait(name, length, stride, knee, lean, arm_swing, bob, upper=None):
        """A looping stride; `upper` replaces the swinging arms and head with a held pose."""
        half = length / 2
        rotations = {
            "Thigh.L": [(0, (-stride, 0, 0)), (half, (stride, 0, 0)), (length, (-stride, 0, 0))],
            "Thigh.R": [(0, (stride, 0, 0)), (half, (-stride, 0, 0)), (length, (stride, 0, 0))],
            "Shin.L": [(0, (5, 0, 0)), (half * 0.5, (5, 0, 0)), (half, (knee, 0, 0)),
                       (half * 1.5, (knee * 0.6, 0, 0)), (length, (5, 0, 0))],
            "Shin.R": [(0, (knee, 0, 0)), (half * 0.5, (knee * 0.6, 0, 0)), (half, (5, 0, 0)),
                       (half * 1.5, (5, 0, 0)), (length, (knee, 0, 0))],
            "Spine": [(0, (lean, 0, 4)), (half, (lean, 0, -4)), (length, (lean, 0, 4))],
            "Head": [(0, (-lean, 0, -5)), (half, (-lean, 0, 5)), (length, (-lean, 0, -5))],
            "UpperArm.L": [(0, (arm_swing, 0, 0)), (half, (-arm_swing, 0, 0)), (length, (arm_swing, 0, 0))],
            "UpperArm.R": [(0, (-arm_swing, 0, 0)), (half, (arm_swing, 0, 0)), (length, (-arm_swing, 0, 0))],
            "Forearm.L": [(0, (-10, 0, 0)), (half, (-25, 0, 0)), (length, (-10, 0, 0))],
            "Forearm.R": [(0, (-25, 0, 0)), (half, (-10, 0, 0)), (length, (-25, 0, 0))],
        }
        for bone, pose in (upper or {}).items():
            rotations[bone] = [(0, pose), (length, pose)]
        mk.clip(arm, name, length, rotations=rotations, locations={
            "Hips": [(0, (0, 0, 0)), (half * 0.5, (0, 0, bob)), (half, (0, 0, 0)),
                     (half * 1.5, (0, 0, bob)), (length, (0, 0, 0))]})

    gait("walk", 1.2, stride=22, knee=35, lean=4, arm_swing=14, bob=0.04)
    gait("run", 0.7, stride=38, knee=65, lean=18, arm_swing=34, bob=0.07)
    mk.clip(arm, "attack", 0.8, rotations={
        "Spine": [(0, (0, 0, 0)), (0.3, (-14, 0, 0)), (0.45, (22, 0, 0)), (0.8, (8, 0, 0))],
        "Chest": [(0, (0, 0, 0)), (0.3, (-10, 0, 0)), (0.45, (18, 0, 0)), (0.8, (6, 0, 0))],
        "Head": [(0, (0, 0, 0)), (0.3, (-20, 0, 0)), (0.45, (-5, 0, 0)), (0.8, (0, 0, 0))],
        "UpperArm.L": [(0, (0, 0, 0)), (0.3, (-150, 0, -15)), (0.45, (-50, 0, -10)), (0.8, (-25, 0, 0))],
        "Forearm.L": [(0, (0, 0, 0)), (0.3, (10, 0, 0)), (0.45, (-5, 0, 0)), (0.8, (-10, 0, 0))],
    }, locations={"Hips": [(0, (0, 0, 0)), (0.3, (0, 0.05, 0.04)), (0.45, (0, -0.15, -0.08)),
                           (0.8, (0, -0.08, -0.04))]})
    # Under the beam: it recoils, turns its face aside and throws its forearms across it.
    mk.clip(arm, "flinch", 0.6, rotations={
        "Spine": [(0, (0, 0, 0)), (0.15, (-12, 0, 6)), (0.6, (-8, 0, 3))],
        "Head": [(0, (0, 0, 0)), (0.15, (25, 0, 35)), (0.6, (20, 0, 28))],
        "UpperArm.L": [(0, (0, 0, 0)), (0.15, (-100, 0, -30)), (0.6, (-95, 0, -28))],
        "Forearm.L": [(0, (0, 0, 0)), (0.15, (-10, 0, -75)), (0.6, (-10, 0, -70))],
        "Thigh.L": [(0, (0, 0, 0)), (0.15, (-20, 0, 0)), (0.6, (-15, 0, 0))],
        "Shin.L": [(0, (0, 0, 0)), (0.15, (35, 0, 0)), (0.6, (28, 0, 0))],
    }, locations={"Hips": [(0, (0, 0, 0)), (0.15, (0, 0.12, -0.1)), (0.6, (0, 0.1, -0.08))]})
    # Driven off: a low, cowering run with its arms wrapped over its head.
    gait("leave", 0.6, stride=34, knee=70, lean=40, arm_swing=0, bob=0.05, upper={
        "Chest": (20, 0, 0), "Head": (30, 0, 0),
        "UpperArm.L": (-160, 0, -20), "Forearm.L": (110, 0, 0),
        "UpperArm.R": (-160, 0, 20), "Forearm.R": (110, 0, 0)})


mk.creature("bigMonster", BONES, body, eyes, clips)
