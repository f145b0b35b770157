/*
 * Keeps a rectangle of sand as a grid of contour pieces and hands every dig on to them. Draw fills
 * scs, and both AddContour overloads and Area walk it, so before the first Draw a dig changes
 * nothing and the area is zero. Draw also discards all earlier digging.
 */
#include "games/WaterFlower/SandItem.h"

#include <cmath>

#include "framework/contour/MultiDrawObject3D.h"
#include "platform/engine/object/GameObject.h"

namespace WaterFlower {

using engine::Vector2;
using engine::Vector3;

void SandItem::BeginGame() {
  BaseItem::BeginGame();
  Draw();
}

void SandItem::Draw() {
  // Counts down so that the indices still to come stay valid even if a child leaves the list.
  for (int i = transform->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = transform->GetChild(i)->gameObject;
    child->SetActive(false);  // its outline leaves the physics now, the object at the frame's end
    engine::Object::Destroy(child);
  }
  scs.clear();
  // The added 1 gives at least one cell and keeps each below 1.6: a half width of 2.6 gives 3 + 1
  // = 4 columns of 1.3.
  const int rows = static_cast<int>(std::floor(Size.y / CELL_STEP)) + 1;
  const int columns = static_cast<int>(std::floor(Size.x / CELL_STEP)) + 1;
  const Vector2 cell(2 * Size.x / columns, 2 * Size.y / rows);
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r) {
      engine::GameObject* go = engine::GameObject::Create("Sand", transform);
      go->SetLayer(gameObject->layer());
      go->transform->SetLocalPosition(Vector3(cell.x / 2 - Size.x + cell.x * c, cell.y / 2 - Size.y + cell.y * r, 0));
      auto* piece = go->AddComponent<MultiDrawObject3D>();
      piece->material = material;
      piece->H = H;
      piece->Z = Z;
      piece->CreatePhysicsOutline = CreatePhysicsOutline;
      piece->Create(cell * 0.5f, Vector2(1, 1));
      scs.emplace_back(piece);
    }
  ApplyPlacement();
  for (auto& piece : scs)
    if (MultiDrawObject3D* p = piece.Get()) p->Draw();
}

bool SandItem::AddContour(Vector2 pos1, Vector2 pos2, float R) {
  bool changed = false;
  for (auto& piece : scs)
    if (MultiDrawObject3D* p = piece.Get()) changed = p->AddContour(pos1, pos2, R) || changed;
  return changed;
}

void SandItem::AddContour(Vector2 pos1, Vector2 pos2, Vector2 pos3, Vector2 pos4) {
  for (auto& piece : scs)
    if (MultiDrawObject3D* p = piece.Get()) p->AddContour(pos1, pos2, pos3, pos4);
}

double SandItem::Area() const {
  double total = 0;
  for (const auto& piece : scs)
    if (const MultiDrawObject3D* p = piece.Get())
      for (const auto& c : p->points) {
        // Shoelace sum, twice the signed area: a square of side 2 gives 8, hence 4.
        double a = 0;
        for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++)
          a += double(c[j].x) * c[i].y - double(c[i].x) * c[j].y;
        total += std::abs(a) * 0.5;
      }
  return total;
}

}  // namespace WaterFlower
