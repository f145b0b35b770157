/*
 * Converts reals to text by trying growing precision until the text reads back equal, and parses
 * them with strtof or strtod behind stricter checks. Both directions are templates shared by float
 * and double, with thin public overloads choosing the type and digit limit.
 */
#include "platform/engine/math/NumberText.h"

#include <cerrno>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

// "nan", "inf" and "-inf" as from_chars reads them; nullptr for finite values.
template <class T>
const char* SpecialText(T v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  return nullptr;
}

// Reads at T's own precision; comparing a float through strtod would reject short texts such as
// 0.1.
template <class T>
T ReadBack(const char* s) {
  if constexpr (sizeof(T) == sizeof(float))
    return std::strtof(s, nullptr);
  else
    return std::strtod(s, nullptr);
}

template <class T>
std::string Shortest(T v, int maxDigits) {
  if (const char* special = SpecialText(v)) return special;
  char buf[64];
  for (int digits = 1; digits < maxDigits; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (ReadBack<T>(buf) == v) return buf;
  }
  // Reached when no shorter text matched; 9 digits for float and 17 for double are enough to
  // round-trip.
  std::snprintf(buf, sizeof buf, "%.*g", maxDigits, static_cast<double>(v));
  return buf;
}

template <class T>
bool Parse(std::string_view text, T& out) {
  if (text.empty() || text.size() > 400) return false;
  std::string_view body = text.front() == '-' ? text.substr(1) : text;
  // The C parsers would skip leading spaces and accept '+', so the first character after an
  // optional '-' is checked here.
  if (body.empty() || !(std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.' ||
                        body.front() == 'i' || body.front() == 'I' || body.front() == 'n' || body.front() == 'N'))
    return false;
  if (body.size() > 1 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) return false;
  // A string_view need not end in a null character, which strtof and strtod require.
  const std::string copy(text);
  char* end = nullptr;
  // The parsers set errno on a range error but do not clear it on success.
  errno = 0;
  T value;
  if constexpr (sizeof(T) == sizeof(float))
    value = std::strtof(copy.c_str(), &end);
  else
    value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  // Rejects overflow such as 1e999, while a literal "inf" passes because it sets no ERANGE.
  // Underflow is accepted with the tiny or zero value returned.
  if (errno == ERANGE && std::isinf(value)) return false;
  out = value;
  return true;
}

}  // namespace

std::string ShortestText(double v) { return Shortest(v, 17); }
std::string ShortestText(float v) { return Shortest(v, 9); }
bool ParseReal(std::string_view text, double& out) { return Parse(text, out); }
bool ParseReal(std::string_view text, float& out) { return Parse(text, out); }

}  // namespace engine
