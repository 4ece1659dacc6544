#include "engine/render/shader_sources.h"

namespace gloam::shaders {

const char* const kVersion = "#version 330 core\n";

// The lit program is compiled per variant (see LitVariant): SHADOWED_SPOTS, SPOTS (point lights
// among them, with a cone that takes in every direction) and DIRECTIONALS count the lights of each
// kind, in that order in the arrays (shadowed spot i samples layer uShadowLayer[i] of the shadow
// maps), and LIGHTS all of them; FOG and POST are 0 or 1. Untextured draws sample a white texel. llvmpipe runs both sides of
// every branch for every pixel, and a loop whose count is known only at run time indexes the
// light arrays pixel by pixel, so whatever a draw does not need is left out when the program is
// compiled rather than skipped at run time. MODEL (a model file's mesh) adds the second texture
// coordinates, vertex colours and the material's normal map, emission map and roughness; SKINNED
// moves each vertex by its four joints, whose matrices are the rows of uJoints (four texels each).
// LIGHTMAP (a static surface of a baked scene) takes the light of the baked lamps, their bounces
// and the occluded ambient light from one fetch of its lightmap page (RGBM, see baked_light.h) in
// place of uAmbient; the lights left in the arrays are the dynamic ones. A model file's mesh finds
// its lightmap through its second coordinates, a primitive through its first, with a box's chart
// picked by the face's normal. Other draws take uAmbient plus uAmbientSlope times the normal (a
// light probe's, zero without a bake).
//
// Every draw is instanced: what differs between the copies of a mesh (placement, colour, emission,
// texture tiling, the lightmap chart of a surface with one) comes per instance as vertex
// attributes (see GlMesh::Draw); a box's six charts stay uniforms.
const char* const kInstance = R"(
layout(location = 7) in mat4 aModel;  // locations 7 to 10
layout(location = 11) in vec4 aColor;
layout(location = 12) in vec3 aEmission;
layout(location = 13) in vec2 aTiling;
layout(location = 14) in vec4 aLightmapChart;  // x, y, width, height in the page
)";

const char* const kSkinning = R"(
#if SKINNED
layout(location = 5) in uvec4 aJoints;
layout(location = 6) in vec4 aWeights;
uniform sampler2D uJoints;
mat4 Joint(uint j) {
  int row = int(j);
  return mat4(texelFetch(uJoints, ivec2(0, row), 0), texelFetch(uJoints, ivec2(1, row), 0),
              texelFetch(uJoints, ivec2(2, row), 0), texelFetch(uJoints, ivec2(3, row), 0));
}
mat4 Skin() {
  return Joint(aJoints.x) * aWeights.x + Joint(aJoints.y) * aWeights.y +
         Joint(aJoints.z) * aWeights.z + Joint(aJoints.w) * aWeights.w;
}
#endif
)";

