#pragma once
// A flat road mesh along a path whose end the player pulls. Pulling the end on or beyond an edge
// of the allowed rectangle shakes the road for 0.5 s, then drops it and runs the finish actions;
// bringing it back strictly inside first stops the shake and snaps the road home.
#include <memory>

#include "framework/events/EventResponse.h"
#include "framework/paths/PathBezierCreator.h"
#include "platform/engine/mesh/Mesh.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/object/Transform.h"
#include "platform/render/scene/MeshRenderer.h"

class RoadCreator : public engine::Behaviour {
 public:
  static constexpr float SHAKE_SECONDS = 0.5f;

  float spacing = 1.0f;
  float roadWidth = 1.0f;
  engine::Vector2 LimitTopLeft{0, 0};      // (left x, top y)
  engine::Vector2 LimitBottomRight{0, 0};  // (right x, bottom y)
  float shakingRange = 0.1f;
  float fallingHeight = 1.0f;
  float fallingHorizontal = 1.0f;
  float endAnimTime = 0.5f;

  engine::Ref<engine::MeshFilter> meshFilter;
  std::shared_ptr<engine::Mesh> mesh;
  engine::Ref<PathBezierCreator> creator;
  Brivolt::EventResponse<> finishActions;
  bool isWin = false;

  // Editor-only settings, kept with the scene but not read at run time.
  bool autoUpdate = false;
  float tiling = 1.0f;
  float shakingTime = 0.5f;
  engine::Ref<engine::GameObject> innerObject;
  engine::Ref<engine::MeshRenderer> meshRenderer;

  void UpdateRoad();
  void OnEndPointMoving(engine::Transform* endPoint);
  void CancelShaking();
  bool IsShaking() const { return static_cast<bool>(shake); }

 protected:
  void Start() override;

 private:
  engine::Coroutine Shake();
  engine::Coroutine Drop();
  void StartShakeIfNone();

  engine::SequenceHandle shake;
};
