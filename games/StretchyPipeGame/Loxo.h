// The stretchy hose on the start pipe (itself an opening of that pipe). The player drags its free
// end (through the end's touch zone) and plugs it into an opening; the tube is a cubic Bezier
// sweep through the rings of its four joints, rebuilt every frame.
#pragma once

#include <memory>
#include <vector>

#include "games/StretchyPipeGame/Connector.h"
#include "platform/engine/math/Vector3.h"
#include "platform/render/ui/PointerEvents.h"

namespace engine {
class Mesh;
class Transform;
}  // namespace engine

namespace StretchyPipeGame {

class Joint;

class Loxo : public Connector,
             public engine::IPointerDownHandler,
             public engine::IDragHandler,
             public engine::IPointerUpHandler {
 public:
  static constexpr int MAX_POINTS = 10;  // points per ring and rings per hose
  static constexpr int maxPoints = MAX_POINTS;
  static constexpr float MIN_LENGTH = 1.0f;
  static constexpr float BREAK_DISTANCE = 0.5f;
  static constexpr float MinOffset = -0.5f;
  // Closer to the root than this a drag has no direction and does nothing.
  static constexpr float ZERO_DRAG = 1e-5f;

  std::vector<engine::Ref<Joint>> childPoints;
  engine::Ref<Joint> lastBody;
  engine::Ref<engine::Transform> startPoint;
  float MAX_LENGTH = 2.0f;
  std::shared_ptr<engine::Mesh> mesh;
  std::vector<engine::Vector3> vertices;
  bool isConnected = false;
  bool isTouchDown = false;
  engine::Vector2 startPos;
  engine::Vector3 newPosition;

  TYPE GetConnectorType() const override { return TYPE::STRETCHY; }

  void OnCreated() override;
  void BeginGame() override;
  void EndGame() override;
  void UpdateGame(float dt) override;
  void FixedUpdateGame(float dt) override;

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnDrag(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;

  // The four joints the tube is swept through, each with a full ring; false when content gave fewer.
  bool HasSweepJoints() const;
  // The hose's connection callbacks, as the free end's contacts call them.
  void OnConnectedForTest(Connector* other) { OnConnected(other); }
  void OnDisconnectedForTest(Connector* other) { OnDisconnected(other); }
  // Writes the 100 vertices from the joints' rings (in the hose's local space) into the mesh.
  void RebuildVertices();

 protected:
  void LateUpdate() override { RebuildVertices(); }

 private:
  bool Ignores(const engine::PointerEventData& data) const;
  void OnConnected(Connector* other);
  void OnDisconnected(Connector* other);
  void PlayJoinFeedback();
};

}  // namespace StretchyPipeGame
