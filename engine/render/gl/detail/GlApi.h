#pragma once

// The one place that chooses the GL headers: desktop GL 3.3 core natively, OpenGL ES 3.0 (WebGL2)
// in the browser. The backend sticks to the functions both have.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
