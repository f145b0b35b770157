#pragma once
// The GL entry points: through epoxy on the desktop, the browser's WebGL 2 (OpenGL ES 3.0) on the web.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
