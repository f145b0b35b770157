#pragma once
// Places the children of its rectangle in rows of `columns` cells, left to right and top row
// first, in child order. Runs when the child count changes, so copies added at run time line up.
#include "platform/engine/math/Vector2.h"
#include "platform/engine/object/Behaviour.h"

class GridLayout : public engine::Behaviour {
 public:
  int columns = 3;
  engine::Vector2 cellSize{180, 150};
  engine::Vector2 spacing{20, 20};

  void Arrange();

 protected:
  void LateUpdate() override;

 private:
  int arrangedCount = -1;
};
