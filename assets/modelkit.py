"""Shared helpers of the model scripts in assets/, run inside Blender (`blender -b -P SCRIPT`).

A script starts a model with `begin()`, adds geometry to a `Shape` (boxes, tubes, spheres, each
with a material and, for creatures, the bones that move it), turns it into a mesh object with
`Shape.build`, optionally rigs it (`rig`, `skin`) and gives it clips (`clip`), and ends with
`export(name)`, which writes content/models/NAME.glb and stamps it with the hash of the script
and of this module. Blender's axes: Z up, models face -Y (the exporter turns that into glTF's
Y up, +Z forward). Every mesh gets "UVMap" (box projected, one unit a metre); every
mesh but the skinned ones also "Lightmap" (each face in a cell of its own, packed without
overlap), for baked light.
"""

import json
import math
import os
import struct
import sys

import bmesh
import bpy
from mathutils import Euler, Matrix, Vector

ASSETS = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(ASSETS)
OUTPUT = os.path.join(ROOT, "content", "models")
FPS = 30

_materials = {}


def begin():
    """An empty scene for the next model (one script may make several)."""
    bpy.ops.wm.read_factory_settings(use_empty=True)
    bpy.context.scene.render.fps = FPS
    _materials.clear()


def material(name, color, roughness=0.8, metallic=0.0, emission=None, double_sided=False):
    """A principled material by name, made once per model: base colour (r, g, b), roughness and,
    for what must catch the eye in the dark (eyes, a lamp's bulb), an emission colour (at
    strength 1: the file stays plain glTF, and level data can add more). Only thin
    sheets seen from both sides (curtains, paper, a shade) are `double_sided`."""
    if name in _materials:
        return _materials[name]
    mat = bpy.data.materials.new(name)
    mat.use_backface_culling = not double_sided
    mat.use_nodes = True
    bsdf = mat.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*color, 1.0)
    bsdf.inputs["Roughness"].default_value = roughness
    bsdf.inputs["Metallic"].default_value = metallic
    if emission is not None:
        bsdf.inputs["Emission"].default_value = (*emission, 1.0)
    _materials[name] = mat
    return mat


def _placement(at, rot, scale=(1, 1, 1)):
    return (Matrix.Translation(Vector(at)) @ Euler([math.radians(a) for a in rot]).to_matrix().to_4x4()
            @ Matrix.Diagonal((*scale, 1.0)))


