/*
 * Joins the audio system's current captions into one string every late frame and writes it to the
 * text. With captions off the string stays empty, which clears the text and hides the band by the
 * same path.
 */
#include "game/menu/CaptionDisplay.h"

#include "engine/audio.h"
#include "game/settings/Settings.h"

namespace gloam::game {

GLOAM_DESCRIBE(CaptionDisplay, Component) {
  r.Field("text", &CaptionDisplay::text);
  r.Field("background", &CaptionDisplay::background);
  r.Field("fontSize", &CaptionDisplay::fontSize);
}

void CaptionDisplay::OnLateFrame() {
  std::string lines;
  if (Settings::captions)
    for (const std::string& line : world().Get<AudioSystem>().Captions()) lines += (lines.empty() ? "" : "\n") + line;
  if (text) {
    text->text = lines;
    text->fontSize = fontSize * Settings::captionSize;
  }
  if (background) background->SetEnabled(!lines.empty() && Settings::captionBackground);
}

}  // namespace gloam::game
