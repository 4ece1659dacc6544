#include "engine/services/services_system.h"

#include "engine/core/world.h"
#include "engine/services/offline_ad_service.h"
#include "engine/services/offline_services_core.h"

namespace gloam {

namespace {
// After the user interface (50), so that the frame in which a card closes hands it no press.
const SystemRegistrar<ServicesSystem> registrar(60);
}  // namespace

ServicesSystem::ServicesSystem(World& world)
    : System(world),
      ads_(std::make_unique<OfflineAdService>(world)),
      online_(std::make_unique<OfflineServicesCore>(world.log())) {}

ServicesSystem::~ServicesSystem() = default;

void ServicesSystem::Step(FramePhase phase) {
  if (phase != FramePhase::Input) return;
  ads_->Step(world().clock().realFrameTime);
  online_->Step(world().clock().realFrameTime);
}

}  // namespace gloam
