#pragma once
// A persistent object that outlives scene loads and leads back to the start scene. The first
// SaveManager created stays; one that a reloaded scene brings along removes itself (the
// component only), so there is always exactly one. Nothing of a run is stored.

#include <string>

#include "engine/core.h"

namespace gloam::game {

class SaveManager : public Component {
  GLOAM_CLASS(SaveManager)
 public:
  static Ref<SaveManager> instance;

  void OnCreate() override;

  // Removes the collider of its own object and loads the start scene.
  void Load();
  // Kept for the level's progress markers; the game records no progress between runs.
  static void TrackString(std::string value);
};

}  // namespace gloam::game
