#pragma once
// Where clips come from, cached so that every use of the same sound shares one clip: a field
// naming a sound twice, in two scenes or two runs, gets the very same SoundClip. Clips never
// change once made, so sharing is safe; they live until the program ends.

#include <string_view>

#include "engine/audio/sound_clip.h"

namespace gloam {

class ClipLibrary {
 public:
  // The level-data forms of a clip (see FieldTraits<SoundClipPtr>): null gives nullptr; an object
  // is a recipe; a text ending in ".wav" is a WAV file under content/; any other text names
  // content/sounds/NAME.json, a file holding one recipe object. Throws ValueError saying which
  // file, recipe or field is at fault.
  static SoundClipPtr Load(const Json& source);
  static SoundClipPtr Recipe(const Json& recipe);
  static SoundClipPtr Wav(std::string_view path);
  static SoundClipPtr Named(std::string_view name);
};

}  // namespace gloam
