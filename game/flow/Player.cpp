/*
 * Runs the player's life as chains of delayed calls, each step scheduling the next by operation
 * name: OnFirstFrame leads to StartGame and StartFlashLight, a death leads through KillInternal to
 * the death screen and the restart button. The class-wide operations find the instance through
 * Live and do nothing without one. A death enters directly through Kill or through JumpScare,
 * which delays KillInternal. The cause has to be blamed before KillInternal runs, since that
 * writes the death screen's texts.
 */
#include "game/flow/Player.h"

#include "engine/render/camera.h"
#include "engine/tween.h"
#include "game/LiveInstance.h"
#include "game/flow/MinutesAndSeconds.h"
#include "game/items/NotesController.h"
#include "game/movement/PlayerController.h"
#include "game/survival/BatteryBar.h"
#include "game/survival/Haunting.h"

namespace gloam::game {

Ref<Player> Player::instance;

GLOAM_DESCRIBE(Player, Component) {
  r.ClassWide("instance", &Player::instance);
  r.Field("notesController", &Player::notesController);
  r.Field("restartButton", &Player::restartButton);
  r.Field("flashLight", &Player::flashLight);
  r.Field("startLight", &Player::startLight);
  r.Field("youSurvivedFor", &Player::youSurvivedFor);
  r.Field("causeText", &Player::causeText);
  r.Field("causeOfDeath", &Player::causeOfDeath);
  r.Field("playerSource", &Player::playerSource);
  r.Field("getUpSound", &Player::getUpSound);
  r.Field("deadSound", &Player::deadSound);
  r.Field("deadImage", &Player::deadImage);
  r.Field("cameraAnimator", &Player::cameraAnimator);
  r.Field("playAnim", &Player::playAnim);
  r.ClassOperation("Kill", &Player::Kill);
  r.ClassOperation("Blame", &Player::Blame);
  r.ClassOperation("HauntBig", &Player::HauntBig);
  r.ClassOperation("Haunt", &Player::Haunt);
  r.Operation("KillInternal", &Player::KillInternal);
  r.ClassOperation("PlayAnim", &Player::PlayAnim);
  r.ClassOperation("PlaySound", &Player::PlaySound);
  r.ClassOperation("ShowDeathScreenDelay", &Player::ShowDeathScreenDelay);
  // Schedule finds a delayed call by these names, so a renamed operation must be renamed in its
  // Schedule calls as well.
  r.Operation("StartGame", &Player::StartGame);
  r.Operation("SayDialogue", &Player::SayDialogue);
  r.Operation("StartFlashLight", &Player::StartFlashLight);
  r.Operation("ShowDeathScreen", &Player::ShowDeathScreen);
  r.Operation("RestartGame", &Player::RestartGame);
  r.Operation("EnableRestartButton", &Player::EnableRestartButton);
  r.Operation("LoadStartScene", &Player::LoadStartScene);
}

namespace {
constexpr float kIntroduction = 8.2f;
constexpr float kFlashLightAfterControl = 0.6f;
constexpr float kLevelCamera = 0.3f;
constexpr float kDeathScreenAfterAnim = 2.5f;
constexpr float kRestartAfterDeathScreen = 5;
constexpr float kButtonAfterRestart = 2;
constexpr int kDeathAnimations = 2;  // "DieAnim0" and "DieAnim1"
constexpr float kScareTurn = 0.6f;
constexpr float kScareDeath = 0.7f;
constexpr float kScareLookHeight = 1.7f;  // above the feet of what caught the player
}  // namespace

Player* Player::Live(const char* operation) {
  return LiveInstance(instance, std::string("Player.") + operation, "player");
}

void Player::OnFirstFrame() {
  instance = this;
  if (NotesController* notes = notesController ? notesController->Get<NotesController>() : nullptr)
    notes->Init();
  else
    world().log().Warning(object().Path() + ": Player.notesController carries no NotesController");
  PlayerController::canMove = false;
  PlayerController::canLook = false;
  if (playerSource) playerSource->PlayOneShot(getUpSound, 1);
  // Both fall due 8.2 s in; the flashlight follows at 8.8 s through StartGame.
  Schedule("StartGame", kIntroduction);
  Schedule("SayDialogue", kIntroduction);
}

void Player::StartGame() {
  PlayerController::canMove = true;
  PlayerController::canLook = true;
  if (startLight) startLight->Activate(false);
  Schedule("StartFlashLight", kFlashLightAfterControl);
}

// The introduction's voice-over slot: the level has no dialogue, so nothing is said.
void Player::SayDialogue() {}

void Player::StartFlashLight() {
  if (flashLight) flashLight->Activate(true);
  // The control hints wait for this flag before they show their first line.
  BatteryBar::hasControl = true;
}

void Player::Kill(bool playDeathAnim) {
  Player* player = Live("Kill");
  if (!player) return;
  player->PlayDeadSound();
  // Set before KillInternal, which reads it. With false no death screen is scheduled from here, so
  // the caller has to ask for one with ShowDeathScreenDelay.
  player->playAnim = playDeathAnim;
  player->KillInternal();
}

void Player::Blame(DeathCause cause) {
  Player* player = Live("Blame");
  // The first cause wins, and a controller must still exist: KillInternal destroys it, so a cause
  // that arrives after the death changes nothing.
  if (player && player->causeOfDeath == DeathCause::Unknown && PlayerController::localPlayer)
    player->causeOfDeath = cause;
}

void Player::HauntBig(Ref<SceneObject> haunt) {
  Player* player = Live("HauntBig");
  if (!player || !haunt) return;
  Blame(DeathCause::Monster);
  player->JumpScare(*haunt);
}

void Player::Haunt(Ref<Haunting> haunt) {
  Player* player = Live("Haunt");
  if (!player || !haunt) return;
  // A ghost that comes for a player whose light has died is the dark's doing.
  const BatteryBar* battery = BatteryBar::instance.get();
  Blame(battery && battery->isOff ? DeathCause::Dark : DeathCause::Ghost);
  player->JumpScare(haunt->object());
}

void Player::JumpScare(const SceneObject& haunt) {
  PlayerController::canMove = false;
  PlayerController::canLook = false;
  BatteryBar::DeactivateFocus();
  // The controller would set the view back to its look angles late in every frame, and the turn
  // would never show; the look-at owns the view until the controller goes with the death.
  if (PlayerController* controller = PlayerController::localPlayer.get())
    controller->animatingLookAt = true;
  // The turn is applied to the camera's parent and is left out when there is no viewer or parent;
  // the death below is scheduled either way.
  if (Camera* camera = Camera::Viewer())
    if (SceneObject* pivot = camera->object().Parent())
      world().Get<TweenSystem>().LookAt(
          *pivot, haunt.transform().Position() + Vec3(0, kScareLookHeight, 0), kScareTurn);
  // Played now, at the scare; KillInternal makes no sound itself, so the delayed death does not
  // repeat it.
  PlayDeadSound();
  playAnim = true;
  // The turn takes 0.6 s, so it ends 0.1 s before KillInternal starts levelling the view.
  Schedule("KillInternal", kScareDeath);
}

void Player::PlayDeadSound() {
  if (auto* own = object().Get<AudioSource>()) own->PlayOneShot(deadSound, 1);
}

void Player::KillInternal() {
  // Repeats what JumpScare did, because Kill gets here without it.
  PlayerController::canMove = false;
  PlayerController::canLook = false;
  BatteryBar::DeactivateFocus();
  // Level the view: keep the heading, look at the horizon.
  if (Camera* camera = Camera::Viewer())
    if (SceneObject* pivot = camera->object().Parent()) {
      const float yaw = pivot->transform().EulerAngles().y;
      world().Get<TweenSystem>().RotateTo(*pivot, {0, yaw, 0}, kLevelCamera);
    }
  if (youSurvivedFor)
    youSurvivedFor->SetText("You survived for:\n\n" + MinutesAndSeconds(world().clock().sceneTime));
  if (causeText) {
    const DeathNote note = Describe(causeOfDeath);
    // Unknown has an empty `what`, which clears the text instead of leaving a bare line break.
    causeText->SetText(*note.what ? std::string(note.what) + "\n" + note.tip : "");
  }
  PlayerController::DestroyController();
  if (playAnim) PlayDeathAnim();
}

void Player::PlayDeathAnim() {
  const int which = world().random().Range(0, kDeathAnimations);
  // The number completes the state's name, so the animator's death states must be numbered from 0
  // without gaps.
  if (cameraAnimator) cameraAnimator->Play("Base Layer.DieAnim" + std::to_string(which), 0, 0);
  // Counted from here, the death screen comes after 2.5 s and the restart button after 2.5 + 5 + 2
  // = 9.5 s.
  Schedule("ShowDeathScreen", kDeathScreenAfterAnim);
}

void Player::PlayAnim(std::string which) {
  Player* player = Live("PlayAnim");
  // `which` is the bare state name; the layer is put in front here.
  if (player && player->cameraAnimator) player->cameraAnimator->Play("Base Layer." + which, 0, 0);
}

void Player::PlaySound(SoundClipPtr clip) {
  Player* player = Live("PlaySound");
  if (player && player->playerSource) player->playerSource->PlayOneShot(std::move(clip), 1);
}

void Player::ShowDeathScreenDelay(float delay) {
  if (Player* player = Live("ShowDeathScreenDelay")) player->Schedule("ShowDeathScreen", delay);
}

void Player::ShowDeathScreen() {
  if (deadImage) deadImage->Activate(true);
  Schedule("RestartGame", kRestartAfterDeathScreen);
}

// Loads no scene; it only adds the last delay before the button appears. The scene change is made
// by LoadStartScene.
void Player::RestartGame() { Schedule("EnableRestartButton", kButtonAfterRestart); }

void Player::EnableRestartButton() {
  if (restartButton) restartButton->Activate(true);
}

void Player::LoadStartScene() { world().RequestSceneLoad("startScene"); }

}  // namespace gloam::game
