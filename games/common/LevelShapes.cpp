/*
 * Generates meshes, textures and ready-made objects in code, so levels need no art files for them.
 * The two texture builders fill pixels one by one and then call Apply. EmojiObject takes its
 * sprite from EmojiSprite, which puts the world size into the sprite's pixels per unit and leaves
 * the transform's scale alone; the pop animation can therefore end at scale 1 without changing
 * that size.
 */
#include "games/common/LevelShapes.h"

#include "platform/engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/TextureFactory.h"
#include "platform/render/scene/MeshRenderer.h"
#include "platform/render/scene/SpriteRenderer.h"
#include "platform/render/text/Emoji.h"

namespace LooGames::Shapes {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Samples f at (cols + 1) x (rows + 1) points, row by row, and shares them between neighbouring
// quads: 2 x 1 quads give 6 vertices and 4 triangles. Both counts must be at least 1, because u
// and w divide by them.
std::shared_ptr<engine::Mesh> Grid(int cols, int rows, const std::function<Vector3(float, float)>& f) {
  std::vector<Vector3> v;
  std::vector<Vector2> uv;
  std::vector<uint32_t> t;
  for (int j = 0; j <= rows; ++j)
    for (int i = 0; i <= cols; ++i) {
      float u = static_cast<float>(i) / cols, w = static_cast<float>(j) / rows;
      v.push_back(f(u, w));
      uv.push_back({u, w});
    }
  auto at = [cols](int i, int j) { return static_cast<uint32_t>(j * (cols + 1) + i); };
  for (int j = 0; j < rows; ++j)
    for (int i = 0; i < cols; ++i) {
      // Both triangles share the diagonal from (i, j) to (i + 1, j + 1) and wind the same way;
      // reversing the order would flip the normals computed below.
      t.insert(t.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      t.insert(t.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  auto m = std::make_shared<engine::Mesh>();
  m->SetVertices(std::move(v));
  m->SetUVs(std::move(uv));
  m->SetTriangles(std::move(t));
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

engine::TexturePtr DirtMask(int size, int seed, Color a, Color b) {
  engine::RandomSource rnd(seed);
  struct Blob {
    float x, y, r, k;
  };
  std::vector<Blob> blobs;
  // Braced lists evaluate left to right, so the draws come as x, y, r, k; reordering them changes
  // the picture a seed gives.
  for (int i = 0; i < 28; ++i)
    blobs.push_back({rnd.Range(0.0f, 1.0f), rnd.Range(0.0f, 1.0f), rnd.Range(0.06f, 0.2f), rnd.Range(0.0f, 1.0f)});
  auto tex = engine::Texture::Create(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      float mixK = 0.5f, weight = 0.0f;
      for (const Blob& bl : blobs) {
        // Distance in blob radii, so the weight below falls from 1 at the centre through 0.75 at
        // half the radius to 0 at the rim, leaving no hard edge.
        float d = std::hypot(u - bl.x, v - bl.y) / bl.r;
        if (d < 1) {
          float w = 1 - d * d;
          mixK += (bl.k - 0.5f) * w;
          weight += w;
        }
      }
      // The sum can leave [0, 1]: at the shared centre of two blobs with k = 1 it is 0.5 + 0.5 +
      // 0.5 = 1.5. Alpha likewise runs from 0.78 with no blob to its 0.98 cap at a total weight of
      // 1.
      mixK = std::clamp(mixK, 0.0f, 1.0f);
      Color c = Color::Lerp(a, b, mixK);
      // Thicker grime where blobs overlap; the thinnest film still hides most of the white.
      c.a = std::clamp(0.78f + 0.2f * weight, 0.0f, 0.98f);
      tex->SetPixel(x, y, engine::Color32::From(c));
    }
  tex->Apply();
  return tex;
}

engine::TexturePtr Tiles(int size, int tilesAcross, Color tile, Color grout) {
  auto tex = engine::Texture::Create(size, size);
  // Whole pixels per tile, so `size` should be a multiple of `tilesAcross`: 100 / 3 gives 33, and
  // column 99 starts an extra grout line. The grout is the first two pixels of a cell, so a cell
  // of 2 is all grout.
  const int cell = std::max(2, size / tilesAcross);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      bool line = (x % cell) < 2 || (y % cell) < 2;
      tex->SetPixel(x, y, engine::Color32::From(line ? grout : tile));
    }
  tex->wrap = engine::WrapMode::REPEAT;
  tex->Apply();
  return tex;
}

engine::GameObject* MeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               engine::MaterialPtr material, Vector3 position, engine::Transform* parent,
                               Vector3 euler) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform->SetLocalPosition(position);
  go->transform->SetLocalEulerAngles(euler);
  go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
  go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
  return go;
}

engine::SpritePtr EmojiSprite(const char* utf8, float worldSize, Color fallback) {
  engine::SpritePtr s = engine::Emoji::GetSprite(utf8);
  if (!s) s = engine::Sprite::Create(engine::TextureFactory::Circle(128, fallback));
  // The longer side spans worldSize: a 128 x 64 rect at size 2 gets 64 pixels per unit and shows
  // as 2 x 1 units. The floor of 0.01 keeps a zero size from dividing by zero.
  float ppu = std::max(s->rect.width, s->rect.height) / std::max(0.01f, worldSize);
  return engine::Sprite::Create(s->texture, s->rect, s->pivot, ppu);
}

engine::GameObject* EmojiObject(const std::string& name, const char* utf8, float worldSize, Vector3 position,
                                engine::Transform* parent, Color fallback) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform->SetLocalPosition(position);
  go->AddComponent<engine::SpriteRenderer>()->sprite = EmojiSprite(utf8, worldSize, fallback);
  return go;
}

// Built on the first call and shared by all callers, so a change made to the returned controller
// reaches each face that uses it.
std::shared_ptr<engine::AnimatorController> FacePopController() {
  static auto c = [] {
    auto ctl = std::make_shared<engine::AnimatorController>();
    ctl->AddTrigger("show");
    engine::AnimatorLayer& base = ctl->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    auto pop = std::make_shared<engine::AnimationClip>("Show", 0.3f);
    pop->AddCurve(
        "", engine::AnimatedProperty::LOCAL_SCALE,
        {{0, engine::Vector3::one() * 0.3f}, {0.2f, engine::Vector3::one() * 1.2f}, {0.3f, engine::Vector3::one()}});
    base.AddState("Show", pop).AddExitTransition("Idle");
    base.AddAnyStateTransition("Show").When("show");
    return ctl;
  }();
  return c;
}

}  // namespace LooGames::Shapes
