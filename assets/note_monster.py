"""The note monster: a low thing that crawls on all fours, knees splayed out like a spider's,
elbows high, its long head thrust forward and low with a wide mouth and small white eyes
("Eyes", a node of its own on the head joint). Clips: idle, hunt (its crawl, looping; the animator
plays it by "speed") and strike (it rears and lunges with both arms)."""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402

BONES = mk.mirrored([
    ("Hips", (0, 0.45, 0.55), (0, 0.2, 0.6), None),
    ("Spine", (0, 0.2, 0.6), (0, -0.2, 0.66), "Hips"),
    ("Chest", (0, -0.2, 0.66), (0, -0.48, 0.7), "Spine"),
    ("Neck", (0, -0.48, 0.7), (0, -0.62, 0.74), "Chest"),
    ("Head", (0, -0.62, 0.74), (0, -0.84, 0.72), "Neck"),
    ("UpperArm.L", (0.17, -0.42, 0.68), (0.36, -0.58, 0.42), "Chest"),
    ("Forearm.L", (0.36, -0.58, 0.42), (0.32, -0.74, 0.04), "UpperArm.L"),
    ("Hand.L", (0.32, -0.74, 0.04), (0.32, -0.9, 0.01), "Forearm.L"),
    ("Thigh.L", (0.14, 0.42, 0.55), (0.4, 0.2, 0.42), "Hips"),
    ("Shin.L", (0.4, 0.2, 0.42), (0.4, 0.5, 0.04), "Thigh.L"),
    ("Foot.L", (0.4, 0.5, 0.04), (0.4, 0.36, 0.01), "Shin.L"),
])


def body():
    skin_mat = mk.material("CrawlerSkin", (0.42, 0.42, 0.37), roughness=0.55)
    dark = mk.material("CrawlerMouth", (0.06, 0.0, 0.0), roughness=0.5)
    nail = mk.material("CrawlerNail", (0.2, 0.17, 0.12), roughness=0.4)
    s = mk.Shape()
    s.tube((0, 0.5, 0.54), (0, 0.18, 0.6), 0.14, 0.12, mat=skin_mat, bones=("Hips", "Spine"), squash=1.2)
    s.tube((0, 0.2, 0.6), (0, -0.22, 0.66), 0.11, 0.15, mat=skin_mat, bones=("Spine", "Hips", "Chest"),
           squash=1.3)
    s.tube((0, -0.2, 0.66), (0, -0.5, 0.7), 0.16, 0.12, mat=skin_mat, bones=("Chest", "Spine"), squash=1.4)
    for i in range(7):
        t = i / 6
        s.sphere(0.03, at=(0, 0.45 - 0.9 * t, 0.7 + 0.08 * t), mat=skin_mat, segments=6, rings=4,
                 bones=("Hips", "Spine", "Chest"))
    s.tube((0, -0.48, 0.7), (0, -0.63, 0.75), 0.06, mat=skin_mat, bones=("Neck", "Chest", "Head"))
    s.sphere(0.12, at=(0, -0.74, 0.74), scale=(0.9, 1.4, 0.85), mat=skin_mat, segments=10, rings=7,
             bones=("Head",))
    s.sphere(0.07, at=(0, -0.84, 0.68), scale=(1.2, 0.5, 0.35), mat=dark, segments=8, rings=4,
             bones=("Head",))
    for side in (1, -1):
        lr = ".L" if side > 0 else ".R"
        s.sphere(0.06, at=(side * 0.17, -0.42, 0.68), mat=skin_mat, segments=8, rings=5,
                 bones=("UpperArm" + lr, "Chest"))
        s.tube((side * 0.17, -0.42, 0.68), (side * 0.36, -0.58, 0.42), 0.05, 0.035, mat=skin_mat,
               bones=("UpperArm" + lr, "Chest", "Forearm" + lr))
        s.tube((side * 0.36, -0.58, 0.42), (side * 0.32, -0.74, 0.04), 0.035, 0.025, mat=skin_mat,
               bones=("Forearm" + lr, "UpperArm" + lr))
        for f in range(4):
            dx = (f - 1.5) * 0.025
            s.tube((side * 0.32, -0.75, 0.04), (side * (0.32 + dx), -0.92, 0.01), 0.01, 0.004,
                   mat=nail, segments=5, bones=("Hand" + lr,))
        s.tube((side * 0.14, 0.42, 0.55), (side * 0.4, 0.2, 0.42), 0.07, 0.05, mat=skin_mat,
               bones=("Thigh" + lr, "Hips", "Shin" + lr))
        s.tube((side * 0.4, 0.2, 0.42), (side * 0.4, 0.5, 0.04), 0.05, 0.03, mat=skin_mat,
               bones=("Shin" + lr, "Thigh" + lr))
        s.tube((side * 0.4, 0.52, 0.03), (side * 0.4, 0.34, 0.01), 0.035, 0.02, mat=skin_mat,
               bones=("Foot" + lr, "Shin" + lr), squash=1.4)
    return s


