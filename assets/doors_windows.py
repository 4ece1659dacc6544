"""The house's fixtures: the door in its frame (the panel, with its handles, turns on a "Hinge" node:
clips open and close, the poses opened and openedBack), the window (frame, panes, sill and the two
curtains "CurtainLeft" and "CurtainRight"), the banister that runs up the stairs and the ladder
to the attic. Sizes follow the level's templates."""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import modelkit as mk  # noqa: E402


def door():
    mk.begin()
    frame_wood = mk.material("DoorFrame", (0.26, 0.17, 0.1), roughness=0.6)
    leaf_wood = mk.material("DoorLeaf", (0.36, 0.25, 0.16), roughness=0.6)
    brass = mk.material("DoorBrass", (0.62, 0.48, 0.22), roughness=0.3, metallic=1.0)
    f = mk.Shape()
    for x in (-0.8, 0.8):
        f.box((0.1, 0.28, 2.2), at=(x, 0, 1.1), mat=frame_wood)
        f.box((0.14, 0.3, 0.15), at=(x, 0, 0.075), mat=frame_wood)
    f.box((1.8, 0.3, 0.14), at=(0, 0, 2.27), mat=frame_wood)
    f.build("Frame")
    leaf = mk.Shape()
    # The panel is built out from the hinge line (x = 0 of the hinge node) towards -X, which the
    # reader's mirror makes the level's +X: the hinge stands at the level's x = -0.75.
    width, height = 1.48, 2.14
    leaf.box((width, 0.05, height), at=(-width / 2, 0, height / 2 + 0.01), mat=leaf_wood)
    for z in (0.55, 1.5):
        for y in (-0.03, 0.03):
            leaf.box((width - 0.3, 0.012, 0.7), at=(-width / 2, y, z), mat=leaf_wood)
    for y in (-1, 1):
        leaf.cylinder(0.025, 0.012, at=(0.12 - width, y * 0.025, 1.0), rot=(-90 * y, 0, 0), mat=brass)
        leaf.cylinder(0.008, 0.05, at=(0.12 - width, y * 0.025, 1.0), rot=(-90 * y, 0, 0), mat=brass,
                      segments=6)
        leaf.sphere(0.028, at=(0.12 - width, y * 0.085, 1.0), mat=brass, segments=10, rings=6)
        leaf.box((0.04, 0.006, 0.12), at=(0.12 - width, y * 0.028, 0.9), mat=brass)
    # "Panel", not "Leaf": the level's door keeps its own collider object under that name.
    panel = leaf.build("Panel")
    hinge = mk.group("Hinge", [], at=(0.75, 0, 0))
    panel.parent = hinge
    # The swing (100 degrees towards the door's front) and its way back; the poses of the door
    # standing open that way and the other way. "open" is made last: the top track sets the rest
    # pose the file keeps, shut.
    mk.turn_clip(hinge, "opened", 0.1, [(0, (0, 0, 100)), (0.1, (0, 0, 100))])
    mk.turn_clip(hinge, "openedBack", 0.1, [(0, (0, 0, -100)), (0.1, (0, 0, -100))])
    mk.turn_clip(hinge, "close", 0.8, [(0, (0, 0, 100)), (0.8, (0, 0, 0))])
    mk.turn_clip(hinge, "open", 1.2, [(0, (0, 0, 0)), (1.2, (0, 0, 100))])
    mk.export("door")


def window():
    mk.begin()
    paint = mk.material("WindowPaint", (0.55, 0.53, 0.48), roughness=0.6)
    glass = mk.material("WindowGlass", (0.05, 0.07, 0.09), roughness=0.05, metallic=0.3)
    cloth = mk.material("Curtain", (0.28, 0.12, 0.1), roughness=0.95, double_sided=True)
    brass = mk.material("CurtainRod", (0.5, 0.4, 0.2), roughness=0.4, metallic=1.0)
    s = mk.Shape()
    s.box((1.2, 0.02, 1.3), at=(0, 0, 1.5), mat=glass)
    for x in (-0.63, 0.63):
        s.box((0.07, 0.1, 1.42), at=(x, 0, 1.5), mat=paint)
    for z in (0.84, 2.19):
        s.box((1.33, 0.1, 0.07), at=(0, 0, z), mat=paint)
    s.box((0.05, 0.06, 1.3), at=(0, 0, 1.5), mat=paint)
    s.box((1.2, 0.06, 0.05), at=(0, 0, 1.6), mat=paint)
    s.box((1.45, 0.22, 0.05), at=(0, -0.07, 0.83), mat=paint)
    s.tube((-0.95, -0.16, 2.3), (0.95, -0.16, 2.3), 0.012, mat=brass, segments=6)
    for x in (-0.95, 0.95):
        s.sphere(0.025, at=(x, -0.16, 2.3), mat=brass, segments=6, rings=4)
    s.build("Window")
    for name, side in (("CurtainLeft", -1), ("CurtainRight", 1)):
        c = mk.Shape()
        c.grid((0.45, 1.55), at=(0, 0, 0), rot=(0, 0, 0), mat=cloth, cuts=(6, 3),
               wave=lambda x, z: 0.035 * math.sin(x * 28.0))
        obj = c.build(name, smooth=True)
        obj.location = (side * 0.78, -0.18, 1.5)
    mk.export("window")


def banister():
    mk.begin()
    wood = mk.material("BanisterWood", (0.24, 0.15, 0.09), roughness=0.5)
    s = mk.Shape()
    # Along the stairs (+X, rising 0.25 a step of 0.686 m) on the side at -Y (the level's +Z).
    run, rise, steps, y = 0.686, 0.25, 14, -0.7
    for i in range(steps):
        x = (i + 0.5) * run
        base = (i + 1) * rise
        s.box((0.03, 0.03, 0.88), at=(x, y, base + 0.44), mat=wood)
    for x, base, height in ((0.1, 0.25, 1.15), (steps * run - 0.1, steps * rise, 1.15)):
        s.box((0.09, 0.09, height), at=(x, y, base + height / 2), mat=wood)
        s.sphere(0.06, at=(x, y, base + height + 0.04), mat=wood, segments=8, rings=5)
    slope = math.degrees(math.atan2(rise, run))
    length = math.hypot(steps * run, steps * rise)
    mid_x, mid_z = steps * run / 2, (steps + 1) * rise / 2 + 0.9
    s.box((length, 0.07, 0.05), at=(mid_x, y, mid_z), rot=(0, -slope, 0), mat=wood)
    s.build("Banister")
    mk.export("banister")


def ladder():
    mk.begin()
    wood = mk.material("LadderWood", (0.34, 0.24, 0.15), roughness=0.75)
    s = mk.Shape()
    # The attic ladder: two rails 3.6 m long, 0.6 m apart outside, a rung every 0.3 m.
    length, width = 3.6, 0.6
    for x in (-width / 2 + 0.03, width / 2 - 0.03):
        s.box((0.06, 0.07, length), at=(x, 0, length / 2), mat=wood)
    for i in range(11):
        z = 0.3 + i * 0.3
        s.tube((-width / 2 + 0.05, 0, z), (width / 2 - 0.05, 0, z), 0.018, mat=wood, segments=6)
    s.build("Ladder")
    mk.export("ladder")


door()
window()
banister()
ladder()
