/*
 * Draws meshes and batched quads into an offscreen framebuffer, which can then be shown in the
 * window or read back. BeginFrame resets the cached GL state, mesh draws go out at once, and quads
 * collect in one batch until a change of texture, blend, depth test, camera, viewport or scissor,
 * a clear, a mesh draw or EndFrame flushes them. EndFrame also resolves multisampling, so it must
 * come before Present or ReadPixels. Textures and meshes are uploaded on first use and again when
 * their version changes. In a dry run, draws are counted but not sent to GL.
 */
#include "platform/render/gl/GlRenderer.h"

#include "platform/render/gl/Gl.h"

#include <algorithm>
#include <cstddef>

#include "platform/engine/log/Log.h"
#include "platform/render/ImageFile.h"
#include "platform/render/gl/GlContext.h"

namespace engine {

namespace {
// DrawMeshInstanced copies the matrices to the GPU as they are, and Upload reads each one as four
// columns of four floats.
static_assert(sizeof(Matrix4x4) == 16 * sizeof(float), "instance data is the raw column-major matrix");

// One interleaved vertex as it lies in the mesh buffer; Upload takes the attribute offsets from
// this struct.
struct MeshVertex {
  float position[3];
  float normal[3];
  float uv[2];
  Color32 color;
};

// GL records the array buffer bound at this moment into the vertex array bound at this moment, so
// both must be bound before the call. With normalized set, bytes 0 to 255 reach the shader as 0 to
// 1.
void SetAttrib(GLuint index, GLint size, GLenum type, bool normalized, size_t stride, size_t offset) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, size, type, normalized ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
}
}  // namespace

// A failed set-up does not throw: ok stays false, the reason is in error, and mesh draws, Flush
// and ReadPixels check ok before touching GL.
GlRenderer::GlRenderer(GlContext& ctx, int w, int h, int wantSamples)
    : context(ctx), width(w), height(h), samples(wantSamples) {
  ok = Init();
  if (!ok) Log::Error("[Render] renderer set-up failed: " + error);
}

