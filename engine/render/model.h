#pragma once
// Draws a primitive shape with a simple material at its object's world transform:
//   mesh      box | plane | cylinder | sphere | capsule | quad (see primitive_mesh.h)
//   color     the surface colour, multiplied with the texture
//   emission  light the surface gives off by itself (not lit, not shadowed, still fogged)
//   texture   a drawn texture name or a PNG below content/ (see texture_source.h); "" for none
//   tiling    how often the texture repeats across the shape
//   castShadows  whether it shades shadowing spot lights

#include "engine/core.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/texture_source.h"

namespace gloam {

class Model : public Component {
  GLOAM_CLASS(Model)
 public:
  PrimitiveMesh mesh = PrimitiveMesh::Box;
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  TextureName texture;
  Vec2 tiling{1, 1};
  bool castShadows = true;

  void OnCreate() override;
};

}  // namespace gloam