class Shape:
    """Geometry gathered part by part into one mesh. Each part carries a material and, for skinned
    models, the bones its vertices may follow (weights by distance to those bones)."""

    def __init__(self):
        self.bm = bmesh.new()
        self.mats = []
        # Each vertex keeps its part's bone list by number in a layer of its own: bmesh reuses
        # freed slots, so vertex indices do not follow the order the parts were added in.
        self.part_layer = self.bm.verts.layers.int.new("part")
        self.part_bones = []

    def _mark(self, new_verts, mat, bones):
        if mat not in self.mats:
            self.mats.append(mat)
        index = self.mats.index(mat)
        for face in {f for v in new_verts for f in v.link_faces}:
            face.material_index = index
        self.part_bones.append(tuple(bones))
        for v in new_verts:
            v[self.part_layer] = len(self.part_bones) - 1
        return self

    def box(self, size, at=(0, 0, 0), mat=None, rot=(0, 0, 0), bones=(), taper=1.0):
        """A box of `size` (x, y, z) centred at `at`; `taper` scales its top face."""
        def build():
            r = bmesh.ops.create_cube(self.bm, size=1.0)
            for v in r["verts"]:
                if v.co.z > 0:
                    v.co.x *= taper
                    v.co.y *= taper
            bmesh.ops.transform(self.bm, matrix=_placement(at, rot, size), verts=r["verts"])
            return r["verts"]
        return self._mark(build(), mat, bones)

    def tube(self, p0, p1, r0, r1=None, mat=None, segments=8, bones=(), squash=1.0):
        """A capped tube from point p0 (radius r0) to p1 (radius r1); `squash` flattens its
        cross-section sideways (an arm is wider front to back than side to side)."""
        r1 = r0 if r1 is None else r1
        a, b = Vector(p0), Vector(p1)
        axis = b - a

        def build():
            r = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                      radius1=r0, radius2=r1, depth=axis.length)
            for v in r["verts"]:
                v.co.x *= squash
            turn = Vector((0, 0, 1)).rotation_difference(axis.normalized()).to_matrix().to_4x4()
            bmesh.ops.transform(self.bm, matrix=Matrix.Translation((a + b) / 2) @ turn, verts=r["verts"])
            return r["verts"]
        return self._mark(build(), mat, bones)

    def cylinder(self, radius, height, at=(0, 0, 0), mat=None, segments=12, rot=(0, 0, 0),
                 top=None, bones=()):
        """An upright cylinder (or truncated cone, `top` its upper radius) standing on `at`."""
        def build():
            r = bmesh.ops.create_cone(self.bm, cap_ends=True, cap_tris=False, segments=segments,
                                      radius1=radius, radius2=radius if top is None else top,
                                      depth=height)
            bmesh.ops.translate(self.bm, vec=(0, 0, height / 2), verts=r["verts"])
            bmesh.ops.transform(self.bm, matrix=_placement(at, rot), verts=r["verts"])
            return r["verts"]
        return self._mark(build(), mat, bones)

    def sphere(self, radius, at=(0, 0, 0), mat=None, scale=(1, 1, 1), segments=10, rings=6,
               rot=(0, 0, 0), bones=()):
        """A UV sphere of `rings` bands (built here: Blender's own sphere operator orders its
        faces differently from run to run, and the models must come out byte for byte the same)."""
        def build():
            bottom = self.bm.verts.new((0, 0, -radius))
            top = self.bm.verts.new((0, 0, radius))
            bands = []
            for k in range(1, rings):
                polar = math.pi * k / rings
                z, r = -radius * math.cos(polar), radius * math.sin(polar)
                bands.append([self.bm.verts.new((r * math.cos(2 * math.pi * i / segments),
                                                 r * math.sin(2 * math.pi * i / segments), z))
                              for i in range(segments)])
            for i in range(segments):
                j = (i + 1) % segments
                self.bm.faces.new((bottom, bands[0][j], bands[0][i]))
                for lower, upper in zip(bands, bands[1:]):
                    self.bm.faces.new((lower[i], lower[j], upper[j], upper[i]))
                self.bm.faces.new((top, bands[-1][i], bands[-1][j]))
            verts = [bottom, top] + [v for band in bands for v in band]
            bmesh.ops.transform(self.bm, matrix=_placement(at, rot, scale), verts=verts)
            return verts
        return self._mark(build(), mat, bones)

    def grid(self, size, at=(0, 0, 0), mat=None, cuts=(1, 1), rot=(0, 0, 0), bones=(), wave=None):
        """A flat sheet in the XZ plane (a curtain, a sheet of paper); `wave(x, z)` gives each
        vertex's offset along Y, for folds."""
        def build():
            r = bmesh.ops.create_grid(self.bm, x_segments=cuts[0], y_segments=cuts[1], size=0.5)
            for v in r["verts"]:
                x, z = v.co.x * size[0], v.co.y * size[1]
                v.co = Vector((x, wave(x, z) if wave else 0.0, z))
            bmesh.ops.transform(self.bm, matrix=_placement(at, rot), verts=r["verts"])
            return r["verts"]
        return self._mark(build(), mat, bones)

    def lathe(self, profile, at=(0, 0, 0), mat=None, segments=12, bones=(), cap=True, hem=None,
              depth=1.0):
        """A surface of revolution about Z from (radius, height) points, bottom to top (a lamp
        shade, a bottle, a robe); `hem(angle)` lifts the bottom ring's points (a ragged hem),
        `depth` scales it front to back."""
        def build():
            rings = []
            for k, (radius, z) in enumerate(profile):
                ring = []
                for i in range(segments):
                    a = 2 * math.pi * i / segments
                    lift = hem(a) if hem and k == 0 else 0.0
                    ring.append(self.bm.verts.new((at[0] + radius * math.cos(a),
                                                   at[1] + depth * radius * math.sin(a),
                                                   at[2] + z + lift)))
                rings.append(ring)
            for lower, upper in zip(rings, rings[1:]):
                for i in range(segments):
                    j = (i + 1) % segments
                    self.bm.faces.new((lower[i], lower[j], upper[j], upper[i]))
            if cap:
                if profile[0][0] > 1e-4:
                    self.bm.faces.new(list(reversed(rings[0])))
                if profile[-1][0] > 1e-4:
                    self.bm.faces.new(rings[-1])
            return [v for ring in rings for v in ring]
        return self._mark(build(), mat, bones)

    def build(self, name, smooth=False, lightmap=True):
        """The gathered geometry as a mesh object named `name`, with its UV sets: a skinned mesh
        moves, so it gets no baked light and no `lightmap` set (whose cells, one a face, would
        split every smooth vertex in as many as it has faces)."""
        self.bm.verts.index_update()
        mesh = bpy.data.meshes.new(name)
        self.bm.to_mesh(mesh)
        for m in self.mats:
            mesh.materials.append(m)
        for poly in mesh.polygons:
            poly.use_smooth = smooth
        _box_uvs(mesh)
        if lightmap:
            _lightmap_uvs(mesh)
        obj = bpy.data.objects.new(name, mesh)
        bpy.context.scene.collection.objects.link(obj)
        self.object = obj
        return obj


