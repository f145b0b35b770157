#pragma once
// Random (version 4) GUIDs in the 36-character lower-case hyphenated form.
#include <cstdint>
#include <string>

namespace Brivolt::SDK {

// From the system's entropy: ids that must differ between installs (the device id).
std::string NewGuid();

// Session ids come from a stream of their own seeded with the run's seed, so a replayed run
// queues the same events (and the game's own random draws are not disturbed). A window run is
// seeded from the clock, so its sessions still differ.
void SeedSessionIds(std::uint32_t seed);
std::string NewSessionGuid();

}  // namespace Brivolt::SDK
