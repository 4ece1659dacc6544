#pragma once
// The user interface: screen-overlay canvases, rectangles laid out by anchors and pivots,
// images with sprites, texts, buttons, pointer presses and releases, and the ray cast of the
// event system. world.Get<UiSystem>() builds the overlay the renderer draws.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/font_file.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rectangle.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/text_picture.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
