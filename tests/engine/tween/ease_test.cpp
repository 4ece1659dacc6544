/*
 * Checks easing curves from three sides: the values EaseValue computes, the names that stand for
 * curves in level data, and a component field that holds one. Names and values are converted by
 * FieldTraits<Ease>, with EnumNames<Ease> as the table of accepted names. The field is reached
 * through its class description, as level data would set it, so a bad name must raise ValueError
 * there too.
 */
#include "engine/core.h"
#include "engine/reflect/field_traits.h"
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <string>

namespace gloam {
namespace {

// A component with a curve chosen in level data.
class Eased : public Component {
  GLOAM_CLASS(Eased)
 public:
  Ease easing = kDefaultEase;
};

GLOAM_DESCRIBE(Eased, Component) { r.Field("easing", &Eased::easing); }

struct EaseCase {
  Ease ease;
  // Expected results at 0, 25, 50 and 100 percent of the way.
  float at0, at25, at50, at100;
};

TEST(Ease, CurvesFollowTheirFormulas) {
  // For example, OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375, and InOutCubic there is 4 * 0.25^3 =
  // 0.0625.
  const EaseCase cases[] = {
      {Ease::Linear, 0, 0.25f, 0.5f, 1},
      {Ease::InQuad, 0, 0.0625f, 0.25f, 1},
      {Ease::OutQuad, 0, 0.4375f, 0.75f, 1},
      {Ease::InOutQuad, 0, 0.125f, 0.5f, 1},
      {Ease::InSine, 0, 0.0761205f, 0.2928932f, 1},
      {Ease::OutSine, 0, 0.3826834f, 0.7071068f, 1},
      {Ease::InOutSine, 0, 0.1464466f, 0.5f, 1},
      {Ease::InCubic, 0, 0.015625f, 0.125f, 1},
      {Ease::OutCubic, 0, 0.578125f, 0.875f, 1},
      {Ease::InOutCubic, 0, 0.0625f, 0.5f, 1},
  };
  for (const EaseCase& c : cases) {
    SCOPED_TRACE(FieldTraits<Ease>::ToJson(c.ease).dump());
    EXPECT_NEAR(EaseValue(c.ease, 0), c.at0, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.25f), c.at25, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.at50, 1e-6f);
    EXPECT_NEAR(EaseValue(c.ease, 1), c.at100, 1e-6f);
  }
  // The piecewise curves join up just past the middle.
  EXPECT_NEAR(EaseValue(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
  // The second half mirrors the first: 1 - 4 * 0.25^3 = 0.9375.
  EXPECT_NEAR(EaseValue(Ease::InOutCubic, 0.75f), 0.9375f, 1e-6f);
}

TEST(Ease, LevelDataNamesEveryCurveAndRejectsOthers) {
  for (const auto& [ease, name] : EnumNames<Ease>::values) {
    EXPECT_EQ(FieldTraits<Ease>::FromJson(name, NoObjects()), ease);
    EXPECT_EQ(FieldTraits<Ease>::ToJson(ease), name);
  }
  // Adding a curve means raising this count and giving the curve a row of values in the test
  // above.
  EXPECT_EQ(std::size(EnumNames<Ease>::values), 10u);
  try {
    FieldTraits<Ease>::FromJson("bouncy", NoObjects());
    FAIL() << "an unknown curve was accepted";
  } catch (const ValueError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("\"outQuad\""), std::string::npos) << message;
    EXPECT_NE(message.find("bouncy"), std::string::npos) << message;
  }
  // A number is refused as well; curves are chosen by name.
  EXPECT_THROW(FieldTraits<Ease>::FromJson(3, NoObjects()), ValueError);
}

TEST(Ease, AnEaseFieldIsSetFromLevelData) {
  World world;
  world.ResetScene("EaseField");
  Eased& eased = *world.CreateObject("Eased").AddComponent<Eased>();
  const FieldInfo* field = Eased::StaticClass().FindField("easing");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->access->Get(&eased), "outQuad");
  field->access->Set(&eased, "inOutCubic", NoObjects());
  EXPECT_EQ(eased.easing, Ease::InOutCubic);
  EXPECT_THROW(field->access->Set(&eased, "wobble", NoObjects()), ValueError);
  // The refused name must leave the earlier choice in place.
  EXPECT_EQ(eased.easing, Ease::InOutCubic);
}

}  // namespace
}  // namespace gloam
