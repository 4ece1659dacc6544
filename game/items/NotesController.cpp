/*
 * Keeps the strip of note cards: UnlockNote reveals a card and puts it on offer, Open and Close
 * show the screen and stop or restart the clock, and OnFrame scrolls. Pointer input never moves
 * the strip directly; it sets newPos, and the end of OnFrame glides the strip towards it. Init has
 * to run first, since it registers the instance that the static methods look up.
 */
#include "game/items/NotesController.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/render/camera.h"
#include "game/flow/Player.h"
#include "game/input/GameInput.h"
#include "game/items/NoteOffer.h"
#include "game/items/NoteReader.h"

namespace gloam::game {

Ref<NotesController> NotesController::instance;

GLOAM_DESCRIBE(NotesController, Component) {
  r.ClassWide("instance", &NotesController::instance);
  r.Field("notesUnlocked", &NotesController::notesUnlocked);
  r.Field("notesLocked", &NotesController::notesLocked);
  r.Field("touchDown", &NotesController::touchDown);
  r.Field("originalPos", &NotesController::originalPos);
  r.Field("newPos", &NotesController::newPos);
  r.Field("notesSound", &NotesController::notesSound);
  r.Field("notesFound", &NotesController::notesFound);
  r.Field("canMoveNotes", &NotesController::canMoveNotes);
  r.Field("lastUnlocked", &NotesController::lastUnlocked);
  r.Operation("Init", &NotesController::Init);
  r.ClassOperation("UnlockNote", &NotesController::UnlockNote);
  r.Operation("Open", &NotesController::Open);
  r.Operation("Close", &NotesController::Close);
}

void NotesController::Init() {
  instance = this;
  object().Activate(false);
  // Starting the target at the strip's own place keeps the first frames from gliding it elsewhere.
  if (notesUnlocked) newPos = notesUnlocked->transform().LocalPosition();
  notesFound = 0;
}

void NotesController::UnlockNote(int id) {
  NotesController* notes = instance.get();
  if (!notes || !notes->notesUnlocked) return;
  ++notes->notesFound;
  // A negative id must not reach the cast, which would turn -1 into a huge index.
  if (SceneObject* picture =
          id >= 0 ? notes->notesUnlocked->Child(static_cast<std::size_t>(id)) : nullptr) {
    picture->Activate(true);
    notes->lastUnlocked = id;
    NoteOffer::Offer(id);
  } else
    notes->world().log().Warning("NotesController.UnlockNote: the strip has no note " +
                              std::to_string(id));
}

std::string NotesController::NoteText(int id) {
  const NotesController* notes = instance.get();
  SceneObject* card = notes && notes->notesUnlocked && id >= 0
                          ? notes->notesUnlocked->Child(static_cast<std::size_t>(id))
                          : nullptr;
  const Text* text = card ? card->FindBelow<Text>(true) : nullptr;
  return text ? text->text : std::string();
}

void NotesController::Open() {
  Player::PlaySound(notesSound);
  if (lastUnlocked >= 0 && notesUnlocked) {
    // Note 3 gives -1110; note 12 would give -4440 and is held at -3330.
    newPos.x = std::max(kLeftmost, -kCardSpacing * static_cast<float>(lastUnlocked));
    Vec3 at = notesUnlocked->transform().LocalPosition();
    at.x = newPos.x;
    // The strip is placed at once as well as targeted, so the screen opens on the card without a
    // glide.
    notesUnlocked->transform().SetLocalPosition(at);
  }
  object().Activate(true);
  world().clock().scale = 0;
  if (const int offered = NoteOffer::Take(); offered >= 0) NoteReader::Show(NoteText(offered));
}

void NotesController::Close() {
  NoteReader::Hide();
  world().clock().scale = 1;
  object().Activate(false);
}

bool NotesController::ViewportPoint(Vec2 screen, Vec3& viewport) {
  const Camera* camera = Camera::Viewer();
  if (!camera) return false;
  viewport = camera->ScreenToView({screen, 0});
  return true;
}

void NotesController::DragTo(const Vec3& viewport) {
  // A drag from 0.75 to 0.5 of the width with the strip at -370 gives -0.25 * 2048 - 370 = -882.
  newPos.x = std::clamp((viewport.x - touchDown.x) * kDragScale + originalPos.x, kLeftmost, 0.0f);
}

void NotesController::OnFrame() {
  SceneObject* strip = notesUnlocked.get();
  if (!strip) return;
  const InputSystem& input = world().Get<InputSystem>();
  Vec3 viewport;
  // A touchscreen takes precedence: where there is one, the mouse is not read for dragging.
  if (const Touchscreen* screen = input.touchscreen()) {
    // Only the first touch counts; further fingers are ignored.
    const Touch* touch = screen->touches().empty() ? nullptr : &screen->touches().front();
    if (touch && touch->phase == TouchPhase::Began && ViewportPoint(touch->position, viewport)) {
      touchDown = viewport;
      originalPos = strip->transform().LocalPosition();
    } else if (touch && touch->phase == TouchPhase::Moved &&
               ViewportPoint(touch->position, viewport)) {
      DragTo(viewport);
    }
  } else if (input.mouse()) {
    if (GameInput::TapDown()) {
      if (ViewportPoint(GameInput::RaycastPosition(), touchDown)) {
        originalPos = strip->transform().LocalPosition();
        // Set only once a start point is known, so a drag cannot be measured from an old one.
        canMoveNotes = true;
      }
    } else if (canMoveNotes && ViewportPoint(GameInput::RaycastPosition(), viewport)) {
      DragTo(viewport);
    }
    if (GameInput::TapRelease()) canMoveNotes = false;
  }
  const Vec3 present = strip->transform().LocalPosition();
  // Taking y and z from the present place leaves only x to glide.
  newPos.y = present.y;
  newPos.z = present.z;
  // A strip 100 units from its target moves 10, then 9, then 8.1.
  strip->transform().SetLocalPosition(present + (newPos - present) * kGlideShare);
  // Copied as a world position, so the two layers need not share a parent.
  if (notesLocked) notesLocked->transform().SetPosition(strip->transform().Position());
}

}  // namespace gloam::game