def _box_uvs(mesh):
    """UVs projected along each face's dominant axis, a metre to one unit."""
    layer = mesh.uv_layers.new(name="UVMap")
    for poly in mesh.polygons:
        n = poly.normal
        axis = max(range(3), key=lambda i: abs(n[i]))
        u, v = [(1, 2), (0, 2), (0, 1)][axis]
        for li in poly.loop_indices:
            co = mesh.vertices[mesh.loops[li].vertex_index].co
            layer.data[li].uv = (co[u], co[v])


def _lightmap_uvs(mesh, margin=0.004):
    """A second UV set for baked light: each face flattened in its own plane and shelf-packed
    into the unit square at one texel scale, with a margin between faces."""
    layer = mesh.uv_layers.new(name="Lightmap")
    flats = []
    for poly in mesh.polygons:
        n = poly.normal.normalized()
        t = (Vector((0, 0, 1)).cross(n) if abs(n.z) < 0.9 else Vector((1, 0, 0)).cross(n)).normalized()
        b = n.cross(t)
        pts = [mesh.vertices[mesh.loops[li].vertex_index].co for li in poly.loop_indices]
        uv = [(p.dot(t), p.dot(b)) for p in pts]
        u0, v0 = min(p[0] for p in uv), min(p[1] for p in uv)
        uv = [(p[0] - u0, p[1] - v0) for p in uv]
        w, h = max(p[0] for p in uv), max(p[1] for p in uv)
        flats.append((poly, uv, w, h))
    order = sorted(range(len(flats)), key=lambda i: (-flats[i][3], i))
    total = sum((f[2] + 0.02) * (f[3] + 0.02) for f in flats) or 1.0
    scale = 0.85 / math.sqrt(total)
    while True:
        places, x, y, row = {}, margin, margin, 0.0
        fits = True
        for i in order:
            w, h = flats[i][2] * scale, flats[i][3] * scale
            if x + w + margin > 1.0:
                x, y, row = margin, y + row + margin, 0.0
            if y + h + margin > 1.0:
                fits = False
                break
            places[i] = (x, y)
            x += w + margin
            row = max(row, h)
        if fits:
            break
        scale *= 0.9
    for i, (poly, uv, _, _) in enumerate(flats):
        x, y = places[i]
        for li, (u, v) in zip(poly.loop_indices, uv):
            layer.data[li].uv = (x + u * scale, y + v * scale)


def rig(name, bones):
    """An armature from (bone, head, tail, parent) rows, in the scene's rest pose."""
    data = bpy.data.armatures.new(name)
    arm = bpy.data.objects.new(name, data)
    bpy.context.scene.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    bpy.ops.object.mode_set(mode="EDIT")
    for bone, head, tail, parent in bones:
        eb = data.edit_bones.new(bone)
        eb.head, eb.tail = head, tail
        eb.roll = 0.0
        if parent:
            eb.parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in arm.pose.bones:
        pb.rotation_mode = "QUATERNION"
    return arm


def _distance_to_segment(p, a, b):
    ab = b - a
    t = max(0.0, min(1.0, (p - a).dot(ab) / max(ab.length_squared, 1e-12)))
    return (p - (a + ab * t)).length


def skin(shape, arm, falloff=4.0):
    """Parents the shape's mesh to the armature with weights by distance: each vertex follows its
    part's candidate bones (its own first, then the neighbours it blends into), at most four,
    weighted by inverse distance to the bone raised to `falloff`."""
    obj = shape.object
    segments = {b.name: (b.head_local.copy(), b.tail_local.copy()) for b in arm.data.bones}
    parts = [0] * len(obj.data.vertices)
    obj.data.attributes["part"].data.foreach_get("value", parts)
    obj.data.attributes.remove(obj.data.attributes["part"])
    groups = {name: obj.vertex_groups.new(name=name) for name in segments}
    for v in obj.data.vertices:
        bones = shape.part_bones[parts[v.index]]
        if not bones:
            raise ValueError(f"{obj.name}: vertex {v.index} belongs to no bone")
        scored = []
        for name in bones:
            d = _distance_to_segment(v.co, *segments[name])
            scored.append((1.0 / max(d, 0.01) ** falloff, name))
        scored.sort(reverse=True)
        scored = scored[:4]
        total = sum(s for s, _ in scored)
        for s, name in scored:
            groups[name].add([v.index], s / total, "REPLACE")
    obj.parent = arm
    mod = obj.modifiers.new("Armature", "ARMATURE")
    mod.object = arm


