/*
 * Picks out the static Models and shining baked Lights of a scene and folds the properties that
 * matter to a bake into one 64-bit hash. CollectStaticScene fills the lists and feeds the Hasher
 * in the same pass, taking Models first, then Lights, then the ambient colour. The hash depends on
 * that order, so adding, removing or reordering a hashed value makes existing bakes read as stale.
 */
#include "engine/lightmap/static_scene.h"

#include <cstdio>
#include <cstring>
#include <map>

#include "engine/anim.h"
#include "engine/nav.h"
#include "engine/physics.h"

namespace gloam {

namespace {

// FNV-1a, 64 bits, over the bytes of what it is fed.
class Hasher {
 public:
  void Bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ p[i]) * 1099511628211ull;
  }
  void Text(const std::string& s) {
    Bytes(s.data(), s.size());
    // The extra byte marks where a text ends, so "ab" followed by "c" hashes differently from "a"
    // followed by "bc".
    Bytes("", 1);
  }
  // Hashes the object's raw bytes, so T must hold its values directly: a pointer or padding bytes
  // would make the result differ between runs.
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
  std::uint64_t Result() const { return hash_; }

 private:
  std::uint64_t hash_ = 14695981039346656037ull;
};

bool Charted(PrimitiveMesh mesh) {
  return mesh == PrimitiveMesh::Box || mesh == PrimitiveMesh::Plane || mesh == PrimitiveMesh::Quad;
}

// The geometry and materials of a model file, once per file.
std::uint64_t FileHash(const ModelFile& file) {
  Hasher h;
  for (const ModelMesh& mesh : file.meshes)
    for (const ModelPrimitive& p : mesh.primitives) {
      // Fields are fed one by one, so a change to one not named here, such as uv0 or the joints,
      // does not make a bake stale.
      for (const ModelVertex& v : p.vertices) {
        h.Value(v.position);
        h.Value(v.normal);
        h.Value(v.uv1);
        h.Value(v.color);
      }
      h.Bytes(p.indices.data(), p.indices.size() * sizeof p.indices[0]);
      h.Value(p.material);
    }
  for (const ModelMaterial& m : file.materials) {
    h.Value(m.baseColor);
    h.Value(m.baseColorTexture.image);
    h.Value(m.emission);
  }
  for (const ModelImage& image : file.images) h.Bytes(image.rgba.data(), image.rgba.size());
  return h.Result();
}

}  // namespace

bool Moves(const SceneObject& object) {
  // Starts at the object itself and climbs to the root, because a moving ancestor carries along
  // everything below it.
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o->Get<Animator>() || o->Get<NavAgent>() || o->Get<RigidBody>() || o->Get<CharacterMover>())
      return true;
  return false;
}

// The pointers lead into `models`, so they are valid only while this StaticScene lives and its
// list is unchanged.
std::vector<const StaticModel*> StaticScene::Charted() const {
  std::vector<const StaticModel*> out;
  for (const StaticModel& m : models)
    if (m.charts > 0) out.push_back(&m);
  return out;
}

StaticScene CollectStaticScene(World& world) {
  StaticScene scene;
  Hasher h;
  // Keeps one hash per model file, so twenty Models sharing a file have its vertices and images
  // hashed once.
  std::map<const ModelFile*, std::uint64_t> files;
  for (const Ref<Model>& ref : world.Get<RenderSystem>().Renderers()) {
    Model* model = ref.get();
    // Skipped before anything is hashed, so a moving Model can change without making the bake
    // stale.
    if (!model || !model->Live() || Moves(model->object())) continue;
    StaticModel entry;
    entry.model = model;
    entry.key = model->object().Path();
    h.Text(entry.key);
    if (const ModelFile* file = model->file.file.get()) {
      auto [at, added] = files.try_emplace(file, 0);
      if (added) at->second = FileHash(*file);
      h.Text(model->file.path);
      h.Value(at->second);
      const auto& objects = model->NodeObjects();
      bool anyLightmapped = false;
      for (std::size_t n = 0; n < objects.size(); ++n) {
        // NodeObjects runs parallel to the file's nodes: index n means the same node in both.
        const ModelNode& node = file->nodes[n];
        const SceneObject* object = objects[n].get();
        if (node.mesh < 0 || node.skin >= 0 || !object || !object->Live()) continue;
        // One primitive that is skinned or lacks lightmap coordinates is enough to leave the whole
        // node without a lightmap.
        bool lightmapped = true;
        for (const ModelPrimitive& p : file->meshes[static_cast<std::size_t>(node.mesh)].primitives)
          lightmapped = lightmapped && p.lightmapUvs && !p.skinned;
        entry.nodes.push_back(static_cast<int>(n));
        entry.nodeLightmapped.push_back(lightmapped);
        anyLightmapped = anyLightmapped || lightmapped;
        h.Value(static_cast<int>(n));
        h.Value(object->transform().LocalToWorld());
      }
      // The object's path and the file's hash have been fed by now, so a Model dropped here still
      // counts in the scene's hash.
      if (entry.nodes.empty()) continue;
      // Counts nodes, not lightmapped ones: a file of 5 nodes with 2 lightmapped gives 5, which
      // lets a chart be looked up by node index.
      entry.charts = anyLightmapped ? static_cast<int>(objects.size()) : 0;
    } else {
      entry.charts = model->mesh == PrimitiveMesh::Box ? 6 : Charted(model->mesh) ? 1 : 0;
      h.Value(model->mesh);
      h.Value(model->transform().LocalToWorld());
    }
    h.Value(model->color);
    h.Text(model->texture.name);
    h.Value(model->tiling);
    h.Value(model->castShadows);
    scene.models.push_back(std::move(entry));
  }
  for (const Ref<Light>& ref : world.Get<RenderSystem>().Lights()) {
    Light* light = ref.get();
    // Switching a baked light off takes it out of the hash as well, so the existing bake then
    // reads as stale.
    if (!light || !light->baked || !light->IsShining()) continue;
    scene.lights.push_back(light);
    const Transform& t = light->transform();
    h.Text(light->object().Path());
    h.Value(light->type);
    h.Value(t.Position());
    h.Value(t.Forward());
    h.Value(light->color);
    h.Value(light->intensity);
    h.Value(light->range);
    h.Value(light->coneAngle);
    h.Value(light->size);
  }
  const Color& ambient = world.Get<RenderSystem>().Settings().ambient;
  scene.ambient = {ambient.r, ambient.g, ambient.b};
  h.Value(scene.ambient);
  scene.hash = h.Result();
  return scene;
}

std::string HashText(std::uint64_t hash) {
  // Sixteen digits and the terminator. The padding matters because Check compares texts: 255
  // becomes 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace gloam