def eyes():
    glow = mk.material("CrawlerEyes", (1.0, 1.0, 0.9), roughness=0.2, emission=(0.9, 0.95, 0.8))
    return mk.eyes(glow, at=(0.05, -0.89, 0.78), radius=0.017, scale=(1.0, 0.6, 0.8))


def clips(arm):
    mk.clip(arm, "idle", 2.4, rotations={
        "Chest": [(0, (0, 0, 0)), (1.2, (-4, 0, 0)), (2.4, (0, 0, 0))],
        "Head": [(0, (0, 0, 0)), (0.5, (0, 25, 10)), (0.6, (0, -10, -8)), (1.6, (-8, 0, -8)),
                 (2.4, (0, 0, 0))],
    }, locations={"Hips": [(0, (0, 0, 0)), (1.2, (0, 0, -0.02)), (2.4, (0, 0, 0))]})
    # Diagonal pairs move together: left hand with right foot, then the others.
    length, half = 0.8, 0.4
    reach, lift = 36, 26

    def pair(forward):
        a, b = (reach, -reach) if forward else (-reach, reach)
        return [(0, (a, 0, 0)), (half, (b, 0, 0)), (length, (a, 0, 0))]

    def knee(first):
        up, down = (lift, 0) if first else (0, lift)
        return [(0, (0, 0, 0)), (half * 0.5, (0, up, 0)), (half, (0, 0, 0)),
                (half * 1.5, (0, down, 0)), (length, (0, 0, 0))]

    mk.clip(arm, "hunt", length, rotations={
        "UpperArm.L": pair(False), "UpperArm.R": pair(True),
        "Thigh.L": pair(True), "Thigh.R": pair(False),
        "Forearm.L": knee(True), "Forearm.R": [(t, (x, -y, -z)) for t, (x, y, z) in knee(False)],
        "Shin.L": knee(False), "Shin.R": [(t, (x, -y, -z)) for t, (x, y, z) in knee(True)],
        "Spine": [(0, (0, 0, 8)), (half, (0, 0, -8)), (length, (0, 0, 8))],
        "Head": [(0, (0, 0, -6)), (half, (0, 0, 6)), (length, (0, 0, -6))],
    }, locations={"Hips": [(0, (0, 0, 0)), (half * 0.5, (0, 0, 0.03)), (half, (0, 0, 0)),
                           (half * 1.5, (0, 0, 0.03)), (length, (0, 0, 0))]})
    mk.clip(arm, "strike", 0.4, rotations={
        "Spine": [(0, (0, 0, 0)), (0.15, (-30, 0, 0)), (0.4, (-10, 0, 0))],
        "Chest": [(0, (0, 0, 0)), (0.15, (-25, 0, 0)), (0.4, (5, 0, 0))],
        "Head": [(0, (0, 0, 0)), (0.15, (30, 0, 0)), (0.4, (10, 0, 0))],
        "UpperArm.L": [(0, (0, 0, 0)), (0.15, (-90, 0, -10)), (0.4, (-70, 0, -5))],
        "Forearm.L": [(0, (0, 0, 0)), (0.15, (-40, 0, 0)), (0.4, (10, 0, 0))],
    }, locations={"Hips": [(0, (0, 0, 0)), (0.15, (0, 0.05, 0.05)), (0.4, (0, -0.25, 0.02))]})


mk.creature("noteMonster", BONES, body, eyes, clips)
