#pragma once
// The recipes, grouped by kind of sound in their .cpp files; recipes.cpp dispatches by name.
// Each reads all its parameters first, then returns mono samples at synth::kRate.

#include <vector>

#include "engine/audio/recipe_params.h"

namespace gloam::recipes {

using Samples = std::vector<float>;

// impact_recipes.cpp
Samples Footstep(RecipeParams& params);
Samples Click(RecipeParams& params);
Samples Door(RecipeParams& params);
Samples Heartbeat(RecipeParams& params);
// voice_recipes.cpp
Samples Breathing(RecipeParams& params);
Samples Cough(RecipeParams& params);
Samples Scream(RecipeParams& params);
// ambience_recipes.cpp
Samples Drone(RecipeParams& params);
Samples Rain(RecipeParams& params);
Samples Wind(RecipeParams& params);
Samples Creak(RecipeParams& params);
Samples Tone(RecipeParams& params);
Samples Stinger(RecipeParams& params);
Samples Thunder(RecipeParams& params);

}  // namespace gloam::recipes
