#pragma once
// Draws a shape with a simple material at its object's world transform: one of the primitive
// shapes, or the meshes of a model file.
//   mesh      box | plane | cylinder | sphere | capsule | quad (see primitive_mesh.h)
//   file      a model file below content/ ("models/monster.glb", see engine/model); when given,
//             it is drawn in place of `mesh`, with its own materials tinted by `color`
//   node      with `file`: only this node of the file and what hangs below it, drawn at this
//             object (the node's own placement in the file left out); "" for the whole file
//   color     the surface colour, multiplied with the texture
//   emission  light the surface gives off by itself (not lit, not shadowed, still fogged)
//   texture   a drawn texture name or a PNG below content/ (see texture_source.h); "" for none
//   picture   not level data: a picture that code draws at run time (the writing on a note), used
//             in place of `texture` while set
//   tiling    how often the texture repeats across the shape
//   castShadows  whether it shades shadowing spot lights
//
// A model file's nodes become child objects named after them, in the file's hierarchy, so that
// level data can hang lights, colliders and effects on a named node ("Monster/Armature/Head"):
// a child that level data (or a template) already gave that name is taken as the node's object,
// keeping its components and children, with its transform set from the file. Animators move
// these objects; skinned meshes follow their joints' objects.

#include "engine/core.h"
#include "engine/model/model_library.h"
#include "engine/render/overlay.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/texture_source.h"

#include <memory>
#include <vector>

namespace gloam {

// Where a static Model's baked light lies, set while a bake of its scene is loaded: one page of
// the lightmaps and, per chart, the rectangle of the page (x, y, width, height as fractions of
// it) that its lightmap coordinates fill. A box has six charts, one a face (-X, +X, -Y, +Y, -Z,
// +Z); a plane or a quad one; a model file one per node (by node index; nodes without a mesh
// or not lightmapped have an empty rectangle). Without a page (-1) the Model takes its light from
// the probes when a bake is loaded.
struct LightmapPlacement {
  int page = -1;
  std::vector<Vec4> charts;
};

class Model : public Component {
  GLOAM_CLASS(Model)
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  ModelFileRef file;
  std::string node;
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  TextureName texture;
  std::shared_ptr<const OverlayImage> picture;
  Vec2 tiling{1, 1};
  bool castShadows = true;
  LightmapPlacement lightmap;  // not level data: the loaded bake sets it

  void OnCreate() override;

  // With a file, once created: the object of each of its nodes (index as in the file), null for
  // nodes outside `node`'s subtree.
  const std::vector<Ref<SceneObject>>& NodeObjects() const { return nodes_; }
  // The node drawn at this object itself (the one `node` names), or -1 for the whole file.
  int TopNode() const { return top_; }

 private:
  void BuildNodes(int index, SceneObject& object);
  // The child of `parent` named as the node, made when there is none.
  SceneObject& ChildFor(SceneObject& parent, int index);

  std::vector<Ref<SceneObject>> nodes_;
  int top_ = -1;
};

}  // namespace gloam