GlRenderer::~GlRenderer() {
  // With no live context the GL objects are already gone and there is nothing to call GL on.
  if (GlContext::CurrentGeneration() == 0) return;
  for (auto& [key, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  glDeleteVertexArrays(1, &batchVao);
  glDeleteBuffers(1, &batchVbo);
  glDeleteBuffers(1, &batchIbo);
  glDeleteBuffers(1, &instanceVbo);
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &colorRb);
  glDeleteRenderbuffers(1, &depthRb);
  if (msaaFbo) {
    glDeleteFramebuffers(1, &msaaFbo);
    glDeleteRenderbuffers(1, &msaaColorRb);
    glDeleteRenderbuffers(1, &msaaDepthRb);
  }
}

// Stops at the first fatal problem with error filled in. Missing multisampling is not fatal.
bool GlRenderer::Init() {
  const std::string& header = context.ShaderHeader();
  if (!lit.Build(header, LIT_VERTEX_SHADER, LIT_FRAGMENT_SHADER, &error)) return false;
  if (!sprite.Build(header, SPRITE_VERTEX_SHADER, SPRITE_FRAGMENT_SHADER, &error)) return false;
  // The values are matched to fields by position, so the order of the names must follow the order
  // of the struct's fields.
  litU = {lit.Uniform("uViewProj"), lit.Uniform("uMainTex"),   lit.Uniform("uMaskTex"),    lit.Uniform("uColor"),
          lit.Uniform("uMixColor"), lit.Uniform("uMainTexST"), lit.Uniform("uHasMask"),    lit.Uniform("uHasNormals"),
          lit.Uniform("uLit"),      lit.Uniform("uLightDir"),  lit.Uniform("uLightColor"), lit.Uniform("uAmbient"),
          lit.Uniform("uCameraPos")};
  spriteU = {sprite.Uniform("uViewProj"), sprite.Uniform("uMainTex")};

  glGenFramebuffers(1, &fbo);
  glGenRenderbuffers(1, &colorRb);
  glGenRenderbuffers(1, &depthRb);
  glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  // This single-sample framebuffer is the one Present and ReadPixels read, with or without
  // multisampling.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "framebuffer incomplete";
    return false;
  }
  if (samples > 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request above the driver's limit is lowered to it: 8 samples with a maximum of 4 become 4.
    samples = std::min(samples, static_cast<int>(maxSamples));
  }
  if (samples > 0) {
    glGenFramebuffers(1, &msaaFbo);
    glGenRenderbuffers(1, &msaaColorRb);
    glGenRenderbuffers(1, &msaaDepthRb);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColorRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepthRb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Warning("[Render] no multisampled framebuffer: drawing without it");
      glDeleteFramebuffers(1, &msaaFbo);
      glDeleteRenderbuffers(1, &msaaColorRb);
      glDeleteRenderbuffers(1, &msaaDepthRb);
      // Zeroed handles keep the destructor from deleting these again, and samples at 0 makes
      // EndFrame skip the resolve.
      msaaFbo = msaaColorRb = msaaDepthRb = 0;
      samples = 0;
    }
  }
  if (samples < 0) samples = 0;

  // Must exist before the first Upload, which ties this buffer into each mesh's vertex array.
  glGenBuffers(1, &instanceVbo);
  glGenVertexArrays(1, &batchVao);
  glGenBuffers(1, &batchVbo);
  glGenBuffers(1, &batchIbo);
  glBindVertexArray(batchVao);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
  // The index buffer binding is stored in the vertex array, so Flush gets it back by binding
  // batchVao alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo);
  // Locations 0, 2 and 3 match the sprite vertex shader, which has no normal at location 1.
  SetAttrib(0, 3, GL_FLOAT, false, sizeof(BatchVertex), offsetof(BatchVertex, position));
  SetAttrib(2, 2, GL_FLOAT, false, sizeof(BatchVertex), offsetof(BatchVertex, uv));
  SetAttrib(3, 4, GL_UNSIGNED_BYTE, true, sizeof(BatchVertex), offsetof(BatchVertex, color));
  glBindVertexArray(0);

  // Multiplying by white changes nothing, so this texture stands in wherever a draw has none.
  white = Texture::Create(2, 2, Color32{255, 255, 255, 255});
  white->name = "white";
  // The comma expression stores the message and yields false. GL keeps errors until they are read,
  // so one raised earlier in set-up is caught here too.
  return glGetError() == GL_NO_ERROR || (error = "GL error during set-up", false);
}

// The frame counter advances even in a dry run, because CollectUnusedMeshes measures age by it.
void GlRenderer::BeginFrame() {
  drawCalls = 0;
  ++frames;
  if (dryRun) return;
  // Other code may have changed GL state since the last frame. The values 0 and -1 match no real
  // program or state, so the first use of each is sent to GL again.
  boundProgram = 0;
  boundTextures[0] = boundTextures[1] = 0;
  blendState = depthState = depthWriteState = -1;
  lightDirty = true;
  glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
  glViewport(0, 0, width, height);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_CULL_FACE);
  // Equal depth passes, so a surface drawn a second time at the same place still shows.
  glDepthFunc(GL_LEQUAL);
}

// Quads already queued belong to the old viewport and are drawn first. The scissor is set to the
// same rectangle because glClear ignores the viewport but obeys the scissor.
void GlRenderer::SetViewport(const Rect& px) {
  Flush();
  if (dryRun) return;
  glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
             static_cast<GLsizei>(px.height));
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.width),
            static_cast<GLsizei>(px.height));
}

// Null turns clipping off altogether, including the rectangle SetViewport set. Positions are cut
// to whole pixels while sizes are rounded: x 10.6 becomes 10, width 10.6 becomes 11.
void GlRenderer::SetScissor(const Rect* px) {
  Flush();
  if (dryRun) return;
  if (!px) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(px->x), static_cast<GLint>(px->y), static_cast<GLsizei>(px->width + 0.5f),
            static_cast<GLsizei>(px->height + 0.5f));
}

