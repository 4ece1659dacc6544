#pragma once
// Playtests: addresses into the running game and the script runner.
#include "engine/playtest/address.h"
#include "engine/playtest/script.h"
#include "engine/playtest/state_dump.h"