def mirrored(rows):
    """Bone rows with every ".L" row (left side, +X) repeated as ".R", mirrored in X."""
    def flip(p):
        return (-p[0], p[1], p[2])
    out = list(rows)
    for name, head, tail, parent in rows:
        if name.endswith(".L"):
            out.append((name[:-2] + ".R", flip(head), flip(tail),
                        parent[:-2] + ".R" if parent and parent.endswith(".L") else parent))
    return out


def clip(arm, name, length, rotations=None, locations=None, scales=None):
    """A clip on the armature. `rotations` maps a bone to keys (time, (x, y, z) degrees), turns
    about the armature's own axes as they lie at rest (X to the model's left, -Y its front, Z up:
    +X tips an upright bone forward and swings a hanging one back); `locations` maps a bone to
    (time, (x, y, z) metres) offsets along the same axes, `scales` to (time, factor). A bone
    named with ".L" (left) gets the mirrored keys on its ".R" twin when the twin has none. A
    looping clip gives the same key at 0 and at `length`. Each clip keeps its own NLA track, so
    it exports under its name."""
    rotations, locations, scales = dict(rotations or {}), dict(locations or {}), dict(scales or {})
    end = max(t for table in (rotations, locations, scales) for keys in table.values() for t, _ in keys)
    if abs(end - length) > 1e-6:
        raise ValueError(f"clip {name}: its last key is at {end} s, not at its length {length} s")
    for table, mirror in ((rotations, lambda v: (v[0], -v[1], -v[2])),
                          (locations, lambda v: (-v[0], v[1], v[2])), (scales, lambda v: v)):
        for bone in [b for b in table if b.endswith(".L")]:
            twin = bone[:-2] + ".R"
            if twin not in table:
                table[twin] = [(t, mirror(v)) for t, v in table[bone]]
    action = bpy.data.actions.new(name)
    action.id_root = "OBJECT"

    def curves(bone, prop, count):
        path = f'pose.bones["{bone}"].{prop}'
        return [action.fcurves.new(path, index=i, action_group=bone) for i in range(count)]

    def key(curve, t, value):
        curve.keyframe_points.insert(t * FPS, value).interpolation = "BEZIER"

    for bone, keys in rotations.items():
        rest = arm.data.bones[bone].matrix_local.to_quaternion()
        fc = curves(bone, "rotation_quaternion", 4)
        previous = None
        for t, angles in keys:
            turn = Euler([math.radians(a) for a in angles]).to_quaternion()
            q = rest.inverted() @ turn @ rest
            if previous is not None and previous.dot(q) < 0:
                q.negate()
            previous = q
            for i in range(4):
                key(fc[i], t, q[i])
    for bone, keys in locations.items():
        rest = arm.data.bones[bone].matrix_local.to_3x3().inverted()
        fc = curves(bone, "location", 3)
        for t, offset in keys:
            local = rest @ Vector(offset)
            for i in range(3):
                key(fc[i], t, local[i])
    for bone, keys in scales.items():
        fc = curves(bone, "scale", 3)
        for t, factor in keys:
            for i in range(3):
                key(fc[i], t, factor)
    if arm.animation_data is None:
        arm.animation_data_create()
    track = arm.animation_data.nla_tracks.new()
    track.name = name
    track.strips.new(name, 0, action)
    return action


def turn_clip(obj, name, length, keys):
    """A clip that turns one object (a door's hinge, a lid): `keys` are (time, (x, y, z) degrees)
    about its parent's axes. Kept in an NLA track of its own, so it exports under its name."""
    obj.rotation_mode = "QUATERNION"
    action = bpy.data.actions.new(name)
    action.id_root = "OBJECT"
    curves = [action.fcurves.new("rotation_quaternion", index=i) for i in range(4)]
    for t, angles in keys:
        q = Euler([math.radians(a) for a in angles]).to_quaternion()
        for i, c in enumerate(curves):
            c.keyframe_points.insert(t * FPS, q[i]).interpolation = "BEZIER"
    if abs(keys[-1][0] - length) > 1e-6:
        raise ValueError(f"clip {name}: its last key is at {keys[-1][0]} s, not at its length {length} s")
    if obj.animation_data is None:
        obj.animation_data_create()
    obj.animation_data.nla_tracks.new().strips.new(name, 0, action)
    return action


