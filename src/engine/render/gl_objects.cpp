/*
 * Makes surfaces to draw into and links shader programs. Both need a current context, and resizing
 * a surface changes what is bound.
 */
#include "engine/render/gl_objects.h"

#include <array>

#include "engine/base/error.h"
#include "engine/base/text.h"

namespace Engine::Gl {
namespace {

void AttachShader(GLuint program, GLenum kind, std::string_view defines, std::string_view body) {
    const std::string source = Format("#version 300 es\nprecision highp float;\n{0}\n{1}", defines, body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader, which lives on while it is attached to the program.
    glDeleteShader(shader);
}

}  // namespace

void Surface::Resize(int newWidth, int newHeight) {
    // An unchanged size keeps the content and the current bindings.
    if (newWidth == width && newHeight == height) return;
    width = newWidth;
    height = newHeight;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // A scissor left on would confine the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

Program::Program(std::string_view defines, std::string_view vertexSource, std::string_view fragmentSource)
    : name(glCreateProgram()) {
    AttachShader(name, GL_VERTEX_SHADER, defines, vertexSource);
    AttachShader(name, GL_FRAGMENT_SHADER, defines, fragmentSource);
    glLinkProgram(name);
    // This catches compile errors too, as a shader that failed to compile cannot be linked.
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (linked) return;
    std::array<char, 1024> reason{};
    glGetProgramInfoLog(name, reason.size(), nullptr, reason.data());
    // The destructor does not run when the constructor throws.
    glDeleteProgram(name);
    throw Error::NotSupported(Format("A shader was rejected: {0}", reason.data()));
}

}  // namespace Engine::Gl
