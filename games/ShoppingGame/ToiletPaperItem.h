// One toilet-paper roll: on a shelf, in the cart's basket, or knocked out of it and flying.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
}  // namespace engine

namespace ShoppingGame {

class Game;

class ToiletPaperItem : public engine::Behaviour {
 public:
  static constexpr float BACK_ON_SHELF_SECONDS = 2.0f;
  static constexpr float PUSH_SIDEWAYS = 400.0f;
  static constexpr float PUSH_UP = 500.0f;

  engine::Ref<engine::Transform> objDisplay;  // the visible roll
  engine::Ref<engine::Animator> _animItem;    // enabled when knocked out
  engine::Ref<Game> _game;                    // set when the roll is created
  std::string currentTag;                     // its tag at creation
  bool isDie = false;
  // In the cart's basket: it has scored (or is on its way to) and never scores again.
  bool inBasket = false;

  // Stacked: the basket owns it now; its shelf contacts end.
  void OnJump();
  // Knocked out of the basket (once at a time): it flies off and is back on a shelf 2 s later.
  void OnDie();
  // Placed on a shelf again (by the game).
  void OnShelf();

 private:
  void BackOnShelf();
};

}  // namespace ShoppingGame
