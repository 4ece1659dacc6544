"""Renders a model file for a look at it: blender -b -P scripts/preview-model.py -- MODEL.glb OUT.png
[CLIP SECONDS] [YAW]. Frames the model from the front and a little to its right, lit by a key light and a
dim fill, on a grey floor; with a clip, the pose at that time of it."""

import math
import sys

import bpy
import numpy
from mathutils import Vector

# Blender 3.4's glTF importer still names numpy.bool, which Debian 12's numpy 1.24 no longer has.
numpy.bool = bool

args = sys.argv[sys.argv.index("--") + 1:]
model, out = args[0], args[1]
clip = args[2] if len(args) > 2 else None
seconds = float(args[3]) if len(args) > 3 else 0.0
yaw = math.radians(float(args[4])) if len(args) > 4 else math.radians(30)

bpy.ops.wm.read_factory_settings(use_empty=True)
scene = bpy.context.scene
scene.render.fps = 30
bpy.ops.import_scene.gltf(filepath=model)
if clip:
    for obj in scene.objects:
        if obj.animation_data is None:
            continue
        action = bpy.data.actions.get(clip) or next(
            (a for a in bpy.data.actions if a.name.startswith(clip + "_") or a.name == clip), None)
        if action is None:
            sys.exit(f"no clip {clip}: {[a.name for a in bpy.data.actions]}")
        for track in obj.animation_data.nla_tracks:
            track.mute = True
        obj.animation_data.action = action
    scene.frame_set(1 + round(seconds * 30))
bpy.context.view_layer.update()

low, high = Vector((1e9,) * 3), Vector((-1e9,) * 3)
for obj in scene.objects:
    if obj.type != "MESH":
        continue
    deps = obj.evaluated_get(bpy.context.evaluated_depsgraph_get())
    for v in deps.to_mesh().vertices:
        p = obj.matrix_world @ v.co
        low = Vector(map(min, low, p))
        high = Vector(map(max, high, p))
centre, size = (low + high) / 2, max((high - low).length, 0.05)

bpy.ops.mesh.primitive_plane_add(size=size * 8, location=(centre.x, centre.y, low.z))
floor = bpy.context.object
floor_mat = bpy.data.materials.new("Floor")
floor_mat.use_nodes = True
floor_mat.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.25, 0.25, 0.25, 1)
floor.data.materials.append(floor_mat)

camera = bpy.data.objects.new("Camera", bpy.data.cameras.new("Camera"))
scene.collection.objects.link(camera)
scene.camera = camera
distance = size * 1.5
camera.location = centre + Vector((math.sin(yaw) * distance, -math.cos(yaw) * distance, size * 0.35))
camera.rotation_euler = (centre - camera.location).to_track_quat("-Z", "Y").to_euler()
for name, energy, where in (("Key", 600, (1.5, -2.0, 2.5)), ("Fill", 150, (-2.5, -1.0, 1.0)),
                            ("Rim", 300, (0.0, 2.5, 2.0))):
    light = bpy.data.objects.new(name, bpy.data.lights.new(name, "POINT"))
    light.data.energy = energy * size * size
    light.location = centre + Vector(where) * size
    scene.collection.objects.link(light)
world = bpy.data.worlds.new("World")
world.color = (0.02, 0.02, 0.025)
scene.world = world

scene.render.engine = "CYCLES"
scene.cycles.samples = 32
scene.cycles.device = "CPU"
scene.cycles.use_denoising = False
scene.render.resolution_x = scene.render.resolution_y = 400
scene.render.filepath = out
bpy.ops.render.render(write_still=True)
