/*
 * Fills one process-wide table of GL function pointers and picks the shader version line from the
 * es flag kept in it.
 */
#include "engine/gfx/gl.h"

#include <SDL.h>

namespace pexo {

GlFuncs& gl() {
    static GlFuncs api;
    return api;
}

bool gl_load(bool es) {
    GlFuncs& g = gl();
    g = GlFuncs{};
    g.es = es;
    bool ok = true;
// A missing name does not end the load, so one run logs all of them.
#define PEXO_GL_LOAD(type, name)                                                                             \
    g.name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                                      \
    if (!g.name) {                                                                                           \
        SDL_Log("gfx: missing GL entry point gl%s", #name);                                                  \
        ok = false;                                                                                          \
    }
    PEXO_GL_FUNCS(PEXO_GL_LOAD)
#undef PEXO_GL_LOAD
    g.loaded = ok;
    return ok;
}

// This text has to lead the shader source, since GLSL wants #version ahead of any other code.
const char* gl_version_line() {
    return gl().es ? "#version 300 es\n" : "#version 330 core\n";
}

} // namespace pexo
