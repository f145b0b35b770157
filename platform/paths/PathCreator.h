#pragma once
// The scene component that holds one path: its Bezier control points (world positions; the
// holder's transform is not applied), the sampled path measured by distance, the change
// notification, and show/hide of what draws it (every renderer on the holder and its children).
//
// Edits go through MovePoint or SetBezierPath; MovePoint only moves the point, so several can be
// moved before one TriggerPathUpdate resamples the path and notifies the subscribers once.
#include <functional>

#include "platform/engine/object/Component.h"
#include "platform/paths/BezierPath.h"
#include "platform/paths/PathChanged.h"
#include "platform/paths/VertexPath.h"

namespace engine::paths {

class PathCreator : public Component {
 public:
  // Longest step of the sampled path, in world units.
  float sampleStep = 0.1f;
  // The up the path's rotations and road face.
  Vector3 up = Vector3::up();

  const BezierPath& bezierPath() const { return bezier_; }
  // Replaces the curve, resamples and notifies.
  void SetBezierPath(BezierPath path);
  int NumPoints() const { return bezier_.NumPoints(); }
  Vector3 GetPoint(int i) const { return bezier_.GetPoint(i); }
  // False (and nothing moves) when i is out of range.
  bool MovePoint(int i, Vector3 position) { return bezier_.MovePoint(i, position); }
  // Resamples the path from the control points and notifies every subscriber.
  void TriggerPathUpdate();

  const VertexPath& path() const { return path_; }
  [[nodiscard]] PathSubscription SubscribeChanged(std::function<void()> handler) {
    return changed_.Subscribe(std::move(handler));
  }
  int subscriberCount() const { return changed_.subscriberCount(); }

  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  void SetVisible(bool visible);
  bool IsVisible() const { return visible_; }

 private:
  BezierPath bezier_;
  VertexPath path_;
  PathChanged changed_;
  bool visible_ = true;
};

}  // namespace engine::paths
