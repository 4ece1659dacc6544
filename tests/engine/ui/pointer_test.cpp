/*
 * Drives the user interface's pointer handling with simulated mouse and touch input and checks
 * which elements hear a press and its release, when a button counts a click, and what a raycast
 * lists. Each test lays out images on one canvas, feeds JSON through StepFrame, which also runs a
 * frame, and then reads what the probes recorded. Mouse state carries over between steps, so a
 * step names only what changes. Among siblings, the one created later lies in front, so the order
 * of the creation calls decides what each point hits.
 */
#include "engine/reflect/field_traits.h"
#include "ui_fixture.h"

namespace gloam {
namespace {

using testing::PointerProbe;
using testing::UiTest;

class PointerTest : public UiTest {
 protected:
  // UiTest is constructed first, so its world already exists when MakeCanvas runs.
  PointerTest() : canvas(MakeCanvas()) {}

  // An image that takes presses, with a probe that records them.
  PointerProbe& Target(const char* name, SceneObject& parent, Vec2 lowerLeft, Vec2 size) {
    return *MakeImage(name, parent, lowerLeft, size).object().AddComponent<PointerProbe>();
  }

  SceneObject& canvas;
};

TEST_F(PointerTest, TheMousePressGoesToTheTopmostElementAndItsReleaseToTheSame) {
  PointerProbe& back = Target("Back", canvas, {0, 0}, {200, 200});
  // Front covers 50 to 100 on both axes, so the press at (60, 70) lies inside both images and only
  // the stacking order decides between them.
  PointerProbe& front = Target("Front", canvas, {50, 50}, {50, 50});
  PointerProbe& bystander = *front.object().AddComponent<PointerProbe>();

  StepFrame(R"({"mouse": {"position": [60, 70], "left": true}})");
  ASSERT_EQ(front.records.size(), 1u);
  EXPECT_TRUE(back.records.empty());
  // This refers into the vector's storage. The next recorded event may reallocate it, so the
  // reference must not be used after a later StepFrame.
  const PointerEvent& down = front.records[0].event;
  EXPECT_EQ(front.records[0].what, "down");
  EXPECT_EQ(down.position, Vec2(60, 70));
  EXPECT_EQ(down.pressPosition, Vec2(60, 70));
  EXPECT_EQ(down.pointerId, PointerEvent::kMouse);
  EXPECT_EQ(down.pointerPress, &front.object());
  EXPECT_EQ(down.pressEventCamera, nullptr);
  EXPECT_EQ(bystander.records.size(), 1u);  // every component of the element hears it

  StepFrame(R"({"mouse": {"position": [150, 150]}})");  // held: nothing new
  EXPECT_EQ(front.records.size(), 1u);

  // Released over the back element: the release still goes to the pressed one.
  StepFrame(R"({"mouse": {"left": false}})");
  ASSERT_EQ(front.records.size(), 2u);
  EXPECT_TRUE(back.records.empty());
  const PointerEvent& up = front.records[1].event;
  EXPECT_EQ(front.records[1].what, "up");
  EXPECT_EQ(up.position, Vec2(150, 150));
  EXPECT_EQ(up.pressPosition, Vec2(60, 70));
  EXPECT_EQ(up.pointerPress, &front.object());
  // The event keeps two elements apart: pointerPress is the one that took the press,
  // pointerCurrentRaycast the one under the pointer now.
  EXPECT_EQ(up.pointerCurrentRaycast, &back.object());
}

TEST_F(PointerTest, ElementsThatAreInactiveDisabledOrNotTargetsLetThePressThrough) {
  PointerProbe& back = Target("Back", canvas, {0, 0}, {200, 200});
  PointerProbe& hidden = Target("Hidden", canvas, {0, 0}, {100, 100});
  PointerProbe& disabled = Target("Disabled", canvas, {0, 0}, {100, 100});
  // The label carries a Text and no image. AddComponent returns the component, so object() leads
  // back to the element, and the probe lands beside the Text.
  PointerProbe& label = *MakeElement("Label", canvas, {0, 0}, {100, 100})
                             .AddComponent<Text>()
                             ->object()
                             .AddComponent<PointerProbe>();
  PointerProbe& passive = Target("Passive", canvas, {0, 0}, {100, 100});
  // Placed at 150 to 200, clear of the elements at 0 to 100, so that the two presses below test
  // separate things.
  PointerProbe& invisible = Target("Invisible", canvas, {150, 150}, {50, 50});
  hidden.object().Activate(false);
  disabled.object().Get<UIImage>()->SetEnabled(false);
  passive.object().Get<UIImage>()->tappable = false;
  invisible.object().Get<UIImage>()->color.a = 0;

  StepFrame(R"({"mouse": {"position": [10, 10], "left": true}})");
  StepFrame(R"({"mouse": {"left": false}})");
  // The down and the up both reached Back, through four elements stacked in front of it.
  EXPECT_EQ(back.records.size(), 2u);
  for (const PointerProbe* skipped : {&hidden, &disabled, &label, &passive})
    EXPECT_TRUE(skipped->records.empty()) << skipped->object().Name();

  // A transparent element is still a target: invisible touch regions rely on it.
  StepFrame(R"({"mouse": {"position": [160, 160], "left": true}})");
  EXPECT_EQ(invisible.records.size(), 1u);
  // Still the two from before: the invisible image took this press instead of letting it through.
  EXPECT_EQ(back.records.size(), 2u);
}

TEST_F(PointerTest, TouchesPressAndReleaseEachWithItsOwnId) {
  PointerProbe& left = Target("Left", canvas, {0, 0}, {100, 100});
  // Right covers 300 to 400 horizontally, so x = 310 and x = 350 fall on it and x = 20 does not.
  PointerProbe& right = Target("Right", canvas, {300, 0}, {100, 100});

  StepFrame(R"({"touches": [{"id": 4, "phase": "began", "position": [10, 10]},
                            {"id": 7, "phase": "began", "position": [310, 10]}]})");
  ASSERT_EQ(left.records.size(), 1u);
  ASSERT_EQ(right.records.size(), 1u);
  EXPECT_EQ(left.records[0].event.pointerId, 4);
  EXPECT_EQ(right.records[0].event.pointerId, 7);

