#pragma once
// The marker that starts the big monster's event: the level keeps it inactive until the story
// reaches the monster, then activates it. On its first frame the monster sets off for the
// marker's position (the door) and its timeline begins.

#include "engine/core.h"
#include "game/monsters/BigMonsterController.h"

namespace gloam::game {

class MonsterActivate : public Component {
  GLOAM_CLASS(MonsterActivate)
 public:
  Ref<BigMonsterController> monsterController;

  void OnFirstFrame() override;
};

}  // namespace gloam::game
