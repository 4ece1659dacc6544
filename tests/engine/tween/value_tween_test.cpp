// Tweens through a getter and a setter: easing, timing, delays, time scale, completion order,
// stopping and handles.
#include "tween_fixture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gloam {
namespace {

using testing::TweenFixture;

// Checks tweens by running a world in frames of 1/60 s and looking at what their getters, setters
// and actions did. The setter shared by the tests stores into `value` and appends "set" to the
// journal, and some actions append words of their own, so the journal shows both the number and
// the order of calls. Time passes only in Step(), so durations read as frame counts: 0.5 s is 30
// frames, and several tests stop one frame short to see the tween still active. Closures refer to
// test locals, which must outlive the steps that run them.
class ValueTweens : public TweenFixture {
 protected:
  // A float tween on `value` that notes each write in the journal.
  TweenHandle TweenValue(float end, float duration) {
    return tweens.FloatTo([this] { return value; },
                          [this](float v) {
                            value = v;
                            journal.push_back("set");
                          },
                          end, duration);
  }
  // Counts only the "set" entries, so words added by update and completion actions do not disturb
  // it.
  int Writes() const { return static_cast<int>(std::count(journal.begin(), journal.end(), "set")); }

  float value = 0;
};

// Starts a tween from its first every-frame hook, as game components do.
class TweenStarter : public Component {
  GLOAM_CLASS(TweenStarter)
 public:
  float value = 0;
  TweenHandle handle;
  void OnFrame() override {
    // Both conditions are needed: the handle guards the frames while the tween runs, when `value`
    // may still be 0, and the value keeps a second tween from starting once the first has ended at
    // 1.
    if (handle.IsActive() || value != 0) return;
    handle = world().Get<TweenSystem>().FloatTo([this] { return value; },
                                                [this](float v) { value = v; }, 1, 0.5f);
  }
};

GLOAM_DESCRIBE(TweenStarter, Component) {}

class Gauge : public Component {
  GLOAM_CLASS(Gauge)
 public:
  float value = 0;
};

GLOAM_DESCRIBE(Gauge, Component) {}

TEST_F(ValueTweens, CompletionWritesTheEndValueThenUpdatesThenCompletes) {
  // The update action compares `value` with the end value, so "update at end" can only appear if
  // the setter ran before it in the last frame.
  TweenHandle h = TweenValue(10, 0.5f)
                      .SetEase(Ease::Linear)
                      .OnUpdate([this] { journal.push_back(value == 10 ? "update at end" : "update"); })
                      .OnComplete([this] { journal.push_back("complete"); });
  // Half of the 30 frames gives half of 10 with the linear ease. The next 14 make 29, the last
  // frame in which the handle must still be active.
  Step(15);
  EXPECT_NEAR(value, 5, 1e-4f);
  Step(14);
  EXPECT_TRUE(h.IsActive());
  Step();
  EXPECT_EQ(value, 10);  // exactly, not a rounding step away
  EXPECT_FALSE(h.IsActive());
  ASSERT_EQ(journal.size(), 61u);  // 30 writes, 30 updates, one completion
  const std::vector<std::string> tail(journal.end() - 5, journal.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"set", "update", "set", "update at end", "complete"}));
  Step(5);
  // Further frames add nothing: an ended tween neither writes again nor repeats its completion.
  EXPECT_EQ(journal.size(), 61u);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(ValueTweens, DefaultEaseIsOutQuad) {
  TweenValue(1, 1);
  Step(30);
  // Halfway through, ease-out quad gives 1 - (1 - 0.5)² = 0.75, where a linear ease would give
  // 0.5.
  EXPECT_NEAR(value, 0.75f, 1e-4f);
}

