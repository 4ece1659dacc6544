// Notes and items taken from the level: the flight to the camera, the shrink, the spin, the
// removal and, for notes, the unlock in the notes screen.
#include <string>

#include "engine/anim.h"
#include "engine/reflect/field_traits.h"
#include "engine/render/camera.h"
#include "game/items/ItemPickUp.h"
#include "game/items/NotePickUp.h"
#include "game/items/NotesController.h"
#include "tests/game/scripting/scripting_fixture.h"
#include "tests/support/math_expect.h"

namespace gloam::game {
namespace {

using gloam::testing::ExpectNear;

class PickUpTest : public testing::ScriptingTest {
 protected:
  // A pick-up lying out of the player's way, scaled `scale`.
  template <class T>
  T& Lying(Vec3 scale = {1, 1, 1}) {
    T& pickUp = EventAt<T>("PickUp");
    pickUp.transform().SetLocalScale(scale);
    pickUp.moveTo = {0, -0.1f, 0.4f};
    pickUp.rotateTo = {-60, 0, 0};
    pickUp.finishReqs = {"A"};
    return pickUp;
  }
  void Enter(Component& pickUp) {
    for (const auto& c : pickUp.object().Components()) c->OnEnter(PlayerCollider());
  }
  NotesController& Notes() { return *NotesController::instance; }
  bool Unlocked(int id) { return Notes().notesUnlocked->Child(id)->Active(); }
};

TEST_F(PickUpTest, ANoteFliesToTheCameraShrinksAndGoesAfterTwoAndAHalfSeconds) {
  Ref<NotePickUp> note = &Lying<NotePickUp>();
  Ref<SceneObject> paper = &note->object();
  Ref<BoxCollider> volume = paper->Get<BoxCollider>();
  note->noteId = 3;
  note->scaleTo = {0, 0, 0};
  Enter(*note);
  EXPECT_TRUE(Requirements::IsDone("A"));
  EXPECT_EQ(paper->Parent(), &Camera::Viewer()->object());
  Step();
  EXPECT_FALSE(volume) << "its trigger volume goes once it is taken";
  Seconds(0.5f);
  ExpectNear(paper->transform().LocalPosition(), note->moveTo);
  ExpectNear(paper->transform().LocalEulerAngles(), {300, 0, 0}, 0.01f);
  Seconds(1.48f);
  ExpectNear(paper->transform().LocalScale(), {1, 1, 1});
  Seconds(0.25f);
  EXPECT_LT(paper->transform().LocalScale().x, 1);
  EXPECT_FALSE(Unlocked(3));
  EXPECT_EQ(Notes().notesFound, 0);
  Seconds(0.25f);
  EXPECT_FALSE(paper);
  EXPECT_TRUE(Unlocked(3));
  EXPECT_EQ(Notes().notesFound, 1);
}

TEST_F(PickUpTest, ANoteIdOutsideTheStripUnlocksNothingVisible) {
  struct Case {
    int noteId;
    int found;  // notes counted
    bool logged;
  } cases[] = {{-1, 0, false}, {10, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.noteId);
    world.log().Clear();
    Notes().notesFound = 0;
    Ref<NotePickUp> note = &Lying<NotePickUp>();
    Ref<SceneObject> paper = &note->object();
    note->noteId = c.noteId;
    Enter(*note);
    Seconds(2.6f);
    EXPECT_FALSE(paper);
    EXPECT_EQ(Notes().notesFound, c.found);
    EXPECT_EQ(world.log().Contains("the strip has no note"), c.logged);
    for (int id = 0; id < 10; ++id) EXPECT_FALSE(Unlocked(id));
  }
}

TEST_F(PickUpTest, ATappedNoteIsTakenOnceAndItsTargetGoes) {
  NotePickUp& note = Lying<NotePickUp>();
  note.noteId = 0;
  Ref<EventTargetTap> tap = note.object().AddComponent<EventTargetTap>();
  tap->eventTarget = &note.object();
  tap->requirements = {"B"};
  note.tapObject = tap;
  Enter(note);
  EXPECT_FALSE(tap->isEnabled) << "the target waits for its requirement";
  Requirements::SetDone("B", true);
  Enter(note);
  EXPECT_TRUE(tap->isEnabled);
  note.OnLeave(PlayerCollider());
  EXPECT_FALSE(tap->isEnabled);
  EXPECT_FALSE(note.triggered);
  Enter(note);
  tap->Tap();
  EXPECT_TRUE(note.triggered);
  Step();
  EXPECT_FALSE(tap);
  Enter(note);  // the volume is gone; a late report or a second message changes nothing
  note.TriggerEvent();
  Seconds(2.6f);
  EXPECT_EQ(Notes().notesFound, 1);
}

// Scale (s, s, s) times the factor f: the shrink starts at 2 s and runs for 0.5 s per unit of
// change, unless the item goes first at 3 s.
TEST_F(PickUpTest, AnItemShrinksByItsFactorsForAsLongAsTheChangeIsLarge) {
  struct Case {
    float scale, factor;
    float atTwoAndAHalf;  // the scale at t = 2.5 s
    float atTheEnd;       // just before the item goes at 3 s
  } cases[] = {
      {1, 1, 1, 1},          // no change: full size to the end
      {2, 0.5f, 1.38f, 1},   // 0.87 s: (1, 1, 1) from about 2.87 s on
      {3, 0, 2.73f, 2.06f},  // 2.6 s: cut off with the item still large
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.scale << " by " << c.factor);
    Ref<ItemPickUp> item = &Lying<ItemPickUp>({c.scale, c.scale, c.scale});
    Ref<SceneObject> thing = &item->object();
    item->scaleTo = {c.factor, c.factor, c.factor};
    Enter(*item);
    Seconds(2);
    EXPECT_NEAR(thing->transform().LocalScale().x, c.scale, 1e-4f);
    Seconds(0.5f);
    EXPECT_NEAR(thing->transform().LocalScale().x, c.atTwoAndAHalf, 0.01f);
    Seconds(0.48f);
    ASSERT_TRUE(thing);
    EXPECT_NEAR(thing->transform().LocalScale().x, c.atTheEnd, 0.02f);
    Seconds(0.04f);
    EXPECT_FALSE(thing);
  }
}

TEST_F(PickUpTest, AnItemStopsAnimatingTurnsToItsPoseAndSpinsThroughFullTurns) {
  ItemPickUp& item = Lying<ItemPickUp>();
  item.rotateTo = {0, 0, 0};
  item.rotateBy = {0, 2, 0};
  auto* idle = item.object().AddComponent<Animator>();
  idle->SetController(AnimatorControllerRef::Inline(Json::parse(
      R"({"clips": {"sway": {"length": 1, "loop": true, "curves": {".": {"rotation":
            [[0, [0, 0, 0]], [0.5, [0, 0, 20]], [1, [0, 0, 0]]]}}}},
          "layers": [{"name": "Base Layer", "entry": "Sway",
                      "states": [{"name": "Sway", "clip": "sway"}]}]})")));
  Ref<Animator> animator = idle;
  Ref<SceneObject> thing = &item.object();
  Seconds(0.2f);
  ASSERT_GT(thing->transform().LocalEulerAngles().z, 1) << "it sways before it is taken";
  Enter(item);
  Step();
  EXPECT_FALSE(animator);
  Step(29);
  ExpectNear(thing->transform().LocalPosition(), item.moveTo, 1e-3f);
  // The spin runs from frame 30 to frame 180, at whose end the item goes.
  float turned = 0, previous = thing->transform().LocalEulerAngles().y;
  int frames = 30;
  for (; thing; ++frames) {
    const Vec3 euler = thing->transform().LocalEulerAngles();
    turned += DeltaAngle(previous, euler.y);
    previous = euler.y;
    EXPECT_NEAR(DeltaAngle(euler.z, 0), 0, 0.01f) << "no sway after the take";
    Step();
  }
  EXPECT_EQ(frames, 180) << "gone at 3 s";
  EXPECT_NEAR(turned, 720.0f * 149 / 150, 0.5f);
  EXPECT_TRUE(Requirements::IsDone("A"));
}

}  // namespace
}  // namespace gloam::game
