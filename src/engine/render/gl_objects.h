#pragma once

#include <GLES3/gl3.h>

#include <string_view>

namespace Engine::Gl {

/// One object of the graphics device, which ends with it.
template <auto create, auto destroy>
class Handle {
public:
    Handle() { create(1, &name); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() { destroy(1, &name); }

    operator GLuint() const { return name; }

private:
    GLuint name = 0;
};

using Buffer = Handle<glGenBuffers, glDeleteBuffers>;
using Framebuffer = Handle<glGenFramebuffers, glDeleteFramebuffers>;
using Sampler = Handle<glGenSamplers, glDeleteSamplers>;
using TextureName = Handle<glGenTextures, glDeleteTextures>;
using VertexArray = Handle<glGenVertexArrays, glDeleteVertexArrays>;

/// A texture that can be drawn into.
struct Surface {
    /// A new size loses the content.
    void Resize(int newWidth, int newHeight);

    TextureName texture;
    Framebuffer framebuffer;
    int width = 0;
    int height = 0;
};

/// A pair of shaders, both compiled after `defines`. Throws the not-supported error when the driver rejects them.
class Program {
public:
    Program(std::string_view defines, std::string_view vertexSource, std::string_view fragmentSource);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    ~Program() { glDeleteProgram(name); }

    void Use() const { glUseProgram(name); }
    GLint Uniform(const char* uniform) const { return glGetUniformLocation(name, uniform); }

private:
    GLuint name;
};

}  // namespace Engine::Gl
