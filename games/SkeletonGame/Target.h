// One poop to flush: a tap of the primary pointer on its collider flushes it once.
#pragma once

#include "games/SkeletonGame/GameItem.h"
#include "platform/render/ui/PointerEvents.h"

namespace SkeletonGame {

class Target : public GameItem, public engine::IPointerDownHandler {
 public:
  void OnPointerDown(engine::PointerEventData& data) override;
  bool IsFlushed() const { return flushed; }

 private:
  bool flushed = false;
};

}  // namespace SkeletonGame
