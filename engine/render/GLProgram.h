// GLProgram: one linked GL ES shader program. Main thread only, with the renderer's context current.
#pragma once

#include <GLES3/gl3.h>

#include <optional>
#include <string>

namespace engine {

class GLProgram {
public:
    GLProgram() = default;
    ~GLProgram();
    GLProgram(GLProgram&& other) noexcept;
    GLProgram& operator=(GLProgram&& other) noexcept;
    GLProgram(const GLProgram&) = delete;
    GLProgram& operator=(const GLProgram&) = delete;

    // Compiles and links; nullopt with the driver's log in `error` when either fails.
    static std::optional<GLProgram> Build(const std::string& vertexSource, const std::string& fragmentSource,
                                          std::string& error);

    GLuint id() const { return id_; }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace engine
