// Where the game window opens: the size and position remembered in the preferences when they
// still fit a display, else the largest 9:16 window within about 90 % of the usable height.
#pragma once

#include <vector>

namespace engine::store {
class PreferenceStore;
}

namespace engine {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

namespace WindowPlacement {

constexpr float HEIGHT_SHARE = 0.9f;
constexpr int MIN_WIDTH = 180, MIN_HEIGHT = 320;

// The largest 9:16 window within HEIGHT_SHARE of the usable area, centred in it.
WindowRect Fit(const WindowRect& usable);
// A remembered rectangle is kept when it is at least the minimum size and its top edge's middle
// lies on one of the usable areas (so the title bar can be reached); its size is then clamped to
// that area.
bool Keeps(WindowRect& remembered, const std::vector<WindowRect>& usableAreas);
// The remembered rectangle, or Fit(usableAreas[0]) when there is none or it no longer fits.
WindowRect Choose(const store::PreferenceStore& prefs, const std::vector<WindowRect>& usableAreas);
void Remember(store::PreferenceStore& prefs, const WindowRect& rect);

}  // namespace WindowPlacement
}  // namespace engine