  // Touch 7 slides onto the left element and lifts there; the release is the right one's.
  StepFrame(R"({"touch": {"id": 7, "phase": "moved", "position": [20, 20]}})");
  StepFrame(R"({"touch": {"id": 7, "phase": "ended", "position": [20, 20]}})");
  ASSERT_EQ(right.records.size(), 2u);
  EXPECT_EQ(right.records[1].what, "up");
  EXPECT_EQ(right.records[1].event.pointerCurrentRaycast, &left.object());
  // Left has only its own press, as touch 4 never ended; touch 7 lifting over it adds nothing.
  EXPECT_EQ(left.records.size(), 1u);

  // A tap that begins and ends before one frame is a press, and a release in the next.
  StepFrame(R"({"touches": [{"id": 9, "phase": "began", "position": [350, 50]},
                            {"id": 9, "phase": "ended", "position": [350, 50]}]})");
  // Both phases arrived in one step, yet only the press is out after its frame. The plain Frame
  // call that follows brings no new input and delivers the release that was waiting.
  ASSERT_EQ(right.records.size(), 3u);
  world.Frame(1.0f / 60);
  ASSERT_EQ(right.records.size(), 4u);
  EXPECT_EQ(right.records[2].what, "down");
  EXPECT_EQ(right.records[3].what, "up");
}

TEST_F(PointerTest, AReleaseForARemovedElementReachesNoOther) {
  PointerProbe& back = Target("Back", canvas, {0, 0}, {200, 200});
  PointerProbe& front = Target("Front", canvas, {0, 0}, {100, 100});
  StepFrame(R"({"mouse": {"position": [10, 10], "left": true}})");
  ASSERT_EQ(front.records.size(), 1u);
  // Front goes while it still holds the press, so the release that follows has no receiver, and
  // Back must not inherit it although it now lies under the pointer.
  world.Remove(front.object());
  StepFrame(R"({"mouse": {"left": false}})");
  EXPECT_TRUE(back.records.empty());
  StepFrame(R"({"mouse": {"left": true}})");  // the element below is on top now
  ASSERT_EQ(back.records.size(), 1u);
  EXPECT_EQ(back.records[0].what, "down");
}

