#pragma once
// The offer to read a note just taken: for `seconds` of game time after a note is unlocked, a
// line by the Notes button says how to read it ("New note: tap here to read it", or the key or
// button that opens the notes). Opening the notes screen while it shows (this line's button, the
// Notes button or key, the pause menu) opens the note itself in the reading view. The game
// runs on meanwhile, so the offer never stops time by itself.

#include <optional>
#include <string>

#include "engine/core.h"
#include "engine/ui.h"
#include "game/input/ControlHints.h"
#include "game/input/GamepadManager.h"

namespace gloam::game {

class NoteOffer : public Component {
  GLOAM_CLASS(NoteOffer)
 public:
  static Ref<NoteOffer> instance;

  Ref<Text> line;
  Ref<GamepadManager> controls;
  float seconds = 6;
  int note = -1;   // run time: the note on offer, -1 for none
  float left = 0;  // run time: seconds the offer still shows

  // Without a live offer (a scene without one) nothing happens.
  static void Offer(int id);
  // The note on offer, which is no longer offered; -1 when there is none.
  static int Take();

  void OnCreate() override;
  void OnFrame() override;

 private:
  // What the prompt was last written for: it names the Notes controls of the scheme in use.
  struct PromptFor {
    ControlSet scheme;
    GamepadFamily family;
    bool operator==(const PromptFor&) const = default;
  };
  PromptFor PromptNow() const;
  static std::string Prompt(const PromptFor& shown);

  std::optional<PromptFor> shown_;
};

}  // namespace gloam::game
