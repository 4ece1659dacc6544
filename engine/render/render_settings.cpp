/*
 * Reads the scene's top-level "render" section into a RenderSettings and hands it to the world's
 * RenderSystem. Parse walks the keys and passes each value to a reader for its type, and a value
 * of the wrong shape throws a ValueError. The section is parsed in full before SetSceneSettings
 * runs, so one that throws leaves the pending settings untouched. Keys left out keep the struct's
 * defaults.
 */
#include "engine/render/render_settings.h"

#include "engine/core/world.h"
#include "engine/level/scene_sections.h"
#include "engine/render/render_system.h"

namespace gloam {

RenderSettings& RenderSettings::Current() { return Of(World::Current()); }
RenderSettings& RenderSettings::Of(World& world) { return world.Get<RenderSystem>().Settings(); }

namespace {

float Number(const Json& j, const char* key) {
  if (!j.is_number()) throw ValueError(std::string(key) + ": expected a number, got " + DescribeJson(j));
  return j.get<float>();
}

// Catches the trait's error only to put the key in front, so a bad fog colour is reported as
// "fog.color: ...".
Color ColorOf(const Json& j, const char* key) {
  try {
    return FieldTraits<Color>::FromJson(j, NoObjects());
  } catch (const ValueError& e) {
    throw ValueError(std::string(key) + ": " + e.what());
  }
}

FogSettings ParseFog(const Json& j) {
  FogSettings fog;
  if (j.is_boolean()) {
    fog.enabled = j.get<bool>();
    return fog;
  }
  if (!j.is_object()) throw ValueError("fog: expected an object or false, got " + DescribeJson(j));
  // Set before the loop, so an "enabled" key overrides it wherever it stands in the object.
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
      throw ValueError("fog: unknown key \"" + key + "\" (known: enabled, color, start, end)");
    }
  }
  // Checked after the loop because either key may be missing: { "start": 400 } alone fails, as end
  // stays at 300.
  if (fog.end < fog.start) throw ValueError("fog: end lies before start");
  return fog;
}

RenderSettings Parse(const Json& j) {
  if (!j.is_object()) throw ValueError("expected an object, got " + DescribeJson(j));
  RenderSettings settings;
  for (const auto& [key, value] : j.items()) {
    if (key == "ambient")
      settings.ambient = ColorOf(value, "ambient");
    else if (key == "fog")
      settings.fog = ParseFog(value);
    else
      throw ValueError("unknown key \"" + key + "\" (known: ambient, fog)");
  }
  return settings;
}

const bool renderSection = RegisterSceneSection("render", [](const Json& value, World& world) {
  world.Get<RenderSystem>().SetSceneSettings(Parse(value));
});

}  // namespace

}  // namespace gloam
