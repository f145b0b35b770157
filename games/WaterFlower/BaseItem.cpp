/*
 * Places an item from its own values and redraws the contour shapes under it.
 */
#include "games/WaterFlower/BaseItem.h"

#include "framework/contour/DrawObject3D.h"
#include "platform/engine/object/GameObject.h"

namespace WaterFlower {

void BaseItem::ApplyPlacement() {
  transform->SetLocalPosition(Position);
  transform->SetLocalEulerAngles({0, 0, Rotate});
}

void BaseItem::Draw() {
  // Comes first, so the shapes are drawn with the current placement.
  ApplyPlacement();
  for (BaseDrawObject3D* shape : gameObject->GetComponentsInChildren<BaseDrawObject3D>(true)) shape->Draw();
}

}  // namespace WaterFlower
