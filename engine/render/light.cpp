#include "engine/render/light.h"

namespace gloam {

GLOAM_DESCRIBE(Light, Component) {
  r.Field("type", &Light::type);
  r.Field("intensity", &Light::intensity);
  r.Field("range", &Light::range);
  r.Field("spotAngle", &Light::spotAngle);
  r.Field("color", &Light::color);
  r.Field("shadows", &Light::shadows);
}

}  // namespace gloam
