#pragma once
// Random (version 4) GUIDs in the 36-character lower-case hyphenated form.
#include <cstdint>
#include <string>

namespace Brivolt::SDK {

// From the system's entropy: ids that must differ between installs (the device id).
std::string NewGuid();

// Session ids are random GUIDs, so every run is a session of its own to the backend. A run whose
// seed was chosen (--seed, a recording and its replay) seeds them instead: they then come from a
// stream of their own, so a replayed run queues the same events (and the game's own random draws
// are not disturbed). RandomSessionIds goes back to random ones.
void SeedSessionIds(std::uint32_t seed);
void RandomSessionIds();
std::string NewSessionGuid();

}  // namespace Brivolt::SDK
