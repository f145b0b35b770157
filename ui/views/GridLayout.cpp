/*
 * Lays children out as a grid centred on the parent, again whenever LateUpdate finds a count other
 * than the last one arranged.
 */
#include "ui/views/GridLayout.h"

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/render/ui/RectTransform.h"

void GridLayout::LateUpdate() {
  if (transform->childCount() != arrangedCount) Arrange();
}

void GridLayout::Arrange() {
  int n = transform->childCount();
  arrangedCount = n;
  int cols = columns > 0 ? columns : 1;
  // Rounds up, so 7 children in 3 columns take 3 rows.
  int rows = (n + cols - 1) / cols;
  float width = cols * cellSize.x + (cols - 1) * spacing.x;
  float height = rows * cellSize.y + (rows - 1) * spacing.y;
  for (int i = 0; i < n; ++i) {
    auto* rt = transform->GetChild(i)->gameObject->GetComponent<engine::RectTransform>();
    if (!rt) continue;
    int r = i / cols, c = i % cols;
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = cellSize;
    // With the default cells and 3 columns, width is 580 and the cell centres lie at x = -200, 0
    // and 200.
    rt->SetAnchoredPosition({-width * 0.5f + cellSize.x * 0.5f + c * (cellSize.x + spacing.x),
                             height * 0.5f - cellSize.y * 0.5f - r * (cellSize.y + spacing.y)});
  }
}
