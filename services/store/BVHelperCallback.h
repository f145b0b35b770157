#pragma once
// Receiver of the platform's stylus callback: raises ApplePencilTap; the data text is ignored.
#include <memory>
#include <string>

#include "framework/events/Channels.h"
#include "platform/engine/object/Behaviour.h"

namespace Brivolt {

class BVHelperCallback : public engine::Behaviour {
 public:
  std::shared_ptr<BasicEvent> ApplePencilTap;

  void OnApplePencil(const std::string& /*data*/) {
    if (ApplePencilTap) ApplePencilTap->Raise();
  }
};

}  // namespace Brivolt
