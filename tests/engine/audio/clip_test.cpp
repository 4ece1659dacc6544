// Clips from level data: WAV files, the sound library and inline recipes; caching; errors.
#include <cstdint>
#include <cstring>

#include "audio_fixture.h"
#include "engine/reflect/field_traits.h"

namespace gloam {
namespace {

using testing::TempContent;

// A WAV file as bytes: `encoding` 1 (PCM) or 3 (float), or the extensible header around it.
struct WavFormat {
  // The tests fill this struct by position, as in {3, 2, 48000, 32, false, true}, so the order of
  // the fields matters.
  std::uint16_t encoding = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  bool extensible = false;
  bool extraChunk = false;  // an odd-sized chunk before "fmt ", which readers must skip
};

// WAV numbers are stored low byte first: 0x1234 becomes 34 12.
void Put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xff);
  out += static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::uint32_t v) {
  Put16(out, static_cast<std::uint16_t>(v & 0xffff));
  Put16(out, static_cast<std::uint16_t>(v >> 16));
}
void Chunk(std::string& out, const char* id, const std::string& body) {
  out += id;
  Put32(out, static_cast<std::uint32_t>(body.size()));
  out += body;
  // Chunks start at even offsets. The padding byte is not counted in the size field, so "abc" is
  // stored with size 3 but takes four bytes.
  if (body.size() % 2) out += '\0';
}

std::string Wav(const WavFormat& format, const std::vector<float>& samples) {
  std::string fmt;
  // 0xFFFE marks the extensible header; the real encoding then comes further on, at the start of
  // the sub-format.
  Put16(fmt, format.extensible ? 0xFFFE : format.encoding);
  Put16(fmt, format.channels);
  Put32(fmt, format.rate);
  // Bytes per second, then bytes per frame: 16-bit stereo at 22050 Hz gives 88200 and 4.
  Put32(fmt, format.rate * format.channels * format.bits / 8);
  Put16(fmt, static_cast<std::uint16_t>(format.channels * format.bits / 8));
  Put16(fmt, format.bits);
  if (format.extensible) {
    // The size of the extension that follows: 2 + 4 + 2 + 14 = 22 bytes.
    Put16(fmt, 22);
    Put16(fmt, format.bits);
    Put32(fmt, format.channels == 2 ? 3 : 4);
    Put16(fmt, format.encoding);  // the sub-format GUID starts with the encoding
    // The length is passed because the literal holds zero bytes; without it the string would end
    // at the first one and be empty.
    fmt += std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
  }
  std::string data;
  for (float s : samples) {
    // The sample width follows the encoding alone, not `bits`. Encoding 1 always writes 16-bit
    // integers and any other value writes 4-byte floats, so a header such as 8-bit PCM is only
    // good for the rejection cases.
    if (format.encoding == 1) {
      Put16(data, static_cast<std::uint16_t>(static_cast<std::int16_t>(s * 32767)));
    } else {
      std::uint32_t bits;
      std::memcpy(&bits, &s, 4);
      Put32(data, bits);
    }
  }
  std::string body = "WAVE";
  if (format.extraChunk) Chunk(body, "LIST", "abc");
  Chunk(body, "fmt ", fmt);
  Chunk(body, "data", data);
  std::string out = "RIFF";
  // The RIFF size counts from "WAVE" on, which leaves out the eight bytes of "RIFF" and the size
  // itself.
  Put32(out, static_cast<std::uint32_t>(body.size()));
  return out + body;
}

