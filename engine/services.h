#pragma once
// Platform services: the ad service (initialise, load and show placements, with listeners) and
// the online services core (asynchronous start-up with an environment name), as interfaces with
// the offline implementations the game ships: a house-card interstitial that suspends the game
// under it, and a core that starts up on a worker thread. ServiceSettings holds the game
// identifier, the timings and the failures to inject. world.Get<ServicesSystem>() reaches them.
#include "engine/services/ad_service.h"
#include "engine/services/house_card.h"
#include "engine/services/offline_ad_service.h"
#include "engine/services/offline_services_core.h"
#include "engine/services/online_services.h"
#include "engine/services/service_error.h"
#include "engine/services/service_settings.h"
#include "engine/services/services_system.h"
