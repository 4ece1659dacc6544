/*
 * Keeps the system factories and start-up hooks in function-local statics, built on first use, so
 * registrars in other files can add to them during static initialisation.
 */
#include "engine/core/system.h"

namespace gloam {

std::vector<SystemEntry>& SystemRegistry() {
  static std::vector<SystemEntry> registry;
  return registry;
}

std::vector<std::pair<StartupStage, std::function<void(World&)>>>& StartupHooks() {
  static std::vector<std::pair<StartupStage, std::function<void(World&)>>> hooks;
  return hooks;
}

StartupHook::StartupHook(StartupStage stage, std::function<void(World&)> run) {
  StartupHooks().emplace_back(stage, std::move(run));
}

}  // namespace gloam