TEST(WavReader, ReadsPcmAndFloatInPlainAndExtensibleHeaders) {
  const std::vector<float> stereo = {0.5f, -0.5f, 0.25f, -1.0f, 0, 0.75f};
  for (const WavFormat format :
       {WavFormat{1, 2, 22050, 16, false, false}, WavFormat{3, 2, 48000, 32, false, true},
        WavFormat{1, 2, 44100, 16, true, false}, WavFormat{3, 2, 8000, 32, true, true}}) {
    SCOPED_TRACE(std::to_string(format.encoding) + (format.extensible ? " extensible" : " plain"));
    const PcmData pcm = ReadWav(Wav(format, stereo));
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.sampleRate, static_cast<int>(format.rate));
    ASSERT_EQ(pcm.samples.size(), stereo.size());
    // The tolerance is two steps of a 16-bit sample. Writing cuts the fraction off, so 0.5 * 32767
    // = 16383.5 is stored as 16383 and cannot come back exactly.
    for (std::size_t i = 0; i < stereo.size(); ++i)
      EXPECT_NEAR(pcm.samples[i], stereo[i], 1.0 / 16384);
  }
  const PcmData mono = ReadWav(Wav({1, 1, 11025, 16}, {0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(mono.channels, 1);
  EXPECT_EQ(mono.samples.size(), 3u);
}

TEST(WavReader, RejectsWhatItCannotRead) {
  const std::string good = Wav({}, {0.1f, 0.2f});
  // Cuts off the second 16-bit sample while the "data" chunk still claims four bytes.
  std::string truncated = good.substr(0, good.size() - 2);
  // Keeps the 12 bytes up to "WAVE", the 8-byte "fmt " chunk header and its 16-byte body, which
  // drops the header of the empty "data" chunk.
  std::string noData = Wav({}, {}).substr(0, 12 + 8 + 16);
  const std::pair<std::string, const char*> cases[] = {
      {"not a wave file at all", "not a RIFF/WAVE file"},
      {Wav({1, 1, 22050, 8}, {0.1f}), "unsupported sample encoding 1 with 8 bits"},
      {Wav({1, 3, 22050, 16}, {0.1f, 0.1f, 0.1f}), "3 channels"},
      {Wav({6, 1, 22050, 16}, {0.1f}), "unsupported sample encoding 6"},
      {truncated, "the \"data\" chunk runs past the end of the file"},
      {noData, "no \"data\" chunk"},
  };
  for (const auto& [bytes, message] : cases) {
    SCOPED_TRACE(message);
    try {
      (void)ReadWav(bytes);
      // Reached only when nothing was thrown. It does not end the test, so the remaining cases
      // still run.
      ADD_FAILURE() << "no error";
    } catch (const ValueError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(message));
    }
  }
}

TEST(ClipLibrary, LoadsEachLevelDataFormAndSharesTheClip) {
  TempContent content;
  // 11025 samples at the default rate of 22050 Hz last 0.5 s, the length checked below.
  content.Write("sounds/step.wav", Wav({}, std::vector<float>(11025, 0.5f)));
  content.Write("sounds/wind.json", R"({"recipe": "drone", "pitch": 40, "length": 2})");
  const ValueContext& ctx = NoObjects();
  using Traits = FieldTraits<SoundClipPtr>;

  const SoundClipPtr wav = Traits::FromJson("sounds/step.wav", ctx);
  ASSERT_TRUE(wav);
  EXPECT_DOUBLE_EQ(wav->Length(), 0.5);
  EXPECT_EQ(Traits::ToJson(wav), "sounds/step.wav");

  // A bare name finds sounds/wind.json, and is written back as the name, not as the recipe inside
  // the file.
  const SoundClipPtr named = Traits::FromJson("wind", ctx);
  ASSERT_TRUE(named);
  EXPECT_EQ(named->Name(), "wind");
  EXPECT_NEAR(named->Length(), 2, 1e-4);
  EXPECT_EQ(Traits::ToJson(named), "wind");

  const Json inlineRecipe = {{"recipe", "footstep"}, {"floor", "wood"}, {"seed", 3}};
  const SoundClipPtr recipe = Traits::FromJson(inlineRecipe, ctx);
  ASSERT_TRUE(recipe);
  EXPECT_EQ(Traits::ToJson(recipe), inlineRecipe);

  // The same sound named again is the same clip, whatever order the recipe's keys came in.
  EXPECT_EQ(Traits::FromJson("sounds/step.wav", ctx), wav);
  // Comparing two SoundClipPtr values compares pointers: these checks ask for the very same clip
  // object, not one with equal samples.
  EXPECT_EQ(Traits::FromJson("wind", ctx), named);
  EXPECT_EQ(
      Traits::FromJson(Json::parse(R"({"seed": 3, "recipe": "footstep", "floor": "wood"})"), ctx),
      recipe);
  // One differing value, here the seed, must be enough to give a clip of its own.
  EXPECT_NE(
      Traits::FromJson(Json::parse(R"({"seed": 4, "recipe": "footstep", "floor": "wood"})"), ctx),
      recipe);
  EXPECT_EQ(Traits::FromJson(nullptr, ctx), nullptr);
  EXPECT_TRUE(Traits::ToJson(nullptr).is_null());
}

// A silent run makes a recipe's samples only when asked; a run that plays sound makes them on a
// thread of its own. Either way the clip knows its length and channels at once, and its samples
// are the recipe's, mono or stereo.
TEST(ClipLibrary, ARecipeClipKnowsItsShapeAtOnceAndItsSamplesAreTheRecipes) {
  const AudioBackend previous = AudioSystem::Backend();
  for (const AudioBackend backend : {AudioBackend::Silent, AudioBackend::Loopback}) {
    for (const char* text : {R"({"recipe": "drone", "pitch": 61, "length": 3, "seed": 77})",
                             R"({"recipe": "drone", "pitch": 62, "length": 2, "seed": 78, "stereo": true})"}) {
      SCOPED_TRACE(text);
      AudioSystem::SetBackend(backend);
      Json recipe = Json::parse(text);
      recipe["seed"] = recipe["seed"].get<int>() + 100 * static_cast<int>(backend);  // not the other run's cached clip
      const SoundClipPtr clip = ClipLibrary::Load(recipe);
      // Put back before the first ASSERT, which would leave the test early and let the changed
      // backend reach later tests.
      AudioSystem::SetBackend(previous);
      ASSERT_TRUE(clip);
      // Made directly from the recipe, without the library, as the reference for what the clip
      // holds.
      const PcmData made = Synthesise(recipe);
      EXPECT_NEAR(clip->Length(), recipe["length"].get<double>(), 1e-4);
      EXPECT_EQ(clip->Channels(), made.channels) << "known before the samples are made";
      EXPECT_EQ(clip->Samples(), made.samples);
      // A frame is one sample per channel: 2 s of stereo at 44100 Hz is 88200 frames but 176400
      // samples.
      EXPECT_EQ(clip->Frames() * static_cast<std::size_t>(clip->Channels()), clip->Samples().size());
    }
  }
}

TEST(ClipLibrary, ARecipesCaptionSaysWhatTheSoundMeansAndLeavesTheSoundAlone) {
  const SoundClipPtr plain = ClipLibrary::Load(Json::parse(R"({"recipe": "scream", "seed": 2})"));
  const SoundClipPtr captioned = ClipLibrary::Load(Json::parse(R"({"recipe": "scream", "seed": 2, "caption": "A scream"})"));
  EXPECT_EQ(plain->Caption(), "");
  EXPECT_EQ(captioned->Caption(), "A scream");
  EXPECT_EQ(captioned->Samples(), plain->Samples());
  EXPECT_EQ(captioned->Source()["caption"], "A scream") << "level data reads back as written";
}

TEST(ClipLibrary, ErrorsNameTheFileOrField) {
  TempContent content;
  // Both JSON files are wrong on purpose: this one stops in the middle, and the next misspells
  // "intensity" so that the unknown field is reported.
  content.Write("sounds/broken.json", R"({"recipe": "drone", "length": )");
  content.Write("sounds/typo.json", R"({"recipe": "rain", "intensty": 1})");
  content.Write("sounds/bad.wav", "RIFF????WAVEjunk");
  // The sources are Json, not strings, because a level may also hold an object or, wrongly, a
  // number such as 42. Each message is only a part of the full error text.
  const std::pair<Json, std::string> cases[] = {
      {"missing", "no sound named \"missing\""},
      {"broken", "broken.json: not valid JSON"},
      {"typo", "typo.json: recipe \"rain\": unknown field \"intensty\""},
      {"sounds/absent.wav", "no sound file"},
      {"sounds/bad.wav", "bad.wav: "},
      {"../outside.wav", "must be a path inside the content folder"},
      {42, "expected a sound clip (a recipe object, a sound name or a .wav path), got"},
      {Json::parse(R"({"recipe": "tone", "frequency": 5})"),
       "field \"frequency\": 5 is outside 20 to 20000"},
      {Json::parse(R"({"recipe": "tone", "caption": 3})"), "caption: expected a text"},
  };
  for (const auto& [source, message] : cases) {
    SCOPED_TRACE(source.dump());
    try {
      (void)ClipLibrary::Load(source);
      ADD_FAILURE() << "no error";
    } catch (const ValueError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(message));
    }
  }
}

}  // namespace
}  // namespace gloam
