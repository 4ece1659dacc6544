// Recipes: the same recipe gives the same samples, lengths follow the parameters, loops join,
// and bad recipes say which field is wrong.
#include <cmath>

#include "audio_fixture.h"
#include "engine/audio/synth.h"
#include "engine/reflect/field_traits.h"

namespace gloam {
namespace {

// Parsing happens here, before the synthesiser sees anything, so even the recipes meant to fail
// must be valid JSON.
Json R(const char* text) { return Json::parse(text); }

double Rms(const std::vector<float>& s, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  // The default end, SIZE_MAX, is cut to the clip's size, so Rms(s, from) measures to the end. An
  // empty range gives 0 instead of a division by zero.
  to = std::min(to, s.size());
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

struct LengthCase {
  const char* recipe;
  double seconds;
  bool seeded = true;  // whether another seed gives another take
};

class RecipeLength : public ::testing::TestWithParam<LengthCase> {};

// Every recipe: its length, determinism, a seed that changes the take, and a real signal.
TEST_P(RecipeLength, IsDeterministicAndAsLongAsAsked) {
  const Json recipe = R(GetParam().recipe);
  const PcmData first = Synthesise(recipe);
  EXPECT_EQ(first.channels, 1);
  EXPECT_EQ(first.sampleRate, 44100);
  // The length may be off by one sample at most.
  EXPECT_NEAR(static_cast<double>(first.samples.size()) / 44100, GetParam().seconds, 1.0 / 44100);
  // Exact equality, with no tolerance: a second run must repeat every sample.
  EXPECT_EQ(Synthesise(recipe).samples, first.samples);
  EXPECT_EQ(RecipeFrames(recipe), first.samples.size()) << "the length, known without the samples";
  // This level rules out a silent result, and the peak check below keeps the samples within -1 to
  // 1.
  EXPECT_GT(Rms(first.samples), 0.01);
  float peak = 0;
  for (float s : first.samples) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, 1.0f);
  Json reseeded = recipe;
  // Adds a seed or replaces the recipe's own; no recipe in the table uses 12345. Where `seeded` is
  // false nothing is claimed about the result.
  reseeded["seed"] = 12345;
  if (GetParam().seeded) {
    EXPECT_NE(Synthesise(reseeded).samples, first.samples);
  }
}

// Lengths follow from the fields where they are given: 2 steps at 0.45 s make 0.9 s, an inhale of
// 1 s and an exhale of 1 s with no pause make 2 s, and 2 beats at 60 a minute make 2 s. Rows
// without such fields pin down the default length, so changing a default means changing its row.
INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipeLength,
    ::testing::Values(
        LengthCase{R"({"recipe": "footstep"})", 0.5},
        LengthCase{R"({"recipe": "footstep", "floor": "carpet", "steps": 2, "interval": 0.45})",
                   0.9},
        LengthCase{R"({"recipe": "footstep", "floor": "stone", "seed": 3})", 0.5},
        LengthCase{R"({"recipe": "footstep", "floor": "grass", "interval": 0.2})", 0.2},
        LengthCase{R"({"recipe": "breathing"})", 3.2},
        LengthCase{R"({"recipe": "breathing", "inhale": 1, "exhale": 1, "pause": 0})", 2},
        LengthCase{R"({"recipe": "drone", "pitch": 55, "length": 8})", 8},
        LengthCase{R"({"recipe": "drone", "voices": 1, "detune": 0, "length": 2})", 2},
        LengthCase{R"({"recipe": "cough", "count": 3})", 1.5},
        LengthCase{R"({"recipe": "click"})", 0.05, false},
        LengthCase{R"({"recipe": "click", "kind": "flashlight"})", 0.15},
        LengthCase{R"({"recipe": "door"})", 1.6},
        LengthCase{R"({"recipe": "scream", "length": 2})", 2},
        LengthCase{R"({"recipe": "creak"})", 1.2},
        LengthCase{R"({"recipe": "heartbeat", "bpm": 60, "beats": 2})", 2},
        LengthCase{R"({"recipe": "rain", "length": 3})", 3},
        LengthCase{R"({"recipe": "wind", "length": 4, "strength": 1})", 4},
        LengthCase{R"({"recipe": "tone", "frequency": 440, "length": 0.25})", 0.25, false},
        LengthCase{R"({"recipe": "stinger", "length": 2.5})", 2.5}));

TEST(Recipes, AStereoRecipeIsTheMonoTakeOnTheLeftAndAnotherOnTheRight) {
  const PcmData mono = Synthesise(R(R"({"recipe": "rain", "seed": 4, "length": 1})"));
  const PcmData wide = Synthesise(R(R"({"recipe": "rain", "seed": 4, "length": 1, "stereo": true})"));
  ASSERT_EQ(wide.channels, 2);
  ASSERT_EQ(wide.samples.size(), 2 * mono.samples.size());
  std::vector<float> left, right;
  // Stereo samples are interleaved, left first, so each step of two is one frame.
  for (std::size_t i = 0; i < wide.samples.size(); i += 2) {
    left.push_back(wide.samples[i]);
    right.push_back(wide.samples[i + 1]);
  }
  EXPECT_EQ(left, mono.samples);
  EXPECT_EQ(RecipeFrames(R(R"({"recipe": "rain", "seed": 4, "length": 1, "stereo": true})")), left.size());
  // The correlation of the two sides, lr / sqrt(ll * rr), is 1 for identical signals and near 0
  // for unrelated noise. Taking its absolute value also rejects a right side that is merely the
  // left one inverted.
  double lr = 0, ll = 0, rr = 0;
  for (std::size_t i = 0; i < left.size(); ++i) lr += left[i] * right[i], ll += left[i] * left[i], rr += right[i] * right[i];
  EXPECT_LT(std::abs(lr / std::sqrt(ll * rr)), 0.2) << "the right take is another noise";
  EXPECT_EQ(Synthesise(R(R"({"recipe": "rain", "length": 1, "stereo": false})")).channels, 1);
}

// The share of a clip's energy above `hz`.
double ShareAbove(const std::vector<float>& s, float hz) {
  // The filter carries state from sample to sample, so each call starts a new one and feeds it the
  // clip in order. The clip must not be silent: 0 / 0 gives NaN, which fails both EXPECT_LT and
  // EXPECT_GT.
  synth::Biquad high = synth::Biquad::HighPass(hz);
  double highs = 0, all = 0;
  for (float v : s) {
    const float h = high(v);
    highs += static_cast<double>(h) * h;
    all += static_cast<double>(v) * v;
  }
  return highs / all;
}

TEST(Recipes, FloorsSoundDifferent) {
  // Hard floors knock, soft ones thud: the share of the energy above 2 kHz orders them.
  auto brightness = [](const char* floor) {
    // No seed is given, so each floor is measured on its default take and the ratios are the same
    // in every run.
    return ShareAbove(Synthesise({{"recipe", "footstep"}, {"floor", floor}}).samples, 2000);
  };
  // With the next line this puts stone above four times carpet. Grass is compared with carpet
  // only; its place against wood or stone is left open.
  EXPECT_GT(brightness("stone"), 2 * brightness("wood"));
  EXPECT_GT(brightness("wood"), 2 * brightness("carpet"));
  EXPECT_GT(brightness("grass"), 2 * brightness("carpet"));
}

// A low hum is lost on a phone's small speaker; its buzz's overtones are not.
TEST(Recipes, ABuzzingDroneHasOvertonesASmallSpeakerPlays) {
  const auto plain = Synthesise(R(R"({"recipe": "drone", "pitch": 118, "length": 2})")).samples;
  const auto buzzing = Synthesise(R(R"({"recipe": "drone", "pitch": 118, "length": 2, "buzz": 1})")).samples;
  // For a pitch of 118 Hz the fifth harmonic is at 590 Hz, so the 600 Hz limit counts mainly
  // overtones from the sixth, 708 Hz, upwards.
  EXPECT_LT(ShareAbove(plain, 600), 0.01);
  EXPECT_GT(ShareAbove(buzzing, 600), 0.1);
}

// Loops: the step from the last sample to the first is no bigger than steps inside the clip.
TEST(Recipes, LoopingRecipesJoinWithoutASeam) {
  for (const char* text : {R"({"recipe": "drone", "length": 3})", R"({"recipe": "drone", "length": 2, "buzz": 1})",
                           R"({"recipe": "rain", "length": 2})", R"({"recipe": "wind", "length": 3})",
                           R"({"recipe": "heartbeat"})",
                           R"({"recipe": "footstep", "floor": "grass", "interval": 0.2})"}) {
    SCOPED_TRACE(text);
    const auto s = Synthesise(R(text)).samples;
    // The limit comes from the clip itself, since noise such as rain jumps far more between
    // samples than a smooth drone does. A fixed limit would not suit both.
    float largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
      largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  }
  // The drone is exactly periodic: its first and last stretches match in level.
  const auto drone = Synthesise(R(R"({"recipe": "drone", "length": 3})")).samples;
  // 4410 samples are 0.1 s. The two stretches may differ by a fifth of the whole clip's level.
  EXPECT_NEAR(Rms(drone, 0, 4410), Rms(drone, drone.size() - 4410), 0.2 * Rms(drone));
}

struct BadRecipe {
  // Recipe text that both Synthesise and RecipeFrames must refuse.
  const char* recipe;
  const char* message;  // a part of the error text
};

class RecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(RecipeErrors, NameTheFieldAtFault) {
  // Making the samples and only measuring them check alike.
  for (const bool lengthOnly : {false, true}) {
    // Only a ValueError is caught here. Another type of exception leaves the test body, and
    // GoogleTest reports it as a failure.
    try {
      if (lengthOnly)
        (void)RecipeFrames(R(GetParam().recipe));
      else
        (void)Synthesise(R(GetParam().recipe));
      // FAIL returns from the test, so if Synthesise accepts the recipe, the length-only pass is
      // not tried.
      FAIL() << "no error for " << GetParam().recipe;
    } catch (const ValueError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(GetParam().message));
    }
  }
}