TEST_F(ValueTweens, StartValueIsReadWhenTheDelayIsOver) {
  TweenHandle h = TweenValue(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Step(15);
  value = 4;  // changed while the tween waits: it runs from here
  // Frame 29 of the 30 frame delay. The setter must not have been called at all, not even with the
  // unchanged value.
  Step(14);
  EXPECT_EQ(Writes(), 0);
  Step();  // 0.5 s: the tween begins with no time run yet
  EXPECT_EQ(Writes(), 1);
  EXPECT_NEAR(value, 4, 1e-4f);
  // Half of the one second run from the new start: 4 + (10 - 4) × 0.5 = 7. Had the start been read
  // when the tween was made, this would be 5.
  Step(30);
  EXPECT_NEAR(value, 7, 1e-3f);
  Step(29);
  EXPECT_TRUE(h.IsActive());
  Step();
  EXPECT_EQ(value, 10);
  EXPECT_FALSE(h.IsActive());
}

TEST_F(ValueTweens, ClockScaleZeroFreezesWaitingAndRunningTweens) {
  TweenHandle h = TweenValue(10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
  // Ten of the delay's 15 frames pass before the clock stops, which leaves five for after the
  // freeze.
  Step(10);
  world.clock().scale = 0;
  Step(100);
  EXPECT_EQ(Writes(), 0);
  world.clock().scale = 1;
  Step(5 + 15);  // the rest of the delay, then half the run
  EXPECT_NEAR(value, 5, 1e-3f);
  world.clock().scale = 0;
  // Counting writes is stricter than comparing values: a frozen tween must not even write the same
  // number again.
  const int writes = Writes();
  Step(100);
  EXPECT_EQ(Writes(), writes);
  EXPECT_TRUE(h.IsActive());
  world.clock().scale = 2;  // twice as fast: the other half takes 7.5 frames
  // At double speed a frame counts 1/30 s, so seven cover about 0.233 s of the 0.25 s left and the
  // eighth passes the end. The value must still stop at exactly 10.
  Step(7);
  EXPECT_TRUE(h.IsActive());
  Step();
  EXPECT_EQ(value, 10);
}

TEST_F(ValueTweens, ZeroDurationCompletesOnItsFirstUpdate) {
  bool completed = false;
  TweenValue(3, 0).OnComplete([&] { completed = true; });
  Step();
  EXPECT_EQ(value, 3);
  EXPECT_TRUE(completed);
  EXPECT_EQ(Writes(), 1);
}

TEST_F(ValueTweens, TweensMadeDuringTheTweenStepFirstMoveNextFrame) {
  float second = 0;
  // The second tween has no duration either, so it would finish at once if the running step picked
  // it up. That `second` is still 0 after this frame shows that it waits.
  TweenValue(1, 0).OnComplete([&] {
    tweens.FloatTo([&] { return second; }, [&](float v) { second = v; }, 2, 0)
        .OnComplete([&] { journal.push_back("second complete"); });
  });
  Step();
  EXPECT_EQ(value, 1);
  EXPECT_EQ(second, 0);
  // Only the new tween counts here; the one whose completion made it is already out of the count.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
  Step();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(journal.back(), "second complete");
}

TEST_F(ValueTweens, ATweenMadeInAFrameHookCountsTimeFromThatFrame) {
  auto& starter = *world.CreateObject("Starter").AddComponent<TweenStarter>();
  Step();  // made and first updated in this frame, with no time run yet
  ASSERT_TRUE(starter.handle.IsActive());
  // Together with the frame that made the tween this is 30 frames, but only 29 frames of time have
  // run. A tween made between frames, as in the other tests, ends after 30 steps instead of 31.
  Step(29);
  EXPECT_TRUE(starter.handle.IsActive());
  Step();  // 0.5 s after the frame it was made in
  EXPECT_FALSE(starter.handle.IsActive());
  EXPECT_EQ(starter.value, 1);
}

TEST_F(ValueTweens, ColourTweensMixEveryChannel) {
  Color colour{0, 0, 0, 1};
  // Alpha runs downwards from 1 to 0 while red and green rise, so the halfway check covers both
  // directions, and blue must stay at 0.
  tweens.ColorTo([&] { return colour; }, [&](Color c) { colour = c; }, Color{1, 0.5f, 0, 0}, 1)
      .SetEase(Ease::Linear);
  Step(30);
  EXPECT_NEAR(colour.r, 0.5f, 1e-4f);
  EXPECT_NEAR(colour.g, 0.25f, 1e-4f);
  EXPECT_NEAR(colour.b, 0, 1e-6f);
  EXPECT_NEAR(colour.a, 0.5f, 1e-4f);
  Step(30);
  EXPECT_EQ(colour, (Color{1, 0.5f, 0, 0}));
}

enum class KillBy { Id, Target };

// Runs each of its tests twice, with the same object serving once as the tweens' id and once as
// their target, so both ways of stopping must behave alike.
class Stopping : public ValueTweens, public ::testing::WithParamInterface<KillBy> {
 protected:
  // Returns what the setter returns, so that callers can chain further settings onto it.
  TweenHandle& Group(TweenHandle& h) {
    return GetParam() == KillBy::Id ? h.SetId(&group) : h.SetTarget(&group);
  }
  // Passes on the number of tweens stopped, which the tests compare with the number they expect to
  // be alive.
  int Kill(const Object& key) {
    return GetParam() == KillBy::Id ? tweens.KillById(&key) : tweens.KillByTarget(&key);
  }
  SceneObject& group = world.CreateObject("Group");
};

TEST_P(Stopping, StopsRunningAndWaitingTweensWhereTheyAreWithoutCompleting) {
  float waiting = 0, other = 0;
  int completions = 0;
  TweenHandle running = TweenValue(10, 1).SetEase(Ease::Linear);
  Group(running).OnComplete([&] { ++completions; });
  TweenHandle delayed =
      tweens.FloatTo([&] { return waiting; }, [&](float v) { waiting = v; }, 10, 1).SetDelay(2);
  Group(delayed).OnComplete([&] { ++completions; });
  TweenHandle unrelated =
      tweens.FloatTo([&] { return other; }, [&](float v) { other = v; }, 10, 1);
  Step(30);
  // A key that no tween carries stops nothing. The group then counts two, the running tween and
  // the one still in its delay.
  EXPECT_EQ(Kill(world.CreateObject("Stranger")), 0);
  EXPECT_EQ(Kill(group), 2);
  EXPECT_FALSE(running.IsActive());
  EXPECT_FALSE(delayed.IsActive());
  EXPECT_TRUE(unrelated.IsActive());
  const float stoppedAt = value;
  // Long enough for the delayed tween to have shown itself: left alone it would begin after 120
  // frames and end after 180, and 230 have run by now.
  Step(200);
  EXPECT_NEAR(stoppedAt, 5, 1e-3f);
  EXPECT_EQ(value, stoppedAt);
  EXPECT_EQ(waiting, 0);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(other, 10);
  EXPECT_EQ(Kill(group), 0);
}

TEST_P(Stopping, IsSafeFromInsideUpdateAndCompletionActions) {
  float second = 0, third = 0;
  int firstUpdates = 0, secondUpdates = 0, completions = 0;
  TweenHandle first = TweenValue(10, 1);
  Group(first).OnUpdate([&] {
    if (++firstUpdates == 10) Kill(group);  // stops itself and the one after it in this frame
  });
  first.OnComplete([&] { ++completions; });
  // Made after `first` and so updated after it in a frame. When `first` stops the group in its
  // tenth update, this one has had nine and must not get a tenth.
  TweenHandle next = tweens.FloatTo([&] { return second; }, [&](float v) { second = v; }, 10, 1);
  Group(next).OnUpdate([&] { ++secondUpdates; }).OnComplete([&] { ++completions; });
  Step(20);
  EXPECT_EQ(firstUpdates, 10);
  EXPECT_EQ(secondUpdates, 9);
  EXPECT_EQ(completions, 0);

  // A completion that stops its own group, its own tween included, and one still waiting.
  bool completed = false;
  TweenHandle quick = tweens.FloatTo([&] { return third; }, [&](float v) { third = v; }, 1, 0);
  Group(quick).OnComplete([&] {
    completed = true;
    // The count is 1, not 2: the tween whose completion is running has already ended, so only
    // `later` is left to stop.
    EXPECT_EQ(Kill(group), 1);
  });
  TweenHandle later = TweenValue(-1, 1).SetDelay(1);
  Group(later);
  Step(120);
  // The expectation inside the completion checks nothing if that action never runs, so the flag
  // proves that it did.
  EXPECT_TRUE(completed);
  EXPECT_EQ(third, 1);
  EXPECT_FALSE(later.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tweens, Stopping, ::testing::Values(KillBy::Id, KillBy::Target),
                         [](const auto& param) {
                           return std::string(param.param == KillBy::Id ? "ById" : "ByTarget");
                         });

TEST_F(ValueTweens, HandlesOfEndedTweensReadAsInactiveAndIgnoreSettings) {
  TweenHandle none;
  EXPECT_FALSE(none.IsActive());
  // Settings on a handle that never named a tween still return a handle to chain on, and the
  // action is dropped without being called.
  none.SetEase(Ease::Linear).SetDelay(1).SetId(nullptr).OnComplete([] { FAIL(); });

  TweenHandle done = TweenValue(1, 0);
  Step();
  bool called = false;
  done.SetDelay(5).OnUpdate([&] { called = true; }).OnComplete([&] { called = true; });
  Step(10);
  EXPECT_FALSE(called);

  TweenHandle orphan;
  {
    // The inner scope destroys the world, and its tween system with it, while the handle lives on.
    // The handle must then answer from its own side that nothing is active.
    World other;
    orphan = other.Get<TweenSystem>().FloatTo([] { return 0.f; }, [](float) {}, 1, 1);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.SetEase(Ease::InCubic);
}

TEST_F(ValueTweens, RemovedTargetStopsTheTweenBeforeItTouchesAnything) {
  Gauge* gauge = world.CreateObject("Gauge").AddComponent<Gauge>();  // a raw pointer, on purpose
  bool completed = false;
  TweenHandle h = tweens.FloatTo([gauge] { return gauge->value; },
                                 [gauge](float v) { gauge->value = v; }, 5, 1)
                      .SetTarget(gauge)
                      .OnUpdate([gauge] { EXPECT_GE(gauge->value, 0); })
                      .OnComplete([&] { completed = true; });
  Step(10);
  // The getter, the setter and the update action all hold the raw pointer, so the tween has to end
  // with its target before any of them is called again.
  world.Remove(*gauge);
  Step(100);  // under the address sanitizer, any later read or write would be caught here
  EXPECT_FALSE(h.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// Tweens of many lengths, ending in different frames, each completion making the next leg:
// every handle keeps naming its own tween and every value follows its own tween while the ended
// ones around them are dropped.
TEST_F(ValueTweens, TweensEndingAroundOthersLeaveTheirHandlesAndValuesAlone) {
  constexpr int kCount = 24, kLegs = 3;
  std::array<float, kCount> values{};
  std::array<int, kCount> legs{};
  std::array<TweenHandle, kCount> handles;
  const auto goal = [](int leg) { return leg % 2 == 0 ? 1.f : 0.f; };
  // A std::function, because each completion calls it again for the next leg. The closures take
  // `i` by value, since the parameter is gone by the time they run.
  std::function<void(int)> startLeg = [&](int i) {
    // Lengths run from 4 to 28 frames depending on `i % 7`, so tweens end in different frames. The
    // longest three legs take about 84 frames, well within the 120 stepped below.
    const float duration = static_cast<float>(1 + i % 7) * 4 * kFrame;
    handles[i] = tweens
                     .FloatTo([&, i] { return values[i]; }, [&, i](float v) { values[i] = v; },
                              goal(legs[i]), duration)
                     .SetEase(Ease::Linear)
                     .OnComplete([&, i] {
                       if (++legs[i] < kLegs) startLeg(i);
                     });
  };
  for (int i = 0; i < kCount; ++i) startLeg(i);
  for (int frame = 0; frame < 120; ++frame) {
    const std::array<float, kCount> before = values;
    // A completion raises `legs[i]` during the step, so the goal that the value was heading for
    // must be worked out from the count before it.
    const std::array<int, kCount> legsBefore = legs;
    Step();
    std::size_t running = 0;
    for (int i = 0; i < kCount; ++i) {
      const float target = goal(legsBefore[i]);
      EXPECT_LE(std::abs(target - values[i]), std::abs(target - before[i]) + 1e-6f)
          << "tween " << i << " in frame " << frame;
      if (legs[i] > legsBefore[i]) {
        // The completion has already started the next leg, but that one first moves in the next
        // frame, so the value still stands exactly on the old goal.
        EXPECT_EQ(values[i], target);
      }
      EXPECT_EQ(handles[i].IsActive(), legs[i] < kLegs) << "tween " << i << " in frame " << frame;
      running += legs[i] < kLegs ? 1 : 0;
    }
    EXPECT_EQ(tweens.ActiveCount(), running);
  }
  EXPECT_EQ(std::count(legs.begin(), legs.end(), kLegs), kCount);
}

TEST_F(ValueTweens, EndedTweensLetGoOfTheirActionsAtTheEndOfTheStep) {
  const auto held = std::make_shared<int>(0);
  SceneObject& group = world.CreateObject("Group");
  // These four run for 600 frames and so stay active throughout: the ended tweens must be released
  // while others are still running.
  float others[4] = {};
  for (float& other : others)
    tweens.FloatTo([&other] { return other; }, [&other](float v) { other = v; }, 1, 10);
  TweenValue(1, 2 * kFrame).OnComplete([held] {});
  TweenValue(1, 1).SetId(&group).OnUpdate([held] {});
  tweens.KillById(&group);
  // One reference is held here and one by each of the two closures, which keep a copy although
  // their bodies are empty. Stopping a tween does not free its actions yet; the next step does.
  EXPECT_EQ(held.use_count(), 3);
  Step();
  EXPECT_EQ(held.use_count(), 2);  // the stopped one
  Step(2);
  EXPECT_EQ(held.use_count(), 1);  // the completed one
}

}  // namespace
}  // namespace gloam
