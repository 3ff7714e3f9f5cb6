/*
 * Turns a pair of shader sources into a linked GL program and owns it until Release, the next
 * Build or destruction. Build compiles both stages and links them, and on failure leaves id_ at
 * zero with the driver's log in error.
 */
#include "platform/desktop/GlProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace platform {

namespace {

GLuint Compile(GLenum type, const char* source, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zero byte is kept, so an absent log still reads as an empty string.
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader: " + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

void GlProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Attached shaders are merely marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1), '\0');
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        error = std::string("shader link: ") + log.data();
        Release();
        return false;
    }
    return true;
}

// Without a program the answer is -1 too, a location GL ignores when a uniform is set.
int GlProgram::Uniform(const char* name) const {
    return id_ ? glGetUniformLocation(id_, name) : -1;
}

}  // namespace platform
