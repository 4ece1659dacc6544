#include "engine/render/light.h"

namespace gloam {

GLOAM_DESCRIBE(Light, Component) {
  // "type" names the component in level data, so the kind of light is "lightType" there.
  r.Field("lightType", &Light::type);
  r.Field("intensity", &Light::intensity);
  r.Field("range", &Light::range);
  r.Field("spotAngle", &Light::spotAngle);
  r.Field("color", &Light::color);
  r.Field("shadows", &Light::shadows);
}

}  // namespace gloam
