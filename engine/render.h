#pragma once
// Rendering: cameras, lights, mesh renderers and their materials, post-processing, scene-wide
// ambient light and fog, the overlay the user interface hands over, screenshots, offscreen
// contexts, and compute buffers and kernels.
#include "engine/render/camera.h"
#include "engine/render/compute_buffer.h"
#include "engine/render/compute_shader.h"
#include "engine/render/debug_lines.h"
#include "engine/render/gl_device.h"
#include "engine/render/image.h"
#include "engine/render/light.h"
#include "engine/render/model.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/overlay.h"
#include "engine/render/post_process_layer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_system.h"
#include "engine/render/texture_source.h"
