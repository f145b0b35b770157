/*
 * Compiles pairs of vertex and fragment shaders into a linked GL program and holds the GLSL text
 * for lit meshes and flat quads. Build sends both stages through Compile with the same header,
 * links them and keeps the program in id, which stays 0 unless the link succeeds. The attribute
 * locations written in the sources are the contract with the vertex arrays set up in
 * GlRenderer.cpp.
 */
#include "platform/render/gl/GlProgram.h"

#include "platform/render/gl/Gl.h"

#include <vector>

namespace engine {

namespace {
// Passes the header and the source as two strings that GL joins in order, so the version line in
// the header comes first. Returns 0 on failure with the stage's log in error; otherwise the caller
// must delete the shader.
GLuint Compile(GLenum stage, const std::string& header, const char* source, std::string* error) {
  GLuint shader = glCreateShader(stage);
  const char* parts[] = {header.c_str(), source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // The extra zeroed byte keeps the text terminated even when the driver reports a log length of
    // 0.
    std::vector<char> log(static_cast<size_t>(len) + 1);
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

GlProgram::~GlProgram() {
  if (id) glDeleteProgram(id);
}

// Leaves no GL object behind on failure: a vertex shader that compiled is deleted when the
// fragment stage fails.
bool GlProgram::Build(const std::string& header, const char* vs, const char* fs, std::string* error) {
  GLuint v = Compile(GL_VERTEX_SHADER, header, vs, error);
  if (!v) return false;
  GLuint f = Compile(GL_FRAGMENT_SHADER, header, fs, error);
  if (!f) {
    glDeleteShader(v);
    return false;
  }
  id = glCreateProgram();
  glAttachShader(id, v);
  glAttachShader(id, f);
  glLinkProgram(id);
  // Attached shaders are only marked for deletion here; GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(id, sizeof(log) - 1, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(id);
    // Back to 0, so the destructor does not delete the program a second time.
    id = 0;
    return false;
  }
  return true;
}

// Gives -1 for a name the linked program does not use, and glUniform calls ignore that location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id, name); }

// Meshes: base texture scaled and offset by _MainTex_ST, an optional dirt mask over it, a glow
// colour mixed in by its alpha, one directional light and an ambient term.
const char* const LIT_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;  // per instance: the model matrix by columns
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPos, 1.0);
  vWorldPos = world.xyz;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * world;
}
)";

// The mask is sampled with the raw UV, not the tiled one, and its alpha also scales the glow: a
// mix alpha of 0.8 under a mask alpha of 0.5 gives 0.4. Without usable normals, a flat face normal
// comes from the screen derivatives of the world position and is turned towards the camera.
// Lighting leaves alpha alone.
const char* const LIT_FRAGMENT_SHADER = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
uniform sampler2D uMaskTex;
uniform vec4 uColor;
uniform vec4 uMixColor;
uniform vec4 uMainTexST;
uniform float uHasMask;
uniform float uHasNormals;
uniform float uLit;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
layout(location = 0) out vec4 fragColor;
void main() {
  vec4 base = texture(uMainTex, vUv * uMainTexST.xy + uMainTexST.zw) * uColor * vColor;
  float glow = uMixColor.a;
  if (uHasMask > 0.5) {
    vec4 dirt = texture(uMaskTex, vUv);
    base.rgb = mix(base.rgb, dirt.rgb, dirt.a);
    glow *= dirt.a;
  }
  base.rgb = mix(base.rgb, uMixColor.rgb, glow);
  if (uLit > 0.5) {
    vec3 n;
    if (uHasNormals > 0.5) {
      n = normalize(vNormal);
    } else {
      n = normalize(cross(dFdx(vWorldPos), dFdy(vWorldPos)));
      if (dot(n, uCameraPos - vWorldPos) < 0.0) n = -n;
    }
    float diffuse = max(dot(n, -uLightDir), 0.0);
    base.rgb *= uAmbient + uLightColor * diffuse;
  }
  fragColor = base;
}
)";

// Sprites, screen elements, lines, particles and text: pre-transformed coloured quads.
const char* const SPRITE_VERTEX_SHADER = R"(
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// With the white texture bound, the result is the vertex colour alone, so untextured shapes need
// no shader of their own.
const char* const SPRITE_FRAGMENT_SHADER = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uMainTex;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = texture(uMainTex, vUv) * vColor;
}
)";

}  // namespace engine
