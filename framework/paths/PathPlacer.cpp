/*
 * Samples the first path holder found in the scene once, at start, and puts a sphere at each
 * sample.
 */
#include "framework/paths/PathPlacer.h"

#include "framework/common/Logger.h"
#include "framework/paths/PathBezierCreator.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/world/World.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/scene/MeshRenderer.h"

using engine::Vector3;

void PathPlacer::Start() {
  PathBezierCreator* holder = engine::Object::FindObjectOfType<PathBezierCreator>();
  if (!holder) {
    Brivolt::Logger::Warning(" no path in the scene", "[PathPlacer]");
    return;
  }
  const auto points = holder->path.CalculateEvenlySpacedPoints(spacing, resolution);
  // An empty optional means the path, spacing or resolution allowed no sampling, so no spheres are
  // made.
  if (!points) return;
  // Built once before the loop, so the spheres share one mesh.
  const std::shared_ptr<engine::Mesh> sphere = engine::MeshFactory::Sphere(0.5f);
  for (const engine::Vector2& p : *points) {
    engine::GameObject* go = gameObject->world()->CreateGameObject("Sphere");
    go->transform->SetPosition(Vector3(p.x, p.y, 0.0f));
    // The size follows the spacing: 0.1 gives a scale of 0.05, which keeps the markers in
    // proportion when the sampling changes.
    go->transform->SetLocalScale(Vector3::one() * (spacing * 0.5f));
    go->AddComponent<engine::MeshFilter>()->SetMesh(sphere);
    go->AddComponent<engine::MeshRenderer>();
    placed.emplace_back(go);
  }
}
