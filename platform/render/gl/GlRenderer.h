// Device-level drawing: one offscreen framebuffer at the reference size, lit meshes, batched
// coloured quads, presentation into the window (letterboxed) and read-back for screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Geometry.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlProgram.h"

namespace engine {

class GlContext;

struct BatchVertex {
  Vector3 position;
  Vector2 uv;
  Color32 color;
};

enum class BlendMode { OPAQUE, ALPHA, ADDITIVE };

// What a mesh draw needs from its material, already resolved.
struct MeshDrawParams {
  Color color = Color::white();
  Color mixColor = Color::clear();
  Texture* mainTex = nullptr;
  Texture* maskTex = nullptr;
  Vector4 mainTexST{1, 1, 0, 0};
  bool lit = true;
  BlendMode blend = BlendMode::OPAQUE;
  bool doubleSided = true;
};

struct LightParams {
  Vector3 direction{0.3f, -1.0f, 0.5f};  // the way the light travels
  Color color = Color::white();
  float intensity = 1.0f;
  Color ambient{0.45f, 0.45f, 0.5f, 1.0f};
};

class GlRenderer {
 public:
  // samples: multisampling of the frame (smooth mesh edges); 0 or an unsupported count draws
  // without it.
  GlRenderer(GlContext& context, int width, int height, int samples = 4);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  bool Ok() const { return ok; }
  const std::string& Error() const { return error; }
  int Width() const { return width; }
  int Height() const { return height; }
  int Samples() const { return samples; }

  void BeginFrame();
  // Pixel rectangle of the frame (origin bottom-left) that following draws fill.
  void SetViewport(const Rect& pixels);
  void Clear(bool color, Color clearColor, bool depth);
  // Limits following draws to a pixel rectangle; null lifts the limit.
  void SetScissor(const Rect* pixels);
  void SetCamera(const Matrix4x4& viewProjection, Vector3 cameraPosition);
  void SetLight(const LightParams& light) {
    this->light = light;
    lightDirty = true;
  }

  void DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& model, const MeshDrawParams& params,
                bool depthTest = true);
  // One draw call for many copies of a mesh with the same material.
  void DrawMeshInstanced(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4* models, int count,
                         const MeshDrawParams& params, bool depthTest = true);
  // Queued; consecutive quads with the same texture, blend and depth test share one draw call.
  void AddQuads(Texture* texture, BlendMode blend, bool depthTest, const BatchVertex* vertices, size_t vertexCount,
                const uint32_t* indices, size_t indexCount);
  // Four vertices in order bottom-left, bottom-right, top-right, top-left.
  void AddQuad(Texture* texture, BlendMode blend, bool depthTest, const BatchVertex quad[4]);
  void Flush();
  // After outside GL code drew into the frame: forget the cached state and bind the frame again.
  void BeginOverlayFreeState();

  // Ends drawing; in a window the frame is scaled into it keeping its aspect.
  void EndFrame();
  void Present();
  // Where the frame sits in a drawable of the given size (letterboxed), origin bottom-left.
  static Rect LetterboxRect(int frameWidth, int frameHeight, int drawableWidth, int drawableHeight);

  // Bottom-up RGBA rows of the last frame.
  std::vector<uint8_t> ReadPixels() const;
  bool WriteScreenshot(const std::string& path) const;

  int DrawCalls() const { return drawCalls; }
  // Builds and counts draws without issuing GL calls (measures the engine's own frame cost).
  void SetDryRun(bool value) { dryRun = value; }
  int FrameCount() const { return frames; }
  // Drops GPU buffers of meshes not drawn for a while (their owners may be gone).
  void CollectUnusedMeshes(int unusedFrames = 120);

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    unsigned vao = 0, vbo = 0, ibo = 0;
    uint64_t version = ~0ull;
    int indexCount = 0;
    bool hasNormals = false;
    int lastFrame = 0;
  };
  struct Batch {
    Texture* texture = nullptr;
    BlendMode blend = BlendMode::ALPHA;
    bool depthTest = false;
  };

  bool Init();
  void BindTexture(int unit, Texture* texture);
  void ApplyBlend(BlendMode blend);
  void ApplyDepth(bool test, bool write);
  void UseProgram(unsigned id);
  GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);

  GlContext& context;
  int width, height;
  bool ok = false;
  std::string error;
  GlProgram lit, sprite;
  struct {
    int viewProj, mainTex, maskTex, color, mixColor, mainTexST, hasMask, hasNormals, lit, lightDir, lightColor, ambient,
        cameraPos;
  } litU{};
  struct {
    int viewProj, mainTex;
  } spriteU{};
  unsigned fbo = 0, colorRb = 0, depthRb = 0;  // the resolved frame (read back, presented)
  unsigned msaaFbo = 0, msaaColorRb = 0, msaaDepthRb = 0;
  int samples = 0;
  unsigned DrawTarget() const { return samples > 0 ? msaaFbo : fbo; }
  unsigned batchVao = 0, batchVbo = 0, batchIbo = 0;
  unsigned instanceVbo = 0;
  Matrix4x4 viewProj;
  Vector3 cameraPos;
  LightParams light;
  std::vector<BatchVertex> batchVertices;
  std::vector<uint32_t> batchIndices;
  Batch batch;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::shared_ptr<Texture> white;
  int drawCalls = 0;
  int frames = 0;
  bool dryRun = false;
  // GL state already set this frame (redundant calls cost driver time on every draw).
  unsigned boundProgram = 0;
  unsigned boundTextures[2] = {0, 0};
  int blendState = -1, depthState = -1, depthWriteState = -1;
  bool lightDirty = true;
};

}  // namespace engine
