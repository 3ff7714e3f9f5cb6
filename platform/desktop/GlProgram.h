#pragma once
#include <string>

namespace platform {

/// A linked GLSL program made of one vertex and one fragment shader.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with the driver's message in error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Release();
    unsigned id() const { return id_; }
    /// Location of a uniform (-1 when the driver optimised it away).
    int Uniform(const char* name) const;

private:
    unsigned id_ = 0;
};

}  // namespace platform
