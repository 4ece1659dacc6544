#pragma once
// OpenGL entry points for the renderer's own files (module-internal): epoxy resolves them for
// whichever context, EGL or SDL, is current.

#include <epoxy/gl.h>