void GlRenderer::Clear(bool color, Color c, bool depth) {
  Flush();
  if (dryRun) return;
  GLbitfield bits = 0;
  if (color) {
    glClearColor(c.r, c.g, c.b, c.a);
    bits |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // glClear leaves depth untouched while depth writes are masked off, as they are after a quad
    // batch. The cached state is updated to match.
    glDepthMask(GL_TRUE);
    depthWriteState = 1;
    glClearDepthf(1.0f);
    bits |= GL_DEPTH_BUFFER_BIT;
  }
  if (bits) glClear(bits);
}

void GlRenderer::SetCamera(const Matrix4x4& vp, Vector3 position) {
  // Must run before viewProj changes, since Flush draws the queued quads with the current matrix.
  Flush();
  viewProj = vp;
  cameraPos = position;
  lightDirty = true;
}

// The cache holds only while program changes go through here; code that calls glUseProgram itself
// must be followed by a reset of boundProgram.
void GlRenderer::UseProgram(unsigned id) {
  if (boundProgram == id) return;
  glUseProgram(id);
  boundProgram = id;
}

// GL writes no depth while the test is off, whatever the mask says, so write matters only together
// with test.
void GlRenderer::ApplyDepth(bool test, bool write) {
  if (depthState != int(test)) {
    if (test)
      glEnable(GL_DEPTH_TEST);
    else
      glDisable(GL_DEPTH_TEST);
    depthState = test;
  }
  if (depthWriteState != int(write)) {
    glDepthMask(write ? GL_TRUE : GL_FALSE);
    depthWriteState = write;
  }
}

void GlRenderer::ApplyBlend(BlendMode blend) {
  if (blendState == static_cast<int>(blend)) return;
  blendState = static_cast<int>(blend);
  switch (blend) {
    case BlendMode::OPAQUE:
      glDisable(GL_BLEND);
      break;
    case BlendMode::ALPHA:
      glEnable(GL_BLEND);
      // Alpha uses a source factor of one so that coverage builds up: 0.5 drawn over 0.5 gives 0.5
      // + 0.5 × 0.5 = 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::ADDITIVE:
      glEnable(GL_BLEND);
      // Adds light to the colour and keeps the alpha already in the target.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
  }
}

// Brings the GPU copy up to date as well as binding it: pixels are sent when the version differs,
// sampling settings when filter or wrap differ. The GPU state lives in the Texture itself, and the
// context generation tells whether its handle still counts.
void GlRenderer::BindTexture(int unit, Texture* t) {
  if (!t) t = white.get();
  uint64_t generation = GlContext::CurrentGeneration();
  if (t->gpuGeneration != generation) {  // made under an older context: its handle is void
    t->gpuHandle = 0;
    t->gpuVersion = 0;
  }
  bool fresh = t->gpuHandle == 0;
  if (fresh) {
    glGenTextures(1, &t->gpuHandle);
    t->gpuGeneration = generation;
  }
  // Selected before the early return and the upload, because the bind and texture calls below act
  // on the active unit.
  glActiveTexture(GL_TEXTURE0 + unit);
  bool changed = fresh || t->gpuVersion != t->Version() || t->gpuFilter != t->filter || t->gpuWrap != t->wrap;
  if (!changed && boundTextures[unit] == t->gpuHandle) return;
  glBindTexture(GL_TEXTURE_2D, t->gpuHandle);
  boundTextures[unit] = t->gpuHandle;
  if (fresh || t->gpuVersion != t->Version()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->Width(), t->Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, t->Pixels());
    t->gpuVersion = t->Version();
  }
  if (fresh || t->gpuFilter != t->filter || t->gpuWrap != t->wrap) {
    // Only level 0 is uploaded, so the minifying filter must be one without mipmaps; GL's default
    // would leave the texture incomplete.
    GLint f = t->filter == FilterMode::POINT ? GL_NEAREST : GL_LINEAR;
    GLint w = t->wrap == WrapMode::REPEAT ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    t->gpuFilter = t->filter;
    t->gpuWrap = t->wrap;
  }
}

