#pragma once
// Real numbers to and from text without floating-point std::to_chars/from_chars (the web
// toolchain's C++ library has none): the shortest text that reads back to the same value, and a
// reader as strict as from_chars (no spaces, no '+', no hexadecimal, the whole text).
#include <string>
#include <string_view>

namespace engine {

std::string ShortestText(double v);
std::string ShortestText(float v);
// False for empty, partial, out-of-range or malformed text; `out` is left as it was then.
bool ParseReal(std::string_view text, double& out);
bool ParseReal(std::string_view text, float& out);

}  // namespace engine
