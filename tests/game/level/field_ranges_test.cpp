// The engine's components refuse values that are plainly meaningless, from level data and from
// playtests alike (both write through FieldInfo::Set).

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/physics.h"
#include "engine/reflect/field_traits.h"
#include "engine/render.h"
#include "engine/ui.h"
#include "game/movement/PlayerController.h"

namespace gloam::game {
namespace {

// Tries the bad value of each row first, which must throw, then the good one, which must read back
// unchanged. Many rows sit on a limit and show whether it belongs to the range: a field of view of
// 180 is refused, a cone angle of 180 is kept. In arrays one bad element is enough.
TEST(FieldRanges, NonsenseValuesAreRefusedAndSensibleOnesKept) {
  // The good fractions, such as 0.125 and 179.5, are exact in binary, so the equality check below
  // holds even through a float; 0.1 might not.
  const struct {
    const char* type;
    const char* field;
    Json bad;
    Json good;
  } cases[] = {
      {"Camera", "fieldOfView", 180, 179.5},
      {"Camera", "fieldOfView", 0, 1},
      {"Camera", "near", 0, 0.125},
      {"Camera", "far", -5, 100},
      {"Light", "range", -1, 0},
      {"Light", "coneAngle", 181, 180},
      {"Light", "intensity", -0.5, 0},
      {"Text", "fontSize", 0, 12},
      {"Canvas", "designSize", Json::array({0, 720}), Json::array({1280, 720})},
      {"AudioSource", "volume", -0.1, 0},
      {"AudioSource", "pitch", 0, 0.5},
      {"BoxCollider", "size", Json::array({1, -1, 1}), Json::array({1, 0.25, 1})},
      {"SphereCollider", "radius", 0, 0.25},
      {"CapsuleCollider", "height", -1, 0},
      {"PlayerController", "moveSpeed", 1e6, 3},
  };
  World world;
  SceneObject& object = world.CreateObject("Thing");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + "." + c.field);
    const ClassInfo* info = ClassRegistry::Get().Find(c.type);
    ASSERT_NE(info, nullptr);
    // Rows share one object, so the component added for the first Camera row serves the later ones
    // too.
    Component* component = object.Get(*info);
    if (!component) component = object.AddComponent(*info);
    const FieldInfo* field = info->FindField(c.field);
    ASSERT_NE(field, nullptr);
    try {
      field->Set(component, c.bad, NoObjects());
      // Reached only if nothing was thrown; it records the failure and lets the remaining rows
      // run.
      ADD_FAILURE() << "took " << c.bad.dump();
    } catch (const ValueError& e) {
      EXPECT_NE(std::string(e.what()).find("expected a number "), std::string::npos) << e.what();
    }
    field->Set(component, c.good, NoObjects());
    EXPECT_EQ(field->access->Get(component), c.good);
  }
}

}  // namespace
}  // namespace gloam::game
