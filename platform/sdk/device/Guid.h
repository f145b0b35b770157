#pragma once
// Random (version 4) GUIDs in the 36-character lower-case hyphenated form. Drawn from the
// system's entropy, not the game's seeded source: ids must differ between replayed runs.
#include <string>

namespace Brivolt::SDK {

std::string NewGuid();

}  // namespace Brivolt::SDK
