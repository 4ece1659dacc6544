// The cost of the World's frame loop itself: hooks, delayed calls and messages over many
// components, without physics or drawing.

#include "engine/core.h"

#include <benchmark/benchmark.h>

namespace {

class Ticker : public gloam::Component {
  GLOAM_CLASS(Ticker)
 public:
  float elapsed = 0;
  int pings = 0;
  void OnFrame() override { elapsed += world().clock().frameTime; }
  void Ping() { ++pings; }
};

GLOAM_DESCRIBE(Ticker, gloam::Component) {
  r.Field("elapsed", &Ticker::elapsed);
  // Schedule and SendMessage below refer to Ping by this name.
  r.Operation("Ping", &Ticker::Ping);
}

class Still : public gloam::Component {
  GLOAM_CLASS(Still)
};

GLOAM_DESCRIBE(Still, gloam::Component) {}

void BM_FrameWithComponents(benchmark::State& state) {
  gloam::World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("Ticker").AddComponent<Ticker>();
  for (auto _ : state) world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000)->Arg(10000)->Arg(100000);

// The same below four levels of parents, as furnished levels nest their objects, with as many
// objects again that have no frame hook.
void BM_FrameWithNestedComponents(benchmark::State& state) {
  gloam::World world;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    gloam::SceneObject* parent = nullptr;
    for (int depth = 0; depth < 4; ++depth) parent = &world.CreateObject("Level", parent);
    world.CreateObject("Ticker", parent).AddComponent<Ticker>();
    world.CreateObject("Still", parent).AddComponent<Still>();
  }
  for (auto _ : state) world.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithNestedComponents)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_DelayedCallsAndMessages(benchmark::State& state) {
  gloam::World world;
  std::vector<Ticker*> tickers;
  for (int i = 0; i < 1000; ++i) tickers.push_back(world.CreateObject("Ticker").AddComponent<Ticker>());
  for (auto _ : state) {
    for (Ticker* t : tickers) {
      t->Schedule("Ping", 0);
      world.Deliver(t->object(), "Ping");
    }
    world.Frame(1.0f / 60);
  }
  state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DelayedCallsAndMessages);

}  // namespace

BENCHMARK_MAIN();
