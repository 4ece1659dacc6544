#pragma once
// Rendering: cameras and lights (the drawing itself runs in windowed and offscreen runs).
#include "engine/render/camera.h"
#include "engine/render/light.h"
