/*
 * Lists the MeshRenderer's fields under the names they are described by, and adds each component
 * to its world's RenderSystem when it is created.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/render/render_system.h"

namespace gloam {

GLOAM_DESCRIBE(MeshRenderer, Component) {
  r.Field("mesh", &MeshRenderer::mesh);
  r.Field("color", &MeshRenderer::color);
  r.Field("emission", &MeshRenderer::emission);
  r.Field("texture", &MeshRenderer::texture);
  r.Field("tiling", &MeshRenderer::tiling);
  r.Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::OnCreate() { world().Get<RenderSystem>().AddRenderer(*this); }

}  // namespace gloam
