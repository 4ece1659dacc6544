// Animator states that play a model file's clips: a blend by a float parameter, cross-fades on
// transitions, exit times by the clips' lengths, and no root motion.

#include "engine/anim.h"
#include "engine/core.h"
#include "engine/render/model.h"
#include "tests/support/gltf_builder.h"

#include <gtest/gtest.h>

namespace gloam {
namespace {

// The two-joint skin with clips that hold the tip at one height ("low" y = 1 and, moving the
// root as root motion would, x = 5; "high" y = 3) and "long", two seconds of y = 1.
std::shared_ptr<const ModelFile> Creature() {
  testing::GltfBuilder b = testing::GltfBuilder::TwoJointSkin();
  // Both keys of a clip hold the same value, so the pose is the same at every moment of it. The
  // heights the tests read therefore depend on the blend and fade weights alone, not on how far a
  // clip has played.
  const auto clip = [&](const char* name, float length, float y, bool moveRoot) {
    const int times = b.Floats({0, length}, "SCALAR");
    const int tip = b.Floats({0, y, 0, 0, y, 0}, "VEC3");
    nlohmann::json channels = {{{"sampler", 0}, {"target", {{"node", 1}, {"path", "translation"}}}}};
    nlohmann::json samplers = {{{"input", times}, {"output", tip}}};
    if (moveRoot) {
      // Sampler numbers count within this one clip, so channel 1 needs the sampler pushed on the
      // next line to be the second in the list. Keep the two in step.
      channels.push_back({{"sampler", 1}, {"target", {{"node", 0}, {"path", "translation"}}}});
      samplers.push_back({{"input", times}, {"output", b.Floats({5, 0, 0, 5, 0, 0}, "VEC3")}});
    }
    b.Json()["animations"].push_back({{"name", name}, {"channels", channels}, {"samplers", samplers}});
  };
  clip("low", 1, 1, true);
  clip("high", 1, 3, false);
  clip("long", 2, 1, false);
  return ParseModelFile(b.Text(), "creature.gltf", {});
}

// "nowhere" is missing from the model on purpose, for the logging test. An "exitTime" of 1 means
// one full length of the state's clip, which is 2 s for "long".
const char* const kController = R"({
  "parameters": {"speed": 0.0, "go": "trigger", "finish": "trigger"},
  "layers": [{"name": "Base Layer", "states": [
    {"name": "Move", "loop": true, "blend": {"parameter": "speed", "clips": [[0, "low"], [2, "high"]]},
     "transitions": [{"to": "High", "conditions": ["go"], "fade": 0.5}]},
    {"name": "High", "modelClip": "high", "loop": true,
     "transitions": [{"to": "Once", "conditions": ["finish"]}]},
    {"name": "Once", "modelClip": "long", "transitions": [{"to": "Move", "exitTime": 1}]},
    {"name": "Gone", "modelClip": "nowhere"}
  ]}]
})";

class ModelClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.ResetScene("anim");
    creature = &world.CreateObject("Creature");
    // The object stays inactive until both the model file and the controller are set, so
    // activation finds them in place. The joints are looked up after that.
    creature->Activate(false);
    creature->AddComponent<Model>()->file = {"creature.gltf", Creature()};
    animator = creature->AddComponent<Animator>();
    animator->SetController(AnimatorControllerRef::Inline(Json::parse(kController)));
    creature->Activate(true);
    tip = world.Find("Creature/Root/Tip");
    root = world.Find("Creature/Root");
  }
  float TipHeight() const { return tip->transform().LocalPosition().y; }

  World world;
  SceneObject* creature = nullptr;
  SceneObject* tip = nullptr;
  SceneObject* root = nullptr;
  Animator* animator = nullptr;
};

TEST_F(ModelClipTest, ABlendMixesClipsByItsParameterAndLeavesTheRootInPlace) {
  ASSERT_NE(tip, nullptr);
  // The blend points sit at speeds 0 and 2 with heights 1 and 3. Speed 0.5 is a quarter of the
  // way, so 1 + 0.25 * 2 = 1.5. Speeds outside the points, -1 and 7, take the nearest end.
  const std::pair<float, float> cases[] = {{-1, 1}, {0, 1}, {0.5f, 1.5f}, {1, 2}, {2, 3}, {7, 3}};
  for (const auto& [speed, height] : cases) {
    animator->SetFloat("speed", speed);
    animator->Advance(0.1f);
    EXPECT_NEAR(TipHeight(), height, 1e-4f) << "speed " << speed;
  }
  EXPECT_FLOAT_EQ(root->transform().LocalPosition().x, 0);  // "low" moves the root: left alone
}

TEST_F(ModelClipTest, ACrossFadeMovesTheWeightFromTheOldStateToTheNewOverItsLength) {
  animator->Advance(0.1f);
  animator->SetTrigger("go");
  animator->Advance(0.1f);  // the transition fires: the new state starts at weight 0
  EXPECT_TRUE(animator->IsInState("High"));
  EXPECT_FLOAT_EQ(animator->FadeWeight(), 0);
  EXPECT_NEAR(TipHeight(), 1, 1e-4f);
  // The fade lasts 0.5 s, so 0.125 s adds a weight of 0.25. The last step brings the total to
  // 0.625 s, past the end, and the weight must stop at 1.
  const std::pair<float, float> steps[] = {{0.125f, 0.25f}, {0.125f, 0.5f}, {0.125f, 0.75f}, {0.25f, 1}};
  for (const auto& [dt, weight] : steps) {
    animator->Advance(dt);
    EXPECT_NEAR(animator->FadeWeight(), weight, 1e-5f);
    EXPECT_NEAR(TipHeight(), 1 + 2 * weight, 1e-4f) << "weight " << weight;
  }
}

TEST_F(ModelClipTest, ExitTimesCountInTheModelClipsLength) {
  animator->SetTrigger("go");
  animator->Advance(0.01f);
  animator->SetTrigger("finish");
  // This fires while the 0.5 s fade into "High" is still running, so a transition must be able to
  // interrupt a fade. "Once" starts at time 0 here, which makes 1.9 s later exactly 1.9 / 2 =
  // 0.95.
  animator->Advance(0.01f);
  ASSERT_TRUE(animator->IsInState("Once"));
  animator->Advance(1.9f);  // of the clip's 2 s
  EXPECT_TRUE(animator->IsInState("Once"));
  EXPECT_NEAR(animator->GetCurrentState().normalizedTime, 0.95f, 1e-4f);
  // 2.1 s in total passes the 2 s exit time.
  animator->Advance(0.2f);
  EXPECT_TRUE(animator->IsInState("Move"));
}

TEST_F(ModelClipTest, AClipTheFileLacksIsLoggedOnce) {
  animator->Play("Gone");
  animator->Advance(0.1f);
  // A second frame in the same state would add a second line if the message were logged per frame.
  animator->Advance(0.1f);
  int lines = 0;
  for (const std::string& line : world.log().Lines())
    lines += line.find("plays the clip \"nowhere\", which creature.gltf does not have") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace gloam
