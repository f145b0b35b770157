// A crumb surface on its own: rays from its own camera, picked after every other per-frame
// update; when clean (once) it stops its canvas, shows its clean material and a second later
// reports that it is done.
#pragma once

#include "games/CrumbPickGame/CrumbSurface.h"
#include "platform/render/Texture.h"
#include "platform/render/scene/Material.h"

namespace engine {
class Camera;
namespace paint {
class PaintCanvas;
}
}  // namespace engine

namespace CrumbPickGame {

class Spawner : public CrumbSurface {
 public:
  static constexpr float DONE_DELAY = 1.0f;

  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::paint::PaintCanvas> canvas;
  engine::MaterialPtr OriginalMaterial;
  engine::TexturePtr OriginalTexture;  // not read
  engine::TexturePtr DirtyTexture;     // not read
  bool isWin = false;
  bool isDone = false;  // a second after it became clean

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnCrumbSpawned(engine::GameObject& crumbObject) override;
  void OnClean() override;
};

}  // namespace CrumbPickGame
