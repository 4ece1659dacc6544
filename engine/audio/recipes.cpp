#include "engine/audio/recipes.h"

#include <utility>

#include "engine/audio/recipe_set.h"
#include "engine/audio/synth.h"

namespace gloam {

namespace {

using Recipe = recipes::Samples (*)(RecipeParams&);

constexpr std::pair<const char*, Recipe> kRecipes[] = {
    {"footstep", &recipes::Footstep},   {"breathing", &recipes::Breathing},
    {"drone", &recipes::Drone},         {"cough", &recipes::Cough},
    {"click", &recipes::Click},         {"door", &recipes::Door},
    {"scream", &recipes::Scream},       {"creak", &recipes::Creak},
    {"heartbeat", &recipes::Heartbeat}, {"rain", &recipes::Rain},
    {"wind", &recipes::Wind},           {"tone", &recipes::Tone},
};

std::string KnownNames() {
  std::string out;
  for (const auto& [name, recipe] : kRecipes) out += (out.empty() ? "" : ", ") + std::string(name);
  return out;
}

// The recipe's samples, or with `lengthOnly` a buffer of their length left silent.
recipes::Samples Run(const Json& recipe, bool lengthOnly) {
  if (!recipe.is_object())
    throw ValueError("expected a recipe object, got " + DescribeJson(recipe));
  const auto kind = recipe.find("recipe");
  if (kind == recipe.end() || !kind->is_string())
    throw ValueError("a recipe needs a \"recipe\" field naming one of " + KnownNames());
  for (const auto& [name, make] : kRecipes) {
    if (*kind != name) continue;
    RecipeParams params(recipe, name, lengthOnly);
    recipes::Samples samples = make(params);
    params.Finish();
    return samples;
  }
  throw ValueError("unknown recipe " + kind->dump() + " (known: " + KnownNames() + ")");
}

}  // namespace

PcmData Synthesise(const Json& recipe) { return {1, synth::kRate, Run(recipe, false)}; }

std::size_t RecipeFrames(const Json& recipe) { return Run(recipe, true).size(); }

std::vector<std::string> RecipeNames() {
  std::vector<std::string> out;
  for (const auto& [name, recipe] : kRecipes) out.emplace_back(name);
  return out;
}

}  // namespace gloam
