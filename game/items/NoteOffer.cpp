/*
 * Runs a timed offer on one object that stays inactive between offers. Offer stores the id, fills
 * the countdown and activates the object; OnFrame counts down and keeps the prompt current. Expiry
 * goes through Take, just as reading the note does, so both ways of ending clear the same state.
 */
#include "game/items/NoteOffer.h"

#include "game/input/ControlNames.h"

namespace gloam::game {

Ref<NoteOffer> NoteOffer::instance;

GLOAM_DESCRIBE(NoteOffer, Component) {
  r.ClassWide("instance", &NoteOffer::instance);
  r.Field("line", &NoteOffer::line);
  r.Field("controls", &NoteOffer::controls);
  r.Field("seconds", &NoteOffer::seconds);
  r.Field("note", &NoteOffer::note);
  r.Field("left", &NoteOffer::left);
  r.ClassOperation("Offer", &NoteOffer::Offer);
}

void NoteOffer::OnCreate() {
  instance = this;
  object().Activate(false);
}

void NoteOffer::Offer(int id) {
  NoteOffer* offer = instance.get();
  if (!offer || id < 0) return;
  // A note taken while another is on offer replaces it and gets the full time again.
  offer->note = id;
  offer->left = offer->seconds;
  offer->object().Activate(true);
}

int NoteOffer::Take() {
  NoteOffer* offer = instance.get();
  if (!offer || offer->note < 0) return -1;
  const int id = offer->note;
  offer->note = -1;
  offer->left = 0;
  offer->object().Activate(false);
  return id;
}

NoteOffer::PromptFor NoteOffer::PromptNow() const {
  return {ControlSetInUse(controls.get()), ShownGamepadFamily(world().Get<InputSystem>())};
}

std::string NoteOffer::Prompt(const PromptFor& shown) {
  if (shown.scheme == ControlSet::Touch) return "New note: tap here to read it";
  return "New note: " + BoundControls("Notes", shown.scheme, shown.family) + " to read it";
}

void NoteOffer::OnFrame() {
  left -= world().clock().frameTime;
  if (left <= 0) {
    Take();
    return;
  }
  Text* text = line.get();
  if (!text) return;
  const PromptFor now = PromptNow();
  // The text is rewritten when the control scheme or gamepad family changes, or while it is still
  // empty.
  if (shown_ == now && !text->text.empty()) return;
  shown_ = now;
  std::string prompt = Prompt(now);
  if (prompt != text->text) text->SetText(std::move(prompt));
}

}  // namespace gloam::game