const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#if MODEL
layout(location = 3) in vec2 aUv1;
layout(location = 4) in vec4 aVertexColor;
out vec2 vUv1;
#endif
uniform mat4 uViewProjection;
#if MODEL
out vec4 vColor;  // the instance's colour times the vertex's
#else
flat out vec4 vColor;
#endif
flat out vec3 vEmission;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#if LIGHTMAP
uniform vec4 uLightmapCharts[6];  // a box's, one a face
uniform float uFaceCharts;        // 1: a box, one chart a face; 0: one chart, aLightmapChart
out vec2 vLightmapUv;
#endif
#if SHADOWED_SPOTS > 0
uniform vec4 uLightPosition[LIGHTS];
uniform mat4 uShadowMatrix[SHADOWED_SPOTS];
out vec4 vShadow[SHADOWED_SPOTS];
#endif
void main() {
  mat3 normalMatrix = transpose(inverse(mat3(aModel)));
#if SKINNED
  mat4 skin = Skin();
  vec4 world = aModel * (skin * vec4(aPosition, 1.0));
  vNormal = normalMatrix * (mat3(skin) * aNormal);
#else
  vec4 world = aModel * vec4(aPosition, 1.0);
  vNormal = normalMatrix * aNormal;
#endif
  vWorld = world.xyz;
  vUv = aUv * aTiling;
  vEmission = aEmission;
#if MODEL
  vUv1 = aUv1 * aTiling;
  vColor = aColor * aVertexColor;
#else
  vColor = aColor;
#endif
#if LIGHTMAP
#if MODEL
  vLightmapUv = aLightmapChart.xy + aUv1 * aLightmapChart.zw;
#else
  vec3 a = abs(aNormal);
  int axis = a.x > 0.5 ? 0 : (a.y > 0.5 ? 1 : 2);
  int face = axis * 2 + (aNormal[axis] > 0.0 ? 1 : 0);
  vec4 chart = uFaceCharts > 0.5 ? uLightmapCharts[face] : aLightmapChart;
  vLightmapUv = chart.xy + aUv * chart.zw;
#endif
#endif
#if SHADOWED_SPOTS > 0
  // Shadow-map coordinates are linear in the position, so the vertices can work them out.
  // Offsetting along the normal and towards the light keeps lit surfaces from shadowing themselves.
  vec3 n = normalize(vNormal);
  for (int i = 0; i < SHADOWED_SPOTS; ++i) {
    vec3 toLight = normalize(uLightPosition[i].xyz - world.xyz);
    vShadow[i] = uShadowMatrix[i] * vec4(world.xyz + n * 0.02 + toLight * 0.01, 1.0);
  }
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];   // xyz; w = 1 / range squared
uniform vec4 uLightDirection[LIGHTS];  // xyz, the way it shines
uniform vec3 uLightColor[LIGHTS];      // rgb times intensity
uniform vec2 uLightCone[LIGHTS];       // cosines of the outer and inner cone
#endif
#if SHADOWED_SPOTS > 0
uniform sampler2DArrayShadow uShadowMaps;
in vec4 vShadow[SHADOWED_SPOTS];
#endif
#if LIGHTMAP
uniform sampler2D uLightmap;
in vec2 vLightmapUv;
#else
uniform vec3 uAmbient;
uniform mat3 uAmbientSlope;
#endif
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFog;  // start, end
#if MODEL
in vec4 vColor;
#else
flat in vec4 vColor;
#endif
flat in vec3 vEmission;
#if BRIGHTNESS
uniform float uDisplayGamma;  // 1 / the player's brightness
#endif
uniform sampler2D uTexture;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
#if MODEL
in vec2 vUv1;
uniform sampler2D uNormalMap;    // flat where the material has none
uniform sampler2D uEmissionMap;  // white where the material has none
uniform vec3 uUvSets;            // 0 or 1: which coordinates the base, normal and emission maps take
uniform float uNormalScale;
uniform vec2 uSpecular;          // exponent, strength (from the material's roughness)

vec2 UvSet(float set) { return mix(vUv, vUv1, set); }

// The normal map in the frame the surface's texture coordinates make on screen.
vec3 MappedNormal(vec3 n) {
  vec2 uv = UvSet(uUvSets.y);
  vec3 dp1 = dFdx(vWorld), dp2 = dFdy(vWorld);
  vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
  vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
  vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
  vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
  float scale = inversesqrt(max(max(dot(t, t), dot(b, b)), 1e-20));
  vec3 m = texture(uNormalMap, uv).xyz * 2.0 - 1.0;
  m.xy *= uNormalScale;
  return normalize(mat3(t * scale, b * scale, n) * m);
}
#endif

vec3 gNormal, gToEye, gLight, gShine;

void Shine(vec3 l, vec3 radiance) {
  float diffuse = max(dot(gNormal, l), 0.0);
  float s = max(dot(gNormal, normalize(l + gToEye)), 0.0);
#if MODEL
  s = pow(s, uSpecular.x) * uSpecular.y;
#else
  s *= s; s *= s; s *= s; s *= s; s *= s;  // to the 32nd power
  s *= 0.15;
#endif
  gLight += radiance * diffuse;
  gShine += radiance * (diffuse > 0.0 ? s : 0.0);
}

#if LIGHTS > 0
// Direction to a positional light and its falloff with distance.
vec3 ToLight(int i, out float falloff) {
  vec3 d = uLightPosition[i].xyz - vWorld;
  float dist2 = dot(d, d);
  float r2 = dist2 * uLightPosition[i].w;
  float window = clamp(1.0 - r2, 0.0, 1.0);
  falloff = window * window / (1.0 + 25.0 * r2);
  return d * inversesqrt(max(dist2, 1e-8));
}

float Cone(int i, vec3 l) { return smoothstep(uLightCone[i].x, uLightCone[i].y, dot(-l, uLightDirection[i].xyz)); }
#endif

#if SHADOWED_SPOTS > 0
uniform float uShadowLayer[SHADOWED_SPOTS];

float Shadow(int i) {
  vec4 clip = vShadow[i];
  vec3 p = clip.xyz / clip.w * 0.5 + 0.5;
  // One comparison, filtered over 2 x 2 texels by the hardware: the edge is softened over a texel
  // for four depth compares (llvmpipe pays for every tap at every pixel the light may reach).
  float lit = texture(uShadowMaps, vec4(p.xy, uShadowLayer[i], p.z));
  // Beyond the map's edge nothing is in shadow.
  bool outside = any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)));
  return outside || clip.w <= 0.0 || p.z >= 1.0 ? 1.0 : lit;
}
#endif

