/*
 * Keeps one list of GL functions and turns it into a table of pointers, so that the members and
 * the code that loads them cannot drift apart. The GLES3 header supplies the types and constants,
 * while its prototypes are switched off because calls go through the table and not through linked
 * symbols. A context has to be current before gl_load runs, and gl_load has to succeed before a
 * call is made through gl(). The table is shared by the whole process, so loading again replaces
 * the pointers for all callers.
 */
#pragma once
// OpenGL entry points, loaded through SDL so one binary runs on an ES 3.0 and a desktop 3.3 core context.

#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>

namespace pexo {

// Each entry gives the pointer type, then the function name without its gl prefix. The name serves
// twice: as the member name and, with gl put in front, as the string to look up, so ActiveTexture
// becomes the member ActiveTexture and the lookup "glActiveTexture". A misspelt name still
// compiles if its type is right, and shows up only when the lookup fails. Add only functions that
// both ES 3.0 and desktop 3.3 core have, because one missing entry makes the whole load fail.
// Lines before the last need their trailing backslash, and a // comment inside the list would
// swallow the entries after it.
#define PEXO_GL_FUNCS(X)                                                                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                             \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                     \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                         \
    X(PFNGLBLENDEQUATIONPROC, BlendEquation)                                                                 \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                 \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                               \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                       \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                               \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                       \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                                   \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLFINISHPROC, Finish)                                                                               \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                   \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                             \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                     \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLSCISSORPROC, Scissor)                                                                             \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                 \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                                         \
    X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                                           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLVIEWPORTPROC, Viewport)

// One set of entry points together with the kind of context they were loaded for. Members start
// out null, and calling through one before it is loaded is undefined, usually a crash. A call
// reads gl().BindTexture(...), with the member standing where the plain GL function would. Since
// all members have defaults, assigning GlFuncs{} puts the table back to its unloaded state, which
// gl_load relies on at its start.
struct GlFuncs {
// Makes one list entry into one member: X(PFNGLCLEARPROC, Clear) becomes PFNGLCLEARPROC Clear =
// nullptr; with the semicolon coming from here, as the list itself has none. The macro is dropped
// again right after use so it does not leak into files that include this one.
#define PEXO_GL_MEMBER(type, name) type name = nullptr;
    PEXO_GL_FUNCS(PEXO_GL_MEMBER)
#undef PEXO_GL_MEMBER
    bool es = true;      // ES 3.0 (else desktop 3.3 core)
    // Set once the whole list has been tried. A single missing function leaves it false although
    // the pointers that were found stay filled in, so a non-null member alone does not prove that
    // the load succeeded.
    bool loaded = false; // every entry point found
};

// The loaded entry points of the current context. Empty until gl_load succeeds.
GlFuncs& gl();

// Loads every entry point through SDL_GL_GetProcAddress for the current context; `es` tells which
// shader version line to use. Returns false (and logs the missing name) when one is absent.
bool gl_load(bool es);

// "#version 300 es" or "#version 330 core" for the loaded context.
const char* gl_version_line();

} // namespace pexo
