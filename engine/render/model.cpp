#include "engine/render/model.h"

#include "engine/render/render_system.h"

namespace gloam {

GLOAM_DESCRIBE(Model, Component) {
  r.Field("mesh", &Model::mesh);
  r.Field("color", &Model::color);
  r.Field("emission", &Model::emission);
  r.Field("texture", &Model::texture);
  r.Field("tiling", &Model::tiling);
  r.Field("castShadows", &Model::castShadows);
}

void Model::OnCreate() { world().Get<RenderSystem>().AddRenderer(*this); }

}  // namespace gloam
