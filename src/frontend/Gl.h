// The one include of the OpenGL ES 3 API for the front end; emscripten maps
// the same header onto WebGL 2.
#pragma once

#include <GLES3/gl3.h>
