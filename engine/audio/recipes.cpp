/*
 * Turns a recipe object into samples by looking its name up in a table of functions. SplitStereo
 * first strips the stereo flag; Run then checks the name, calls the matching function and has
 * RecipeParams reject leftover fields. A stereo clip is two mono runs with different seeds,
 * interleaved, and RecipeFrames takes the mono path in length-only mode.
 */
#include "engine/audio/recipes.h"

#include <cstdint>
#include <utility>

#include "engine/audio/recipe_set.h"
#include "engine/audio/synth.h"

namespace gloam {

namespace {

using Recipe = recipes::Samples (*)(RecipeParams&);

// The order here is also the order of the names in error messages and in RecipeNames.
constexpr std::pair<const char*, Recipe> kRecipes[] = {
    {"footstep", &recipes::Footstep},   {"breathing", &recipes::Breathing},
    {"drone", &recipes::Drone},         {"cough", &recipes::Cough},
    {"click", &recipes::Click},         {"door", &recipes::Door},
    {"scream", &recipes::Scream},       {"creak", &recipes::Creak},
    {"heartbeat", &recipes::Heartbeat}, {"rain", &recipes::Rain},
    {"wind", &recipes::Wind},           {"tone", &recipes::Tone},
    {"stinger", &recipes::Stinger},     {"thunder", &recipes::Thunder},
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
    // Only after the recipe function has asked for its fields can the unknown ones be told apart.
    params.Finish();
    return samples;
  }
  throw ValueError("unknown recipe " + kind->dump() + " (known: " + KnownNames() + ")");
}

// The recipe without its "stereo" flag, and whether it was set; the right channel's take has
// the seed moved along by a large odd step.
constexpr std::uint32_t kRightSeedStep = 7919;

bool SplitStereo(const Json& recipe, Json& mono) {
  mono = recipe;
  if (!recipe.is_object() || !recipe.contains("stereo")) return false;
  const Json& flag = recipe["stereo"];
  if (!flag.is_boolean()) throw ValueError("stereo: expected true or false, got " + DescribeJson(flag));
  // Removed when false as well, since Run would reject it as an unknown field.
  mono.erase("stereo");
  return flag.get<bool>();
}

Json RightTake(const Json& mono) {
  Json right = mono;
  const auto seed = mono.find("seed");
  const std::int64_t left = seed != mono.end() && seed->is_number_integer() ? seed->get<std::int64_t>() : 0;
  // Seed 5 gives 7924 and a missing seed gives 7919; the cast wraps, so 4294967295 gives 7918.
  right["seed"] = static_cast<std::uint32_t>(left + kRightSeedStep);  // a bad seed fails the left take first
  return right;
}

}  // namespace

PcmData Synthesise(const Json& recipe) {
  Json mono;
  if (!SplitStereo(recipe, mono)) return {1, synth::kRate, Run(mono, false)};
  const recipes::Samples left = Run(mono, false), right = Run(RightTake(mono), false);
  PcmData pcm{2, synth::kRate, {}};
  pcm.samples.resize(2 * left.size());
  for (std::size_t i = 0; i < left.size(); ++i) {
    pcm.samples[2 * i] = left[i];
    // The left take sets the length: a shorter right take is padded with silence and a longer one
    // is cut.
    pcm.samples[2 * i + 1] = i < right.size() ? right[i] : 0;
  }
  return pcm;
}

std::size_t RecipeFrames(const Json& recipe) {
  Json mono;
  SplitStereo(recipe, mono);
  // Frames count per channel, so the stereo flag is checked but does not change the result.
  return Run(mono, true).size();
}

int RecipeChannels(const Json& recipe) {
  Json mono;
  // The recipe itself is not run, so only a bad stereo flag throws here; a value that is not an
  // object counts as 1 channel.
  return SplitStereo(recipe, mono) ? 2 : 1;
}

std::vector<std::string> RecipeNames() {
  std::vector<std::string> out;
  for (const auto& [name, recipe] : kRecipes) out.emplace_back(name);
  return out;
}

}  // namespace gloam
