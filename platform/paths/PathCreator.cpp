/*
 * Turns a Bezier curve into a VertexPath, announces each rebuild and switches the renderers
 * beneath its object.
 */
#include "platform/paths/PathCreator.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/Renderer.h"

namespace engine::paths {

void PathCreator::SetBezierPath(BezierPath path) {
  bezier_ = std::move(path);
  TriggerPathUpdate();
}

void PathCreator::TriggerPathUpdate() {
  // Replaced before the notification, so handlers that read the path find the new one.
  path_ = VertexPath(bezier_, sampleStep, up);
  changed_.Notify();
}

void PathCreator::SetVisible(bool visible) {
  visible_ = visible;
  for (Renderer* r : gameObject->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(visible);
}

}  // namespace engine::paths