// Messages are matched as substrings, and lists of known names are quoted only from their start,
// so a recipe added further down the list breaks no row. The stereo rain row with seed -1 expects
// the same text as the mono one: asking for two channels must not change how a bad field is
// reported.
INSTANTIATE_TEST_SUITE_P(
    Recipes, RecipeErrors,
    ::testing::Values(
        BadRecipe{R"([1, 2])", "expected a recipe object, got a list"},
        BadRecipe{R"({"floor": "wood"})",
                  "a recipe needs a \"recipe\" field naming one of footstep, breathing"},
        BadRecipe{R"({"recipe": "whistle"})", "unknown recipe \"whistle\" (known: footstep"},
        BadRecipe{R"({"recipe": "footstep", "floor": "mud"})",
                  "recipe \"footstep\", field \"floor\": expected one of \"carpet\", \"wood\", "
                  "\"stone\", \"grass\""},
        BadRecipe{R"({"recipe": "drone", "length": "long"})",
                  "recipe \"drone\", field \"length\": expected a number"},
        BadRecipe{R"({"recipe": "drone", "length": 0})",
                  "recipe \"drone\", field \"length\": 0 is outside 1 to 60"},
        BadRecipe{R"({"recipe": "drone", "pich": 50})",
                  "recipe \"drone\": unknown field \"pich\" (it takes"},
        BadRecipe{R"({"recipe": "cough", "count": 1.5})",
                  "recipe \"cough\", field \"count\": expected a whole number"},
        BadRecipe{R"({"recipe": "rain", "seed": -1})",
                  "recipe \"rain\", field \"seed\": expected a whole number from 0"},
        BadRecipe{R"({"recipe": "click", "kind": 2})",
                  "field \"kind\": expected one of \"ui\", \"flashlight\""},
        BadRecipe{R"({"recipe": "rain", "stereo": "yes"})", "stereo: expected true or false"},
        BadRecipe{R"({"recipe": "rain", "stereo": true, "seed": -1})",
                  "recipe \"rain\", field \"seed\": expected a whole number from 0"},
        BadRecipe{R"({"recipe": "stinger", "pitch": 5})",
                  "recipe \"stinger\", field \"pitch\": 5 is outside 30 to 400"}));

}  // namespace
}  // namespace gloam
