/*
 * Builds a full-screen card from user-interface objects under one root and keeps its countdown
 * text up to date. The constructor makes the whole tree, placing each part by its anchors alone,
 * and leaves the countdown blank until the first ShowSecondsLeft. The card holds only references
 * to the objects, so dropping it does not take them off the screen: Close has to be called first.
 */
#include "engine/services/house_card.h"

#include "engine/ui.h"

#include <cmath>

namespace gloam {

namespace {

// Above any canvas a level makes.
constexpr int kSortOrder = 30000;

UIRect& Place(SceneObject& object, Vec2 anchorFrom, Vec2 anchorTo) {
  UIRect& rect = *object.AddComponent<UIRect>();
  rect.anchorFrom = anchorFrom;
  rect.anchorTo = anchorTo;
  rect.size = {0, 0};
  return rect;
}

Text& Label(World& world, SceneObject& parent, const char* name, std::string text, float size,
            Color color, Vec2 anchorFrom, Vec2 anchorTo) {
  SceneObject& object = world.CreateObject(name, &parent);
  Place(object, anchorFrom, anchorTo);
  Text& label = *object.AddComponent<Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.color = color;
  label.alignment = TextAnchor::MiddleCenter;
  return label;
}

UIRect& Panel(World& world, SceneObject& parent, const char* name, Color color, Vec2 anchorFrom,
              Vec2 anchorTo) {
  SceneObject& object = world.CreateObject(name, &parent);
  object.AddComponent<UIImage>()->color = color;
  return Place(object, anchorFrom, anchorTo);
}

}  // namespace

HouseCard::HouseCard(World& world, bool testMode) {
  SceneObject& root = world.CreateObject("Interstitial", world.KeptAlive());
  // The references are tested before use in Close and ShowSecondsLeft, since the world owns the
  // objects and may have removed them.
  root_ = &root;
  Canvas& canvas = *root.AddComponent<Canvas>();
  canvas.drawOrder = kSortOrder;
  canvas.designSize = {800, 600};
  canvas.scaling = CanvasScaling::ShortSide;  // both ways up, text keeps its size
  Panel(world, root, "Backdrop", {0.03f, 0.03f, 0.05f, 1}, {0, 0}, {1, 1}).wholeScreen = true;
  Panel(world, root, "Poster", {0.16f, 0.05f, 0.06f, 1}, {0.2f, 0.3f}, {0.8f, 0.85f});
  Panel(world, root, "Window", {0.95f, 0.78f, 0.35f, 1}, {0.46f, 0.52f}, {0.54f, 0.66f});
  Label(world, root, "Title", "gloam", 64, {0.92f, 0.9f, 0.85f, 1}, {0.2f, 0.68f}, {0.8f, 0.84f});
  Label(world, root, "Tagline", "Someone left a light on in the old house.\nCome back after dark.",
        22, {0.85f, 0.8f, 0.75f, 1}, {0.2f, 0.32f}, {0.8f, 0.5f});
  Label(world, root, "Hint", "Tap, click or press any key or button to close", 18,
        {0.7f, 0.7f, 0.7f, 1}, {0.1f, 0.12f}, {0.9f, 0.2f});
  countdown_ = &Label(world, root, "Countdown", "", 18, {0.7f, 0.7f, 0.7f, 1}, {0.7f, 0.9f},
                      {0.98f, 0.98f});
  if (testMode)
    Label(world, root, "TestMark", "TEST AD", 18, {1, 0.35f, 0.3f, 1}, {0.02f, 0.9f}, {0.3f, 0.98f});
}

void HouseCard::Close(World& world) {
  if (SceneObject* root = root_.get()) world.Remove(*root);
}

void HouseCard::ShowSecondsLeft(float seconds) {
  // Rounded up, so 4.2 seconds left reads 5, and 0 appears only once no time remains; a negative
  // rest counts as 0.
  const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
  // The text is rebuilt only when the whole second changes. shownSeconds_ starts at -1, which no
  // clamped value equals, so the first call writes.
  if (whole == shownSeconds_ || !countdown_) return;
  shownSeconds_ = whole;
  countdown_->text = "Closes in " + std::to_string(whole);
}

}  // namespace gloam
