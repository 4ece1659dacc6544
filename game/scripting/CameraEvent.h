#pragma once
// A scripted camera move. When it fires it takes movement, look and the flashlight's focus from
// the player (switching focus off), swings the view to a pitch and yaw, or to look at `lookTo`
// with the camera's animator held off, optionally zooms the field of view to `fieldOfView` and
// back to 65, and hands control back with its delayed call "GiveControl" as far as
// regiveControl and regiveLook allow. A one-shot camera event goes with that call.
//
// Timeline of a firing with delay t and duration d: the play step at t; the zoom in over d/3,
// held until t + 2d/3 ("ReturnFoV"), back out by t + d; "GiveControl" at 2t + d + 0.1, as that
// call is scheduled from the play step with the delay counted once more.

#include <string>

#include "engine/anim.h"
#include "game/scripting/ScriptedEvent.h"

namespace gloam::game {

class CameraEvent : public ScriptedEvent {
  GLOAM_CLASS(CameraEvent)
 public:
  // The field of view the zoom always returns to; a fieldOfView of exactly this means no zoom.
  static constexpr float kRestingFieldOfView = 65;

  float targetX = 0;  // pitch, degrees
  float targetY = 0;  // yaw, degrees; 177 less when isLocal
  float fieldOfView = kRestingFieldOfView;
  float duration = 1;
  bool isLocal = true;
  bool regiveControl = true;
  bool regiveLook = true;   // also gives back the flashlight's focus switch
  Ref<SceneObject> lookTo;  // when set, the camera looks at it and the angles are not used
  bool retrigger = false;
  std::string easing = "linear";  // kept with the level data; the tweens do not read it

  void PlayEvent() { RunPlayStep(); }
  void ReturnFoV();
  void GiveControl();

 protected:
  bool Retriggers() const override { return retrigger; }
  bool RemovedWhenPlayed() const override { return false; }
  void Play() override;

 private:
  void Zoom(float to);
  // The animator on the main camera's object, which a look-at holds off.
  Animator* CameraAnimator() const;
};

}  // namespace gloam::game