// Finds or creates the GPU copy, keyed by the mesh's address, and leaves its vertex array bound
// for the draw that follows. The weak owner reveals when an address has passed to another mesh,
// whose data is then uploaded into the existing buffers.
GlRenderer::GpuMesh* GlRenderer::Upload(const std::shared_ptr<const Mesh>& mesh) {
  GpuMesh& g = meshes[mesh.get()];
  if (g.owner.lock() != mesh) {  // a new mesh at a recycled address
    g.owner = mesh;
    g.version = ~0ull;
  }
  // Marks the mesh as used, which keeps CollectUnusedMeshes from releasing it.
  g.lastFrame = frames;
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    SetAttrib(0, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, position));
    SetAttrib(1, 3, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, normal));
    SetAttrib(2, 2, GL_FLOAT, false, sizeof(MeshVertex), offsetof(MeshVertex, uv));
    SetAttrib(3, 4, GL_UNSIGNED_BYTE, true, sizeof(MeshVertex), offsetof(MeshVertex, color));
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint c = 0; c < 4; ++c) {
      // Columns 0 to 3 go to locations 4 to 7 at byte offsets 0, 16, 32 and 48. The divisor of 1
      // moves to the next matrix per instance instead of per vertex. The vertex array refers to
      // the buffer, not its contents, so each draw can refill it.
      SetAttrib(4 + c, 4, GL_FLOAT, false, sizeof(Matrix4x4), c * 4 * sizeof(float));
      glVertexAttribDivisor(4 + c, 1);
    }
  } else {
    glBindVertexArray(g.vao);
  }
  if (g.version != mesh->version()) {
    const auto& pos = mesh->vertices();
    const auto& nrm = mesh->normals();
    const auto& uv = mesh->uv();
    const auto& col = mesh->colors();
    std::vector<MeshVertex> data(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
      MeshVertex& v = data[i];
      v.position[0] = pos[i].x;
      v.position[1] = pos[i].y;
      v.position[2] = pos[i].z;
      // Normals, UVs and colours may be shorter than the positions; vertices past their end get
      // defaults, white for the colour.
      Vector3 n = i < nrm.size() ? nrm[i] : Vector3();
      v.normal[0] = n.x;
      v.normal[1] = n.y;
      v.normal[2] = n.z;
      Vector2 t = i < uv.size() ? uv[i] : Vector2();
      v.uv[0] = t.x;
      v.uv[1] = t.y;
      v.color = i < col.size() ? Color32::From(col[i]) : Color32{255, 255, 255, 255};
    }
    // Indices past the vertex array would read out of bounds on some drivers: drop them.
    std::vector<uint32_t> indices;
    indices.reserve(mesh->triangles().size());
    const auto& tris = mesh->triangles();
    // Steps by whole triangles, so leftover indices are ignored: 7 indices give two triangles. One
    // bad index drops its whole triangle, which keeps the rest grouped in threes.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
      if (tris[i] < pos.size() && tris[i + 1] < pos.size() && tris[i + 2] < pos.size()) {
        indices.insert(indices.end(), {tris[i], tris[i + 1], tris[i + 2]});
      }
    }
    GLenum usage = mesh->isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // The instance buffer may be bound here, so the vertex buffer is bound again. The index buffer
    // needs no bind, as it came with the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(MeshVertex)), data.data(), usage);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4), indices.data(), usage);
    g.indexCount = static_cast<int>(indices.size());
    // A partial set of normals counts as none, and the shader then works out face normals.
    g.hasNormals = nrm.size() == pos.size() && !pos.empty();
    g.version = mesh->version();
  }
  return &g;
}

void GlRenderer::DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& model, const MeshDrawParams& p,
                          bool depthTest) {
  DrawMeshInstanced(mesh, &model, 1, p, depthTest);
}

