/*
 * Reads six or eight hex digits into a Color, refusing other text.
 */
#include "platform/engine/math/Color.h"

namespace engine {

bool Color::TryParseHtml(std::string_view text, Color& out) {
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  if (text.size() != 6 && text.size() != 8) return false;
  uint32_t v = 0;
  for (char c : text) {
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = (v << 4) | static_cast<uint32_t>(d);
  }
  // Reached only with valid digits, so a failed parse leaves `out` unchanged; eight digits include
  // alpha.
  out = FromHex(v, text.size() == 8);
  return true;
}

}  // namespace engine
