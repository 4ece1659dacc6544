/*
 * Ties the post-processing settings to their keys in level data, each key spelled like the member
 * it fills.
 */
#include "engine/render/post_process_layer.h"

namespace gloam {

GLOAM_DESCRIBE(PostProcessLayer, Component) {
  r.Field("toneMapping", &PostProcessLayer::toneMapping);
  r.Field("exposure", &PostProcessLayer::exposure);
  r.Field("saturation", &PostProcessLayer::saturation);
  r.Field("vignette", &PostProcessLayer::vignette);
  r.Field("vignetteSmoothness", &PostProcessLayer::vignetteSmoothness);
  r.Field("grain", &PostProcessLayer::grain);
}

}  // namespace gloam