void main() {
#if MODEL
  vec4 albedo = vColor * texture(uTexture, UvSet(uUvSets.x));
  // Two-sided materials show their back faces, whose normals turn round to the camera.
  gNormal = MappedNormal(normalize(gl_FrontFacing ? vNormal : -vNormal));
#else
  vec4 albedo = vColor * texture(uTexture, vUv);
  // Back faces are culled, so every fragment faces the camera.
  gNormal = normalize(vNormal);
#endif
  vec3 fromEye = vWorld - uCameraPosition;
  float eyeDistance = length(fromEye);
  gToEye = -fromEye / max(eyeDistance, 1e-4);
#if LIGHTMAP
  vec4 baked = texture(uLightmap, vLightmapUv);
  gLight = baked.rgb * (baked.a * RGBM_RANGE);
#else
  gLight = max(uAmbient + uAmbientSlope * gNormal, vec3(0.0));
#endif
  gShine = vec3(0.0);
  float falloff = 0.0;
#if SHADOWED_SPOTS > 0
  for (int i = 0; i < SHADOWED_SPOTS; ++i) {
    vec3 l = ToLight(i, falloff);
    Shine(l, uLightColor[i] * (falloff * Cone(i, l) * Shadow(i)));
  }
#endif
#if SPOTS > 0
  for (int i = SHADOWED_SPOTS; i < SHADOWED_SPOTS + SPOTS; ++i) {
    vec3 l = ToLight(i, falloff);
    Shine(l, uLightColor[i] * (falloff * Cone(i, l)));
  }
#endif
#if DIRECTIONALS > 0
  for (int i = LIGHTS - DIRECTIONALS; i < LIGHTS; ++i) Shine(-uLightDirection[i].xyz, uLightColor[i]);
#endif
#if MODEL
  vec3 color = albedo.rgb * gLight + gShine + vEmission * texture(uEmissionMap, UvSet(uUvSets.z)).rgb;
#else
  vec3 color = albedo.rgb * gLight + gShine + vEmission;
#endif
#if FOG
  color = mix(uFogColor, color, clamp((uFog.y - eyeDistance) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0));
#endif
#if POST
  color = PostEffects(color);
#endif
#if BRIGHTNESS
  color = pow(max(color, vec3(0.0)), vec3(uDisplayGamma));
#endif
  fragColor = vec4(color, albedo.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
void main() {
#if SKINNED
  gl_Position = uViewProjection * aModel * (Skin() * vec4(aPosition, 1.0));
#else
  gl_Position = uViewProjection * aModel * vec4(aPosition, 1.0);
#endif
}
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the screen, on the far plane: drawn after the opaque scene with a
// less-or-equal depth test, it fills only what the scene left empty. No vertex buffer needed.
const char* const kBackgroundVertex = R"(
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// Per-pixel effects, applied where each colour is made (the lit program, the background) rather
// than in a pass of its own: a full-screen pass and the float buffer it reads cost llvmpipe as
// much as the scene. They need no neighbouring pixels, so the result is the same.
const char* const kPostEffects = R"(
uniform int uToneMapping;
uniform float uExposure;
uniform float uSaturation;
uniform float uVignette;
uniform float uVignetteSmoothness;
uniform float uGrain;
uniform vec2 uViewport;  // width, height in pixels
uniform float uFrame;

// A fitted filmic curve: soft toe in the shadows, gentle shoulder for the flashlight's hot spot.
vec3 Filmic(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

float Hash(vec3 p) {
  p = fract(p * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z);
}

vec3 PostEffects(vec3 c) {
  c *= uExposure;
  if (uToneMapping == 1) c = Filmic(c);
  float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
  c = mix(vec3(luma), c, uSaturation);
  float aspect = uViewport.x / max(uViewport.y, 1.0);
  vec2 d = (gl_FragCoord.xy / uViewport - 0.5) * vec2(aspect, 1.0);
  float r = length(d) / length(vec2(aspect, 1.0) * 0.5);  // 0 in the centre, 1 in the corners
  float edge = max(uVignetteSmoothness, 0.01);
  c *= 1.0 - uVignette * smoothstep(1.0 - edge * 1.4, 1.0 + edge * 0.2, r);
  float grain = Hash(vec3(gl_FragCoord.xy, uFrame)) - 0.5;
  c += grain * uGrain * (0.5 + 0.5 * sqrt(max(luma, 0.0)));
  return clamp(c, 0.0, 1.0);
}
)";

const char* const kBackgroundFragment = R"(
uniform vec3 uBackground;
out vec4 fragColor;
void main() { fragColor = vec4(PostEffects(uBackground), 1.0); }
)";

const char* const kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kOverlayFragment = R"(#version 330 core
uniform sampler2D uImage;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uImage, vUv); }
)";

}  // namespace gloam::shaders