// Adds a button covering 100 to 300 by 100 to 150, an image well away from it, and a lamp that
// shows whether a click happened.
class ButtonTest : public PointerTest {
 protected:
  ButtonTest() {
    UIImage& image = MakeImage("Restart", canvas, {100, 100}, {200, 50});
    button = image.object().AddComponent<Button>();
    lamp = &world.CreateObject("Lamp");
    // The action calls Activate on the lamp with the argument false, so a completed click leaves
    // the lamp inactive.
    button->onClick.push_back({lamp, nullptr, "Activate", std::make_shared<const Json>(false)});
    MakeImage("Elsewhere", canvas, {400, 400}, {50, 50});
  }
  // Both arguments are JSON arrays as text, such as "[150, 120]", pasted into the step. Press and
  // release go in separate steps and so in separate frames.
  void Click(const char* downAt, const char* upAt) {
    StepFrame((std::string(R"({"mouse": {"left": true, "position": )") + downAt + "}}").c_str());
    StepFrame((std::string(R"({"mouse": {"left": false, "position": )") + upAt + "}}").c_str());
  }

  Button* button = nullptr;
  SceneObject* lamp = nullptr;
};

TEST_F(ButtonTest, AClickOnTheButtonRunsItsEndActions) {
  // The points are 140 pixels apart but both on the button, so moving between press and release
  // does not spoil the click.
  Click("[150, 120]", "[290, 140]");
  EXPECT_FALSE(lamp->Active());
}

TEST_F(ButtonTest, NoClickWithoutPressAndReleaseOnIt) {
  struct Case {
    const char* what;
    const char* down;
    const char* up;
  };
  // (410, 410) lies on the Elsewhere image and (700, 10) on nothing at all.
  const Case cases[] = {
      {"released elsewhere", "[150, 120]", "[410, 410]"},
      {"released over nothing", "[150, 120]", "[700, 10]"},
      {"pressed elsewhere", "[410, 410]", "[150, 120]"},
  };
  // Nothing turns the lamp back on, so a case that wrongly clicks makes the later ones fail too;
  // the first trace printed names the culprit.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Click(c.down, c.up);
    EXPECT_TRUE(lamp->Active());
  }
  // Press and release on the same point would otherwise be a click, so only this flag can stop it.
  button->interactable = false;
  Click("[150, 120]", "[150, 120]");
  EXPECT_TRUE(lamp->Active());
}

TEST_F(PointerTest, RaycastAllListsEveryTargetUnderThePointFrontToBack) {
  // Draw order 1 puts everything on this canvas in front of the default canvas, whose order is 0.
  SceneObject& overlay = MakeCanvas("Overlay", 1);
  Target("Panel", canvas, {0, 0}, {300, 300});
  // The offset counts from the panel's corner, which is at (0, 0), so the child covers 10 to 110.
  SceneObject& child = MakeImage("Child", *world.Find("Canvas/Panel"), {10, 10}, {100, 100})
                           .object();
  MakeImage("Sibling", canvas, {50, 50}, {100, 100});
  MakeImage("Popup", overlay, {0, 0}, {60, 60});
  MakeImage("Far", canvas, {500, 500}, {10, 10});
  // Created last and as large as the panel, this would head the default canvas's hits if it were
  // tappable.
  MakeImage("Through", canvas, {0, 0}, {300, 300}).tappable = false;

  auto names = [&](Vec2 point) {
    std::vector<std::string> out;
    for (const UiRaycastResult& hit : ui.RaycastAll(point)) {
      // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not
      // compile in a lambda that returns one.
      EXPECT_EQ(&hit.graphic->object(), hit.object);
      out.push_back(hit.object->Name());
    }
    return out;
  };
  using Names = std::vector<std::string>;
  // Sibling comes before Child because it is in front of the whole Panel subtree, while Child is
  // in front of its own parent.
  EXPECT_EQ(names({55, 55}), (Names{"Popup", "Sibling", "Child", "Panel"}));
  EXPECT_EQ(names({200, 200}), (Names{"Panel"}));
  EXPECT_EQ(names({111, 111}), (Names{"Sibling", "Panel"}));  // past the child's upper edge
  EXPECT_TRUE(names({700, 50}).empty());
  child.Activate(false);
  EXPECT_EQ(names({55, 55}), (Names{"Popup", "Sibling", "Panel"}));
}

}  // namespace
}  // namespace gloam
