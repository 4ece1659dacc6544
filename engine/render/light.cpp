#include "engine/render/light.h"

#include "engine/render/render_system.h"

namespace gloam {

GLOAM_DESCRIBE(Light, Component) {
  // "type" names the component in level data, so the kind of light is "lightType" there.
  r.Field("lightType", &Light::type);
  r.Field("intensity", &Light::intensity).Range(0, FieldRange::kNoMax);
  r.Field("range", &Light::range).Range(0, FieldRange::kNoMax);
  r.Field("coneAngle", &Light::coneAngle).Range(0, 180, FieldRange::Ends::OpenBelow);
  r.Field("color", &Light::color);
  r.Field("shadows", &Light::shadows);
  r.Field("baked", &Light::baked);
  r.Field("size", &Light::size).Range(0, FieldRange::kNoMax);
}

void Light::OnCreate() { world().Get<RenderSystem>().AddLight(*this); }

}  // namespace gloam
