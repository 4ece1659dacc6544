/*
 * Draws a note's words into a picture for the model on this object. The old sheet is switched off
 * last, so when the drawing fails it stays visible and the reason goes to the log.
 */
#include "game/items/NoteWriting.h"

#include "engine/render.h"
#include "engine/ui.h"

namespace gloam::game {

GLOAM_DESCRIBE(NoteWriting, Component) {
  r.Field("sheet", &NoteWriting::sheet);
  r.Field("fontSize", &NoteWriting::fontSize).Range(1, 200);
}

void NoteWriting::Write(const std::string& words) {
  Model* page = object().Get<Model>();
  // Returning here leaves `sheet` as it is, with its drawn lines.
  if (!page || words.empty()) return;
  TextPicture picture;
  picture.width = 480;
  picture.height = 640;
  picture.margin = 36;
  picture.style = {fontSize, TextAnchor::UpperLeft, 1.1f, true};
  picture.ink = {0.12f, 0.1f, 0.16f, 1};
  page->picture = DrawTextPicture(words, picture);
  if (!page->picture) {
    world().log().Line("NoteWriting: " + FontAtlas::ForSize(fontSize).Error());
    return;
  }
  object().Activate(true);
  if (SceneObject* drawn = sheet.get()) drawn->Activate(false);
}

}  // namespace gloam::game
