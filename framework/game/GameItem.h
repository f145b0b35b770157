#pragma once
// Item base generic over the controller (TGame) and item (TItem) types. An item marked deleted
// is removed and destroyed by its controller at the next update pass, never by itself.
#include "framework/game/BaseGameItem.h"
#include "platform/engine/object/GameObject.h"

namespace BaseGame {

template <class TGame, class TItem>
class GameItem : public BaseGameItem {
 public:
  // Creation and destruction hooks; overrides call these first.
  virtual void OnCreated() {}
  virtual void OnDestroyed() {}
  virtual void BeginGame() { isDeleted = false; }
  virtual void EndGame() {}
  virtual void UpdateGame(float /*dt*/) {}
  virtual void FixedUpdateGame(float /*dt*/) {}
  virtual void LateUpdateGame(float /*dt*/) {}
  virtual void Delete() { isDeleted = true; }

  void SetGame(TGame* owner) { game = owner; }
  TGame* GetGame() const { return game.Get(); }
  void SetWin() {
    if (TGame* g = game.Get()) g->SetWin();
  }
  void SetLose() {
    if (TGame* g = game.Get()) g->SetLose();
  }
  bool IsDeleted() const { return isDeleted; }
  // Destroys the item's object, but only once it is marked deleted.
  void Destroy() {
    if (isDeleted) engine::Object::Destroy(gameObject);
  }

 protected:
  void Awake() override { OnCreated(); }
  void OnDestroy() override { OnDestroyed(); }

  engine::Ref<TGame> game;
  bool isDeleted = false;
};

}  // namespace BaseGame
