/*
 * Picks the rectangle the window opens with and stores it for the next run. Choose reads the saved
 * values, lets Keeps test them against the displays and trim their size, and otherwise falls back
 * to Fit on the first area. Remember writes the same keys that Choose reads.
 */
#include "platform/render/gl/WindowPlacement.h"

#include <algorithm>

#include "platform/store/Preferences.h"

namespace engine::WindowPlacement {

namespace {
constexpr const char* KEY_X = "windowX";
constexpr const char* KEY_Y = "windowY";
constexpr const char* KEY_W = "windowWidth";
constexpr const char* KEY_H = "windowHeight";
}  // namespace

WindowRect Fit(const WindowRect& usable) {
  int h = static_cast<int>(usable.height * HEIGHT_SHARE);
  // Height leads: an area 1000 high gives 900, and 900 * 9 / 16 makes the window 506 wide.
  int w = h * 9 / 16;
  const int maxW = static_cast<int>(usable.width * HEIGHT_SHARE);
  // On a narrow area the width leads instead: 400 wide gives 360, and 360 * 16 / 9 is 640 high.
  if (w > maxW) {
    w = maxW;
    h = w * 16 / 9;
  }
  w = std::max(w, MIN_WIDTH);
  h = std::max(h, MIN_HEIGHT);
  // Larger than a tiny display: start at its corner rather than above it.
  return {usable.x + std::max(0, (usable.width - w) / 2), usable.y + std::max(0, (usable.height - h) / 2), w, h};
}

bool Keeps(WindowRect& r, const std::vector<WindowRect>& usableAreas) {
  if (r.width < MIN_WIDTH || r.height < MIN_HEIGHT) return false;
  const int topX = r.x + r.width / 2, topY = r.y;
  for (const WindowRect& a : usableAreas) {
    // The bounds are half-open, so a point on the seam between two displays belongs to just one of
    // them.
    if (topX < a.x || topX >= a.x + a.width || topY < a.y || topY >= a.y + a.height) continue;
    r.width = std::min(r.width, a.width);
    r.height = std::min(r.height, a.height);
    return true;
  }
  return false;
}

WindowRect Choose(const store::PreferenceStore& prefs, const std::vector<WindowRect>& usableAreas) {
  // Remember writes all four keys together, so the two size keys stand for the whole set.
  if (prefs.HasKey(KEY_W) && prefs.HasKey(KEY_H)) {
    WindowRect r{prefs.GetInt(KEY_X), prefs.GetInt(KEY_Y), prefs.GetInt(KEY_W), prefs.GetInt(KEY_H)};
    if (Keeps(r, usableAreas)) return r;
  }
  return Fit(usableAreas.empty() ? WindowRect{0, 0, 400, 711} : usableAreas.front());
}

void Remember(store::PreferenceStore& prefs, const WindowRect& r) {
  if (r.width < MIN_WIDTH || r.height < MIN_HEIGHT) return;  // minimised or mid-change: keep the last good one
  if (prefs.GetInt(KEY_X, -1) == r.x && prefs.GetInt(KEY_Y, -1) == r.y && prefs.GetInt(KEY_W) == r.width &&
      prefs.GetInt(KEY_H) == r.height)
    return;
  prefs.SetInt(KEY_X, r.x);
  prefs.SetInt(KEY_Y, r.y);
  prefs.SetInt(KEY_W, r.width);
  prefs.SetInt(KEY_H, r.height);
}

}  // namespace engine::WindowPlacement