// Flushes first so that quads queued earlier are drawn before this mesh. The lit program must be
// current before the uniforms are set, since glUniform calls act on the program in use.
void GlRenderer::DrawMeshInstanced(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4* models, int count,
                                   const MeshDrawParams& p, bool depthTest) {
  if (!ok || !mesh || mesh->triangles().empty() || count <= 0) return;
  Flush();
  if (dryRun) {
    ++drawCalls;
    return;
  }
  UseProgram(lit.Id());
  GpuMesh* g = Upload(mesh);
  if (g->indexCount == 0) return;
  // Only opaque meshes write depth, so blended ones do not hide what is drawn behind them later.
  ApplyDepth(depthTest, p.blend == BlendMode::OPAQUE);
  ApplyBlend(p.blend);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  // Replaces the whole buffer at each draw, so nothing from an earlier call remains.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Matrix4x4)), models, GL_STREAM_DRAW);
  glUniform4f(litU.color, p.color.r, p.color.g, p.color.b, p.color.a);
  glUniform4f(litU.mixColor, p.mixColor.r, p.mixColor.g, p.mixColor.b, p.mixColor.a);
  glUniform4f(litU.mainTexST, p.mainTexST.x, p.mainTexST.y, p.mainTexST.z, p.mainTexST.w);
  glUniform1f(litU.hasMask, p.maskTex ? 1.0f : 0.0f);
  glUniform1f(litU.hasNormals, g->hasNormals ? 1.0f : 0.0f);
  glUniform1f(litU.lit, p.lit ? 1.0f : 0.0f);
  if (lightDirty) {  // per camera and light, not per draw
    // Uniforms keep their values in the program between draws, so this block can be skipped until
    // something such as SetCamera raises the flag again.
    Vector3 d = light.direction.normalized();
    glUniformMatrix4fv(litU.viewProj, 1, GL_FALSE, viewProj.m);
    glUniform3f(litU.lightDir, d.x, d.y, d.z);
    glUniform3f(litU.lightColor, light.color.r * light.intensity, light.color.g * light.intensity,
                light.color.b * light.intensity);
    glUniform3f(litU.ambient, light.ambient.r, light.ambient.g, light.ambient.b);
    glUniform3f(litU.cameraPos, cameraPos.x, cameraPos.y, cameraPos.z);
    glUniform1i(litU.mainTex, 0);
    glUniform1i(litU.maskTex, 1);
    lightDirty = false;
  }
  BindTexture(0, p.mainTex);
  // The mask sampler gets a valid texture even without a mask; uHasMask at 0 keeps the shader from
  // using it.
  BindTexture(1, p.maskTex ? p.maskTex : white.get());
  glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, count);
  ++drawCalls;
}

// Appends to the batch, or flushes it first when the texture, blend mode or depth test differs.
// The batch keeps a bare pointer, so the texture must live until the flush.
void GlRenderer::AddQuads(Texture* texture, BlendMode blend, bool depthTest, const BatchVertex* v, size_t vertexCount,
                          const uint32_t* idx, size_t indexCount) {
  if (!texture) texture = white.get();
  if (!batchIndices.empty() && (batch.texture != texture || batch.blend != blend || batch.depthTest != depthTest)) {
    Flush();
  }
  batch = {texture, blend, depthTest};
  uint32_t base = static_cast<uint32_t>(batchVertices.size());
  batchVertices.insert(batchVertices.end(), v, v + vertexCount);
  // The caller's indices start at 0 and are moved past the vertices already queued: with 4
  // waiting, 0, 1, 2 become 4, 5, 6.
  for (size_t i = 0; i < indexCount; ++i) batchIndices.push_back(base + idx[i]);
}

// The corners must go round the outline in order, as the two triangles share the diagonal from
// corner 0 to corner 2.
void GlRenderer::AddQuad(Texture* texture, BlendMode blend, bool depthTest, const BatchVertex quad[4]) {
  static const uint32_t QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};
  AddQuads(texture, blend, depthTest, quad, 4, QUAD_INDICES, 6);
}