def group(name, children, at=(0, 0, 0)):
    """An empty object (a node with no mesh) at `at` holding `children`, which keep their place."""
    node = bpy.data.objects.new(name, None)
    node.location = at
    bpy.context.scene.collection.objects.link(node)
    bpy.context.view_layer.update()
    for child in children:
        world = child.matrix_world.copy()
        child.parent = node
        child.matrix_world = world
    return node


def attach(obj, arm, bone):
    """Makes a separate mesh object (eyes, a lantern) follow one bone: in the file it is a child
    node of that joint, under its own name, for level data to find."""
    world = obj.matrix_world.copy()
    obj.parent = arm
    obj.parent_type = "BONE"
    obj.parent_bone = bone
    obj.matrix_world = world


def eyes(glow, at, radius, scale=(1.2, 0.5, 0.7)):
    """A creature's "Eyes" node: a pair of small flattened spheres of the glowing material, at
    `at` (the left one, +X) and its mirror image."""
    s = Shape()
    for side in (1, -1):
        s.sphere(radius, at=(side * at[0], at[1], at[2]), scale=scale, mat=glow, segments=8, rings=4)
    return s.build("Eyes")


def creature(name, bones, body, glow_eyes, clips):
    """Writes content/models/NAME.glb: the armature ("Armature", from the bone rows), the
    skinned mesh ("Body", from the Shape that `body()` gives), the eyes (`glow_eyes()`, following
    the "Head" bone) and the clips that `clips(armature)` adds."""
    begin()
    arm = rig("Armature", bones)
    shape = body()
    shape.build("Body", smooth=True, lightmap=False)
    skin(shape, arm)
    attach(glow_eyes(), arm, "Head")
    clips(arm)
    export(name)


def source_hash(script):
    """FNV-1a (64 bits, 16 hex digits) of this module's bytes followed by the script's: what a
    committed model records, and what the suite recomputes to find models older than their
    scripts."""
    h = 1469598103934665603
    for path in (os.path.join(ASSETS, "modelkit.py"), script):
        with open(path, "rb") as f:
            for byte in f.read():
                h = ((h ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return f"{h:016x}"


def _script():
    for i, arg in enumerate(sys.argv):
        if arg in ("-P", "--python"):
            return os.path.abspath(sys.argv[i + 1])
    raise RuntimeError("run as blender -b -P SCRIPT")


def export(name):
    """Writes content/models/NAME.glb from the scene and records the script and its hash in the
    file's asset extras."""
    os.makedirs(OUTPUT, exist_ok=True)
    path = os.path.join(OUTPUT, name + ".glb")
    animated = any(o.animation_data and o.animation_data.nla_tracks for o in bpy.data.objects)
    bpy.ops.export_scene.gltf(
        filepath=path, export_format="GLB", export_texcoords=True, export_normals=True,
        export_materials="EXPORT", export_colors=False, export_cameras=False, export_lights=False,
        export_extras=False, export_yup=True, export_apply=True, export_animations=animated,
        export_nla_strips=True, export_def_bones=False, export_skins=True,
        export_force_sampling=True, export_optimize_animation_size=True, export_current_frame=False,
        export_reset_pose_bones=True, export_morph=False)
    script = _script()
    _stamp(path, {"source": os.path.relpath(script, ROOT), "sourceHash": source_hash(script)})
    print(f"modelkit: wrote {os.path.relpath(path, ROOT)} ({os.path.getsize(path)} bytes)")


def _stamp(path, extras):
    """Rewrites the GLB's JSON chunk with `extras` in its asset object."""
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _ = struct.unpack_from("<4sII", data, 0)
    json_length, json_type = struct.unpack_from("<I4s", data, 12)
    if magic != b"glTF" or json_type != b"JSON":
        raise ValueError(f"{path}: not a GLB file")
    doc = json.loads(data[20:20 + json_length])
    doc["asset"]["extras"] = extras
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    rest = data[20 + json_length:]
    out = struct.pack("<4sII", b"glTF", version, 12 + 8 + len(text) + len(rest))
    out += struct.pack("<I4s", len(text), b"JSON") + text + rest
    with open(path, "wb") as f:
        f.write(out)
