// Eight plinkplinks in flight over the arena's towers, walls and pit, with their views (the
// skeletons on the running clock, the walk-in tweens done, the emitters in their layer): one
// frame of their updates, the physics step when due, the skeleton clock, tweens and particles.
// The knights' part is played by relaunching a creature whenever it sinks toward the pit.
// Budget: a run frame's update under 1 ms (this is the creatures' share of it; printed).
#include <benchmark/benchmark.h>

#include "Budget.h"

#include "game/elements/Pit.h"
#include "game/elements/TowerGoalSensor.h"
#include "game/elements/TowerL_Roof.h"
#include "game/elements/TowerL_Window.h"
#include "game/elements/TowerR_Roof.h"
#include "game/elements/TowerR_Window.h"
#include "game/elements/Wall_Basic.h"
#include "support/FlightRig.h"

namespace {

constexpr double W = Specs::base_screenWidth;
constexpr double Hb = 460 - 100;

void BM_EightCreaturesInFlight(benchmark::State& state) {
  FlightRig rig;
  for (const char* k : {"pink", "blue", "yellow", "black", "green"}) rig.unlock(k);
  rig.add<TowerL_Roof>("towerL_roof", 85, 500, 42.5, -150);
  rig.add<TowerL_Window>("towerL_window", 85, Hb / 3, 42.5, 100 + Hb / 2);
  rig.add<TowerR_Roof>("towerR_roof", 85, 500, W - 42.5, -150);
  rig.add<TowerR_Window>("towerR_window", 85, Hb / 3, W - 42.5, 100 + Hb / 2);
  for (double x : {50.0, W - 50})
    for (double y : {100 + Hb / 6, 100 + 5 * Hb / 6})
      rig.add<Wall_Basic>(x < W / 2 ? "towerL_wall" : "towerR_wall", 100, Hb / 3, x, y);
  rig.add<Pit>("pit", W, 10, W / 2, 460);
  for (int i = 0; i < 8; ++i) {
    const bool right = i % 2 == 0;
    Plinkplink_Basic* p =
        rig.flying(300 + 100 * i, 150 + 20 * i, right ? "right" : "left", right ? 8 : 4);
    p->jump(right ? -70 : 250, 0.6);
  }
  auto keepFlying = [&] {
    for (Plinkplink_Basic* p : rig.creatures) {
      if (p->y() > 360 && p->velocity().y > 0) p->jump(p->x() < W / 2 ? -70 : 250, 1);
      if (p->x() < 150 || p->x() > W - 150) p->setX(W / 2);
    }
  };
  rig.frames_(60);
  for (auto _ : state) {
    keepFlying();
    rig.frame();
  }
  int inPlay = 0;
  for (Plinkplink_Basic* p : rig.creatures) inPlay += !p->kill;
  state.counters["creatures"] = inPlay;
}
BENCHMARK(BM_EightCreaturesInFlight)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithBudgets(argc, argv, [](bench::TimeReporter& reporter) {
    if (!reporter.has("BM_EightCreaturesInFlight")) return;
    const double t = reporter.ms["BM_EightCreaturesInFlight"];
    bench::budgetLine(bench::Gate::Printed, t < 1.0, "a frame of eight creatures in flight",
                      "under 1 ms", "%.3f ms", t);
  });
}