// Draws the queued quads in one call with the current camera and empties the queue. After a failed
// set-up the queue is just dropped.
void GlRenderer::Flush() {
  if (batchIndices.empty() || !ok) {
    batchVertices.clear();
    batchIndices.clear();
    return;
  }
  if (dryRun) {
    ++drawCalls;
    batchVertices.clear();
    batchIndices.clear();
    return;
  }
  UseProgram(sprite.Id());
  glUniformMatrix4fv(spriteU.viewProj, 1, GL_FALSE, viewProj.m);
  glUniform1i(spriteU.mainTex, 0);
  BindTexture(0, batch.texture);
  ApplyBlend(batch.blend);
  // Quads can be tested against mesh depth but never write it, so among themselves the order of
  // submission decides what is on top.
  ApplyDepth(batch.depthTest, false);
  // Bound before the index upload below, which goes to whichever index buffer the current vertex
  // array holds.
  glBindVertexArray(batchVao);
  glBindBuffer(GL_ARRAY_BUFFER, batchVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchVertices.size() * sizeof(BatchVertex)),
               batchVertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batchIndices.size() * 4), batchIndices.data(),
               GL_STREAM_DRAW);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batchIndices.size()), GL_UNSIGNED_INT, nullptr);
  ++drawCalls;
  batchVertices.clear();
  batchIndices.clear();
}

// Forgets the cached state as BeginFrame does, so drawing can go on after other code has made its
// own GL calls. The viewport, scissor, draw count and queued quads stay as they are.
void GlRenderer::BeginOverlayFreeState() {
  if (dryRun) return;
  boundProgram = 0;
  boundTextures[0] = boundTextures[1] = 0;
  blendState = depthState = depthWriteState = -1;
  lightDirty = true;
  glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
}

void GlRenderer::EndFrame() {
  Flush();
  if (dryRun) return;
  // Blits obey the scissor, so one left on would cut both the resolve below and the copy in
  // Present.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  depthWriteState = 1;
  if (samples > 0) {  // resolve into the frame that is read back and presented
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo);
    // Source and target rectangles are identical, as a multisample resolve does not scale.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
  }
}

// Fits the frame into the window at its own proportions and centres it. A 720×1280 frame in a
// 1920×1080 window scales by min(2.67, 0.84375), giving 607.5×1080 at x 656.25, y 0. A size of
// zero or less on either side gives a default Rect.
Rect GlRenderer::LetterboxRect(int fw, int fh, int dw, int dh) {
  if (fw <= 0 || fh <= 0 || dw <= 0 || dh <= 0) return {};
  float scale = std::min(static_cast<float>(dw) / fw, static_cast<float>(dh) / fh);
  float w = fw * scale, h = fh * scale;
  return {(dw - w) * 0.5f, (dh - h) * 0.5f, w, h};
}

// Copies the finished frame to the window and swaps. Offscreen the drawable size is 0×0, so only
// the draw target is bound again.
void GlRenderer::Present() {
  int dw = 0, dh = 0;
  context.DrawableSize(&dw, &dh);
  if (dw > 0 && dh > 0) {
    Rect r = LetterboxRect(width, height, dw, dh);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glClearColor(0.1f, 0.1f, 0.12f, 1.0f);
    // Clears the whole window first, so the bars beside the frame do not show old contents.
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, width, height, static_cast<GLint>(r.x), static_cast<GLint>(r.y),
                      static_cast<GLint>(r.x + r.width), static_cast<GLint>(r.y + r.height), GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    context.Swap();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, DrawTarget());
}

// Returns four bytes per pixel with the bottom row first, as GL stores it. After a failed set-up
// the buffer has the same size but is all zeros.
std::vector<uint8_t> GlRenderer::ReadPixels() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
  if (!ok) return rgba;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return rgba;
}

bool GlRenderer::WriteScreenshot(const std::string& path) const {
  std::vector<uint8_t> rgba = ReadPixels();
  // Alpha is every fourth byte, at 3, 7, 11 and so on; blending may have left it below 255.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // frames are opaque pictures
  return WritePng(path, width, height, rgba.data());
}

// Releases GPU copies not drawn for more than unusedFrames frames, and at once those whose mesh is
// gone. With a limit of 5, a mesh last drawn in frame 10 survives frame 15 and goes in frame 16.
// If it is drawn again, Upload rebuilds it.
void GlRenderer::CollectUnusedMeshes(int unusedFrames) {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (frames - it->second.lastFrame > unusedFrames || it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase returns the next entry, so the loop must not advance the iterator itself in this
      // branch.
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
