// The one include of the OpenGL ES 3 API for the front end; emscripten maps
// the same header onto WebGL 2.
//
// On the desktop the game is not linked against the GL, window and sound
// libraries, so a headless run never loads them: calls from the game's own
// code (namespace sniper) go through entry points of the same names, looked
// up when a window opens (frontend/WindowLibraries.h). The browser build
// links its GL in and calls it directly.
#pragma once

#include <GLES3/gl3.h>

#ifndef __EMSCRIPTEN__
#include "frontend/GlFunctions.h"

// An entry point named like the library's function, of its type.
#define SNIPER_DECLARE_ENTRY_POINT(name) extern decltype(&::name) name;

namespace sniper {
SNIPER_GL_FUNCTIONS(SNIPER_DECLARE_ENTRY_POINT)
}  // namespace sniper
#endif
