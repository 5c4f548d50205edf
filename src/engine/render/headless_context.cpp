/*
 * Opens an OpenGL ES 3 context on Mesa's surfaceless platform, with a small off-screen buffer as
 * its surface, and makes it current on the calling thread.
 */
#include "engine/render/headless_context.h"

#define EGL_NO_X11
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "engine/base/error.h"
#include "engine/render/driver_libraries.h"

namespace Engine {

struct HeadlessContext::Handles {
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLSurface surface = EGL_NO_SURFACE;
    EGLContext context = EGL_NO_CONTEXT;

    // The display is the process's, and stays initialised for the next context.
    ~Handles() {
        // A context that is still current would only be marked for destruction, so it is released
        // first. This also runs when the constructor throws halfway, hence the checks for what was
        // not made.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (context) eglDestroyContext(display, context);
        if (surface) eglDestroySurface(display, surface);
    }
};

HeadlessContext::HeadlessContext(int width, int height) : handles(std::make_unique<Handles>()) {
    const auto require = [](bool succeeded) {
        if (!succeeded) throw Error::NotSupported("OpenGL ES 3 is not available.");
    };
    // References to the members in the order of their declaration, so what is assigned below is
    // owned at once.
    auto& [display, surface, context] = *handles;
    // clang-format off
    const EGLint wanted[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    // clang-format on
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_NONE};

    EGLConfig config = nullptr;
    EGLint count = 0;
    require(eglInitialize(display, nullptr, nullptr) && eglBindAPI(EGL_OPENGL_ES_API));
    // Choosing succeeds even when nothing matches, so the count is checked too.
    require(eglChooseConfig(display, wanted, &config, 1, &count) && count == 1);
    surface = eglCreatePbufferSurface(display, config, size);
    context = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    require(surface && context && eglMakeCurrent(display, surface, surface, context));
    // Comes last, as the driver's libraries are loaded by now.
    Graphics::KeepLoadedLibraries();
}

HeadlessContext::~HeadlessContext() = default;

}  // namespace Engine
