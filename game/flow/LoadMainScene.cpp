/*
 * Requests the game scene once, on the component's first frame.
 */
#include "game/flow/LoadMainScene.h"

namespace gloam::game {

GLOAM_DESCRIBE(LoadMainScene, Component) {}

void LoadMainScene::OnFirstFrame() { world().RequestSceneLoad("gameScene"); }

}  // namespace gloam::game
