// A linked GLSL program built from the shared source and the context's version header.
#pragma once

#include <string>

namespace engine {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  // False (with the compiler's log in error) when either stage or the link fails.
  bool Build(const std::string& header, const char* vertexSource, const char* fragmentSource, std::string* error);
  unsigned Id() const { return id; }
  int Uniform(const char* name) const;

 private:
  unsigned id = 0;
};

// Sources in the common subset of GLSL 3.30 core and GLSL ES 3.00.
extern const char* const LIT_VERTEX_SHADER;
extern const char* const LIT_FRAGMENT_SHADER;
extern const char* const SPRITE_VERTEX_SHADER;
extern const char* const SPRITE_FRAGMENT_SHADER;

}  // namespace engine
