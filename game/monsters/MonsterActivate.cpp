/*
 * Sends the monster's agent to this marker and then calls StartEvent, so the timeline begins with
 * the walk to the door already ordered.
 */
#include "game/monsters/MonsterActivate.h"

namespace gloam::game {

GLOAM_DESCRIBE(MonsterActivate, Component) {
  r.Field("monsterController", &MonsterActivate::monsterController);
}

void MonsterActivate::OnFirstFrame() {
  BigMonsterController* monster = monsterController.get();
  if (!monster) {
    world().log().Warning(object().Path() + ": MonsterActivate has no monsterController");
    return;
  }
  // A monster without an agent still gets its event.
  if (NavAgent* agent = monster->navAgent.get()) agent->SetDestination(transform().Position());
  monster->StartEvent();
}

}  // namespace gloam::game
