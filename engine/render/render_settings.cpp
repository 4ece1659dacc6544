/*
 * Gives access to fog and ambient light by two routes, and converts fog to and from JSON. The
 * class-wide properties read and write the running World's settings at once. A scene's "render"
 * section is instead parsed whole into a fresh RenderSettings and handed to the RenderSystem,
 * which holds it until the scene has loaded. Bad input throws ValueError before anything is handed
 * over.
 */
#include "engine/render/render_settings.h"

#include "engine/core/world.h"
#include "engine/level/scene_sections.h"
#include "engine/reflect/field_traits.h"
#include "engine/render/render_system.h"

namespace gloam {

GLOAM_DESCRIBE(RenderSettings, void) {
  r.ClassWideProperty("fog", &RenderSettings::Fog, &RenderSettings::SetFog);
  r.ClassWideProperty("ambient", &RenderSettings::Ambient, &RenderSettings::SetAmbient);
}

RenderSettings& RenderSettings::Current() { return Of(World::Current()); }
RenderSettings& RenderSettings::Of(World& world) { return world.Get<RenderSystem>().Settings(); }

// Returns a copy, so changing one field means reading the whole, editing it and passing it back to
// SetFog.
FogSettings RenderSettings::Fog() {
  World* world = World::CurrentOrNull();
  return world ? Of(*world).fog : FogSettings{};
}

void RenderSettings::SetFog(FogSettings fog) {
  if (World* world = World::CurrentOrNull()) Of(*world).fog = fog;
}

Color RenderSettings::Ambient() {
  World* world = World::CurrentOrNull();
  return world ? Of(*world).ambient : RenderSettings{}.ambient;
}

void RenderSettings::SetAmbient(Color ambient) {
  if (World* world = World::CurrentOrNull()) Of(*world).ambient = ambient;
}

namespace {

float Number(const Json& j, const char* key) {
  if (!j.is_number()) throw ValueError(std::string(key) + ": expected a number, got " + DescribeJson(j));
  return j.get<float>();
}

Color ColorOf(const Json& j, const char* key) {
  try {
    return FieldTraits<Color>::FromJson(j, NoObjects());
  } catch (const ValueError& e) {
    throw ValueError(std::string(key) + ": " + e.what());
  }
}

RenderSettings Parse(const Json& j) {
  if (!j.is_object()) throw ValueError("expected an object, got " + DescribeJson(j));
  // Starting from the defaults keeps an omitted key from inheriting the previous scene's value.
  RenderSettings settings;
  for (const auto& [key, value] : j.items()) {
    if (key == "ambient")
      settings.ambient = ColorOf(value, "ambient");
    else if (key == "fog")
      settings.fog = FieldTraits<FogSettings>::FromJson(value, NoObjects());
    else
      throw ValueError(UnknownKey(key, " (known: ambient, fog)"));
  }
  // Checked after the loop, as either distance may still be a default: a lone start of 400 fails
  // against the default end of 300. Equal distances pass.
  if (settings.fog.end < settings.fog.start) throw ValueError("fog: end lies before start");
  return settings;
}

// The variable exists for its initialiser, which registers the handler during static
// initialisation.
const bool renderSection = RegisterSceneSection("render", [](const Json& value, World& world) {
  world.Get<RenderSystem>().SetSceneSettings(Parse(value));
});

}  // namespace

Json FieldTraits<FogSettings>::ToJson(const FogSettings& fog) {
  return {{"enabled", fog.enabled},
          {"color", FieldTraits<Color>::ToJson(fog.color)},
          {"start", fog.start},
          {"end", fog.end}};
}

FogSettings FieldTraits<FogSettings>::FromJson(const Json& j, const ValueContext&) {
  FogSettings fog;
  if (j.is_boolean()) {
    fog.enabled = j.get<bool>();
    return fog;
  }
  if (!j.is_object()) throw ValueError("fog: expected an object or false, got " + DescribeJson(j));
  // An object alone turns fog on. Set before the loop so that an "enabled" key has the last word
  // wherever it stands.
  fog.enabled = true;
  for (const auto& [key, value] : j.items()) {
    if (key == "enabled") {
      if (!value.is_boolean()) throw ValueError("fog.enabled: expected true or false, got " + DescribeJson(value));
      fog.enabled = value.get<bool>();
    } else if (key == "color") {
      fog.color = ColorOf(value, "fog.color");
    } else if (key == "start") {
      fog.start = Number(value, "fog.start");
    } else if (key == "end") {
      fog.end = Number(value, "fog.end");
    } else {
      throw ValueError("fog: " + UnknownKey(key, " (known: enabled, color, start, end)"));
    }
  }
  return fog;
}

}  // namespace gloam

GLOAM_VALUE_CODEC(gloam::FogSettings)
