/*
 * Connects the sight library's view cone to a scene object, passing on its position and forward
 * axis and showing its mesh.
 */
#include "games/BathroomRunGame/FieldOfViewComponent.h"

#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/MeshRenderer.h"

namespace BathroomRunGame {

void FieldOfViewComponent::Awake() {
  engine::MeshFilter* filter = gameObject->GetComponent<engine::MeshFilter>();
  if (!filter) filter = gameObject->AddComponent<engine::MeshFilter>();
  // This pointer addresses viewMesh but shares ownership of the whole FieldOfView, so the mesh
  // can't outlive its owner.
  filter->SetMesh(std::shared_ptr<engine::Mesh>(fov, &fov->viewMesh));
  viewMeshFilter = filter;
}

void FieldOfViewComponent::Init(VisibilityChecker* checker, float viewAngle, float viewRange) {
  fov->Init(checker, viewAngle, viewRange);
}

void FieldOfViewComponent::UpdateVisibility() { fov->UpdateVisibility(transform->position(), transform->forward()); }

}  // namespace BathroomRunGame
