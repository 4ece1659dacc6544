#pragma once
// The offline ad service's interstitial: a full-screen card of our own over everything the game
// draws, built from user-interface objects kept alive across scene loads. It counts down the
// seconds it has left and says how to close it.

#include "engine/core.h"

namespace gloam {

class Text;

class HouseCard {
 public:
  HouseCard(World& world, bool testMode);

  void ShowSecondsLeft(float seconds);
  // Takes the card down at the end of the frame.
  void Close(World& world);

 private:
  Ref<SceneObject> root_;
  Ref<Text> countdown_;
  int shownSeconds_ = -1;
};

}  // namespace gloam
