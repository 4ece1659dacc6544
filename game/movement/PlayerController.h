#pragma once
// First-person walking and looking. Every frame it moves the player's capsule along the camera's
// heading and applies gravity; late in every frame it turns the camera pivot (pitch) and the body
// (yaw) from two stored look angles. Scripted scenes take movement and look away through the
// class-wide flags and turn the view through the class-wide camera operations.

#include "engine/anim.h"
#include "engine/core.h"
#include "engine/physics.h"
#include "engine/tween.h"

namespace gloam::game {

class PlayerController : public Component {
  GLOAM_CLASS(PlayerController)
 public:
  static Ref<PlayerController> localPlayer;

  // General
  Ref<SceneObject> camera;
  Ref<Animator> cameraAnimator;
  // Camera Look
  float lookSensitivity = 5;
  float maxVerticalLimit = 89;
  float minVerticalLimit = -89;
  float lookY = 0;  // pitch, positive looks down
  float lookX = 0;  // yaw, not wrapped
  bool animatingCamera = false;
  bool animatingLookAt = false;
  // Physics
  float moveSpeed = 2;
  float gravityForce = -9.81f;
  Ref<CharacterMover> characterController;
  bool isGrounded = false;
  Vec3 gravityVelocity{0, 0, 0};

  static bool canMove;
  static bool canLook;

  void OnCreate() override;
  void OnFrame() override;
  void OnLateFrame() override;

  // The camera interface. The tweens use the tween library's default easing unless the caller
  // sets another on the handle they return.
  static TweenHandle DOCameraY(Ref<PlayerController> target, float endValue, float duration);
  static TweenHandle DOCameraX(Ref<PlayerController> target, float endValue, float duration);
  static TweenHandle DoLookCamera(Ref<PlayerController> target, Ref<SceneObject> destination,
                                  float duration);
  static void SetCameraY(float yaw);
  static void SetCameraX(float pitch);
  static float GetCameraY();
  static float GetCameraX();
  static void DestroyController();

 private:
  static TweenHandle TweenLookAngle(Ref<PlayerController> target, float PlayerController::*angle,
                                    float endValue, float duration);
  void FinishLookAt();
};

}  // namespace gloam::game
