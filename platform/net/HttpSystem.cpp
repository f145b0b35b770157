#include "platform/net/HttpSystem.h"

#include <cmath>

#include "platform/engine/time/Clock.h"

namespace engine::net {

double HttpSystem::OutsideWaitSince() {
  if (client.InFlight() == 0)
    busySince = -1.0;
  else if (busySince < 0.0)
    busySince = SystemClock().MonotonicSeconds();
  return busySince;
}

void HttpSystem::WaitForOutside(double maxSeconds) {
  client.Poll();  // requests sent during the frame start moving now, not at the next frame
  if (maxSeconds <= 0.0 || client.InFlight() == 0) return;
  client.Wait(static_cast<int>(std::ceil(maxSeconds * 1000.0)));
  client.Poll();
}

}  // namespace engine::net
