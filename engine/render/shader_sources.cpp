#include "engine/render/shader_sources.h"

namespace gloam::shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec2 uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = mat3(uNormalMatrix) * aNormal;
  vUv = aUv * uTiling;
  gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
const int MAX_LIGHTS = 8;
const int MAX_SHADOWS = 4;
uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];   // xyz; w = range
uniform vec4 uLightDirection[MAX_LIGHTS];  // xyz; w = 0 spot, 1 point, 2 directional
uniform vec4 uLightColor[MAX_LIGHTS];      // rgb times intensity; w = shadow layer or -1
uniform vec2 uLightCone[MAX_LIGHTS];       // cosines of the outer and inner cone
uniform mat4 uShadowMatrix[MAX_SHADOWS];
uniform sampler2DArrayShadow uShadowMaps;
uniform vec2 uShadowTexel;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, 1 when on
uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uTexture;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;

float Shadow(int layer, vec3 normal, vec3 toLight) {
  // Offsetting along the normal keeps lit surfaces from shadowing themselves.
  vec3 world = vWorld + normal * 0.02 + toLight * 0.01;
  vec4 clip = uShadowMatrix[layer] * vec4(world, 1.0);
  vec3 p = clip.xyz / clip.w * 0.5 + 0.5;
  if (clip.w <= 0.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  // 3 x 3 comparisons, each filtered over 2 x 2 texels by the hardware: soft edges.
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(uShadowMaps, vec4(p.xy + vec2(x, y) * 1.5 * uShadowTexel, float(layer), p.z));
  return lit / 9.0;
}

void main() {
  vec4 albedo = uColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 light = uAmbient;
  vec3 shine = vec3(0.0);
  for (int i = 0; i < uLightCount; ++i) {
    float kind = uLightDirection[i].w;
    vec3 l;
    float falloff = 1.0;
    if (kind > 1.5) {
      l = -uLightDirection[i].xyz;
    } else {
      vec3 d = uLightPosition[i].xyz - vWorld;
      float dist = length(d);
      l = d / max(dist, 1e-4);
      float r = dist / uLightPosition[i].w;
      float window = clamp(1.0 - r * r, 0.0, 1.0);
      falloff = window * window / (1.0 + 25.0 * r * r);
      if (kind < 0.5)
        falloff *= smoothstep(uLightCone[i].x, uLightCone[i].y, dot(-l, uLightDirection[i].xyz));
    }
    float diffuse = max(dot(n, l), 0.0);
    if (diffuse <= 0.0 || falloff <= 0.0) continue;
    int layer = int(uLightColor[i].w);
    float shadow = layer >= 0 ? Shadow(layer, n, l) : 1.0;
    vec3 radiance = uLightColor[i].rgb * falloff * shadow;
    light += radiance * diffuse;
    shine += radiance * pow(max(dot(n, normalize(l + toEye)), 0.0), 32.0) * 0.15;
  }
  vec3 color = albedo.rgb * light + shine + uEmission;
  if (uFog.z > 0.5) {
    float dist = length(uCameraPosition - vWorld);
    float clear = clamp((uFog.y - dist) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    color = mix(uFogColor, color, clear);
  }
  fragColor = vec4(color, albedo.a);
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// One triangle that covers the screen; no vertex buffer needed.
const char* const kFullscreenVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kPostFragment = R"(#version 330 core
uniform sampler2D uScene;
uniform int uEnabled;
uniform int uToneMapping;
uniform float uExposure;
uniform float uSaturation;
uniform float uVignette;
uniform float uVignetteSmoothness;
uniform float uGrain;
uniform float uAspect;
uniform float uFrame;
in vec2 vUv;
out vec4 fragColor;

// A fitted filmic curve: soft toe in the shadows, gentle shoulder for the flashlight's hot spot.
vec3 Filmic(vec3 x) {
  return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

float Hash(vec3 p) {
  p = fract(p * 0.1031);
  p += dot(p, p.zyx + 31.32);
  return fract((p.x + p.y) * p.z);
}

void main() {
  vec3 c = texture(uScene, vUv).rgb;
  if (uEnabled == 1) {
    c *= uExposure;
    if (uToneMapping == 1) c = Filmic(c);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uSaturation);
    vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0);
    float r = length(d) / length(vec2(uAspect, 1.0) * 0.5);  // 0 in the centre, 1 in the corners
    float edge = max(uVignetteSmoothness, 0.01);
    c *= 1.0 - uVignette * smoothstep(1.0 - edge * 1.4, 1.0 + edge * 0.2, r);
    float grain = Hash(vec3(gl_FragCoord.xy, uFrame)) - 0.5;
    c += grain * uGrain * (0.5 + 0.5 * sqrt(max(luma, 0.0)));
  }
  fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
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
