#pragma once
// The renderer's GLSL programs (module-internal). Lighting happens in world coordinates; only the
// view-projection matrices carry the turn into OpenGL's right-handed clip space.
//
// The lit and background sources have no #version line: they are put together behind kVersion
// and the #defines of their variant (see LitPrograms), the background after kPostEffects.

namespace gloam::shaders {

constexpr int kMaxLights = 8;
constexpr int kMaxShadowMaps = 4;

extern const char* const kVersion;
extern const char* const kInstance;  // before a lit or depth vertex shader
extern const char* const kSkinning;  // before a vertex shader, with SKINNED defined
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kPostEffects;
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace gloam::shaders
