// A crumb surface of a stencil sequence: when clean it shows its clean material, hides its
// highlight, stops its painter, and (once) a second later asks the stencil manager for the next.
#pragma once

#include "games/CrumbPickGame/CrumbSurface.h"
#include "games/CrumbPickGame/StencilData.h"

namespace CrumbPickGame {

class MousePainter;

class StencilBehaviour : public CrumbSurface {
 public:
  static constexpr float NEXT_DELAY = 1.0f;

  engine::Ref<engine::GameObject> Mask;
  StencilData data;
  engine::MaterialPtr originalMaterial;
  engine::Ref<MousePainter> painter;
  bool isenabled = false;

  void UpdateData(const StencilData& entry);

 protected:
  void Start() override;
  void Update() override;
  void OnRemaining(float percent) override;
  void OnClean() override;
};

}  // namespace CrumbPickGame
