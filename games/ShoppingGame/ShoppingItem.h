// The cart's contact logic and its basket. While the cart is swung left (held), a shelf roll it
// touches is stacked in the basket and an obstacle it meets is a miss. The basket fills in layers
// of six: two columns by three rows (rows at z = 1, 0, -1), layers 0.8 apart.
#pragma once

#include <vector>

#include "games/ShoppingGame/GameItem.h"
#include "platform/engine/object/Ref.h"
#include "platform/physics/CollisionReports.h"

namespace engine {
class Transform;
}

namespace ShoppingGame {

class ToiletPaperItem;

class ShoppingItem : public GameItem, public engine::CollisionReceiver {
 public:
  static constexpr int SLOTS_PER_LAYER = 6;
  static constexpr float LAYER_HEIGHT = 0.8f;
  static constexpr float TOSS_HEIGHT = 10.0f;
  static constexpr int MAX_KNOCKED_OUT = 5;

  int currentTP = 0;                                        // slot in the current basket layer, 0..5
  int currentLV = 0;                                        // basket layer
  engine::Ref<engine::Transform> tfPaper;                   // the basket
  std::vector<engine::Ref<ToiletPaperItem>> _toiletPapers;  // rolls in the basket, in order
  float z = 1.0f;                                           // next row depth in the basket

  void OnTriggerEnter(engine::Collider& other) override;
  // An obstacle was hit: minus five, a shake, and the newest rolls (up to five) knocked out.
  void OnMiss();
  // A shelf roll joins the basket (once: a roll already in it is ignored).
  void AddToiletPaper(engine::GameObject* roll);
  int BasketCount() const { return static_cast<int>(_toiletPapers.size()); }
};

}  // namespace ShoppingGame
