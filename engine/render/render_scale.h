#pragma once
// The automatic render scale: the share of the screen's width and height that the scene is drawn
// at, stepped among kSteps by how long the last frames took against their budget, so that a slow
// device keeps its frame rate with a softer picture rather than a slower one. The user interface
// is drawn at the full size whatever the scale.
//
// It looks at half a second of frames at a time: a step down when they took over kSlower of the
// budget on average, a step up when the frames, made as much dearer as the larger picture has
// more pixels, would still take under kFaster of it (the scene is not all of a frame, so that
// guess errs on the safe side and the scale does not hop between two steps).

#include <array>

namespace gloam {

class RenderScaleGovernor {
 public:
  static constexpr std::array<float, 3> kSteps{1.0f, 0.75f, 0.5f};
  static constexpr double kWindow = 0.5;   // seconds of frames per decision
  static constexpr double kSlower = 1.1;
  static constexpr double kFaster = 0.85;
  static constexpr double kDefaultBudget = 1.0 / 60;  // where the display paces (budget 0)

  // One frame's work in seconds, against the seconds it should take (0: the display's pace).
  void Observe(double workSeconds, double budgetSeconds);
  float Scale() const { return kSteps[step_]; }

 private:
  std::size_t step_ = 0;
  double work_ = 0;
  double budget_ = 0;
};

}  // namespace gloam
