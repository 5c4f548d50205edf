/*
 * Asks the driver for its limit at each call, or falls back on the 2048 that OpenGL ES 3
 * guarantees.
 */
#include "engine/render/graphics_limits.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>

namespace Engine::Graphics {

int MaxTextureSize() {
    constexpr GLint leastOfAnyContext = 2048;
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return leastOfAnyContext;
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size > 0 ? size : leastOfAnyContext;
}

}  // namespace Engine::Graphics
