#pragma once
// The writing on a note's sheet: a Model on this object (a flat sheet) that shows the note's own
// text, drawn into its picture when the note is taken, so that it reads on the paper while the
// note is held before the camera. It takes the place of `sheet`, the note's model with drawn
// lines, which stays until then.

#include <string>

#include "engine/core.h"

namespace gloam::game {

class NoteWriting : public Component {
  GLOAM_CLASS(NoteWriting)
 public:
  Ref<SceneObject> sheet;
  float fontSize = 30;  // pixels of the picture, which is 480 x 640 (the sheet's 3:4)

  // Draws `words` onto the sheet and shows it; nothing for empty words.
  void Write(const std::string& words);
};

}  // namespace gloam::game
