#include "engine/audio/clip_library.h"

#include <cctype>
#include <future>
#include <map>

#include "engine/audio/audio_system.h"
#include "engine/audio/recipes.h"
#include "engine/audio/synth.h"
#include "engine/audio/wav_reader.h"
#include "engine/core/content.h"
#include "engine/core/json_text.h"

namespace gloam {

namespace {

// Keyed by what identifies the sound: the canonical text of a recipe (object keys sorted), or
// the resolved path of a file, so that a changed content root does not serve stale clips.
std::map<std::string, SoundClipPtr, std::less<>>& Cache() {
  static std::map<std::string, SoundClipPtr, std::less<>> cache;
  return cache;
}

// If `make` throws, nothing is stored, so a later request for the same key tries again. The key's
// prefix (recipe, wav, sound) keeps the three forms apart.
template <class Make>
SoundClipPtr Cached(const std::string& key, Make make) {
  auto& cache = Cache();
  if (const auto it = cache.find(key); it != cache.end()) return it->second;
  SoundClipPtr clip = make();
  cache.emplace(key, clip);
  return clip;
}

std::filesystem::path ResolveOrThrow(std::string_view relative, const char* what) {
  const auto path = content::Resolve(relative);
  if (!path)
    throw ValueError(std::string(what) + " \"" + std::string(relative) +
                     "\" must be a path inside the content folder");
  return *path;
}

// A clip synthesised from a recipe, its length and checks worked out at once without its samples.
// A silent run makes the samples only if they are asked for. When sound is played they are made
// on a thread of their own from now on, so that loading a scene does not wait for every clip
// (long beds, stingers for later scares) and clips are made side by side; the first use waits
// for what is left. The browser build has no threads and makes them at once.
SoundClipPtr FromRecipe(std::string name, Json source, const Json& recipe) {
  const std::size_t frames = RecipeFrames(recipe);
  const PcmData shape{RecipeChannels(recipe), synth::kRate, {}};
  if (AudioSystem::Backend() == AudioBackend::Silent)
    return std::make_shared<const SoundClip>(std::move(name), std::move(source), shape, frames,
                                             [recipe] { return Synthesise(recipe); });
#ifdef __EMSCRIPTEN__
  return std::make_shared<const SoundClip>(std::move(name), std::move(source), Synthesise(recipe));
#else
  auto pending = std::make_shared<std::future<PcmData>>(
      std::async(std::launch::async, [recipe] { return Synthesise(recipe); }));
  return std::make_shared<const SoundClip>(std::move(name), std::move(source), shape, frames,
                                           [pending] { return pending->get(); });
#endif
}

// Letter case is ignored, so "Door.WAV" counts as a file; a text shorter than four characters
// cannot match.
bool EndsWithWav(std::string_view text) {
  if (text.size() < 4) return false;
  std::string tail(text.substr(text.size() - 4));
  // tolower is undefined for negative values, which a plain char outside ASCII can have, hence the
  // cast to unsigned char.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".wav";
}

}  // namespace

SoundClipPtr ClipLibrary::Load(const Json& source) {
  if (source.is_null()) return nullptr;
  if (source.is_object()) return Recipe(source);
  if (source.is_string()) {
    const std::string text = source.get<std::string>();
    return EndsWithWav(text) ? Wav(text) : Named(text);
  }
  throw ValueError("expected a sound clip (a recipe object, a sound name or a .wav path), got " +
                   DescribeJson(source));
}

SoundClipPtr ClipLibrary::Recipe(const Json& recipe) {
  const std::string text = recipe.dump();
  return Cached("recipe:" + text, [&] {
    // A caption says what the sound means, for players who read captions; it is no part of the
    // sound itself.
    Json sound = recipe;
    if (const auto caption = sound.find("caption"); caption != sound.end()) {
      if (!caption->is_string()) throw ValueError("caption: expected a text, got " + DescribeJson(*caption));
      sound.erase(caption);
    }
    return FromRecipe(text, recipe, sound);
  });
}

SoundClipPtr ClipLibrary::Wav(std::string_view path) {
  const std::filesystem::path file = ResolveOrThrow(path, "the sound file");
  return Cached("wav:" + file.string(), [&] {
    std::string why;
    const auto bytes = content::ReadText(file, &why);
    if (!bytes) throw ValueError("no sound file " + file.string() + " (" + why + ")");
    try {
      return std::make_shared<const SoundClip>(std::string(path), Json(std::string(path)),
                                               ReadWav(*bytes));
    } catch (const ValueError& e) {
      throw ValueError(file.string() + ": " + e.what());
    }
  });
}

SoundClipPtr ClipLibrary::Named(std::string_view name) {
  const std::filesystem::path file =
      ResolveOrThrow("sounds/" + std::string(name) + ".json", "the sound");
  return Cached("sound:" + file.string(), [&] {
    std::string why;
    const auto text = content::ReadText(file, &why);
    if (!text)
      throw ValueError("no sound named \"" + std::string(name) + "\" (" + file.string() + ": " +
                       why + ")");
    try {
      const Json recipe = ParseJsonText(*text).data;
      return FromRecipe(std::string(name), Json(std::string(name)), recipe);
    } catch (const JsonTextError& e) {
      throw ValueError(file.string() + ": not valid JSON: line " + std::to_string(e.line) + ": " +
                       e.what());
    } catch (const ValueError& e) {
      throw ValueError(file.string() + ": " + e.what());
    }
  });
}

}  // namespace gloam
