#pragma once
// Controller base generic over the concrete controller (TGame) and item (TItem) types.
//
// Items are owned by the level scene; the controller only references them (weak handles, so an
// item destroyed elsewhere simply drops out) and destroys those marked deleted. Item calls:
// AddObject -> SetGame, BeginGame; then, while RUNNING and after BeginGame, UpdateGame /
// FixedUpdateGame / LateUpdateGame in registration order. An item may Delete itself or call
// AddObject from inside its own update; one deleted by an earlier item of the same pass is
// removed when its turn comes, and items added during a pass join at the end from the next one.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/common/FindObjects.h"
#include "framework/game/BaseGame.h"
#include "framework/game/HapticFeedback.h"

namespace BaseGame {

template <class TGame, class TItem>
class Game : public BaseGame {
 public:
  bool isStart = false;
  std::vector<engine::Ref<TItem>> gameItems;
  bool autoAddGameObjects = true;
  bool IsWillHaptic = false;
  UIFeedbackType hapticType = UIFeedbackType::ImpactLight;

  void BeginGame(bool /*isRefresh*/) override {
    _score = 0;
    runState = RunState::RUNNING;
    if (autoAddGameObjects) {
      // Only this level's items: a replayed level's old copy may still be loaded beside it.
      const uint32_t scene = gameObject->sceneHandle();
      for (TItem* item : Brivolt::FindLiveObjectsOfType<TItem>())
        if (scene == 0 || item->gameObject->sceneHandle() == scene) AddObject(item);
    }
    isStart = true;
  }

  void EndGame(bool /*isRefresh*/) override {}

  void AddObject(TItem* item) {
    if (!item) return;
    if (std::find(gameItems.begin(), gameItems.end(), engine::Ref<TItem>(item)) != gameItems.end()) return;
    item->SetGame(static_cast<TGame*>(this));
    item->BeginGame();
    gameItems.push_back(item);
  }

  void SetWaitingHapticTime(float seconds) {
    _waitingHaptic = seconds;
    timeHaptic = 0.0f;
  }

  void UpdateGame(float dt) override {
    if (!isStart) return;
    if (IsWillHaptic) {
      if (timeHaptic > 0.0f) {
        timeHaptic -= dt;
      } else {
        HapticFeedback::Generate(hapticType);
        timeHaptic = _waitingHaptic;
        IsWillHaptic = false;
      }
    }
    const size_t n = gameItems.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
      const engine::Ref<TItem> ref = gameItems[i];
      TItem* item = ref.Get();
      if (!item) continue;
      if (item->IsDeleted()) {
        item->SetGame(nullptr);
        item->EndGame();
        item->Destroy();
        continue;
      }
      item->UpdateGame(dt);
      gameItems[kept++] = ref;
    }
    gameItems.erase(gameItems.begin() + kept, gameItems.begin() + n);
  }

  void FixedUpdateGame(float dt) override {
    if (!isStart) return;
    // The count is taken first: an item added during this pass joins from the next one.
    const size_t n = gameItems.size();
    for (size_t i = 0; i < n && i < gameItems.size(); ++i)
      if (TItem* item = gameItems[i].Get(); item && !item->IsDeleted()) item->FixedUpdateGame(dt);
  }

  void LateUpdateGame(float dt) override {
    if (!isStart) return;
    const size_t n = gameItems.size();
    for (size_t i = 0; i < n && i < gameItems.size(); ++i)
      if (TItem* item = gameItems[i].Get(); item && !item->IsDeleted()) item->LateUpdateGame(dt);
  }

  // Run by SetWin and SetLose: the deleted items go now; they stay in the list.
  void Cleanup() override {
    for (size_t i = 0; i < gameItems.size(); ++i)
      if (TItem* item = gameItems[i].Get(); item && item->IsDeleted()) item->Destroy();
  }

 protected:
  // Creation and destruction hooks; overrides call these first.
  virtual void OnCreated() { gameItems.clear(); }
  virtual void OnDestroyed() { gameItems.clear(); }

  void Awake() override {
    BaseGame::Awake();
    OnCreated();
  }
  void OnDestroy() override { OnDestroyed(); }

  float _waitingHaptic = 0.1f;
  float timeHaptic = 0.0f;
};

}  // namespace BaseGame
