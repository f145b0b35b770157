// Where the window opens: the largest 9:16 window in 90 % of the usable height, or the size and
// place remembered in the preferences while they still fit a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "platform/render/gl/WindowPlacement.h"
#include "platform/store/Preferences.h"

namespace engine {
namespace {

TEST(WindowPlacementTest, FitsNineBySixteenInNinetyPercentOfTheHeight) {
  struct Case {
    WindowRect usable, expected;
  };
  for (const Case& c : std::vector<Case>{
           {{0, 0, 800, 1400}, {46, 70, 708, 1260}},        // a tall display: the height decides
           {{0, 0, 1920, 1040}, {697, 52, 526, 936}},       // a desktop under a panel
           {{0, 0, 400, 1400}, {20, 380, 360, 640}},        // a narrow one: the width decides
           {{1920, 0, 1080, 1900}, {1979, 95, 961, 1710}},  // a second display to the right
           {{0, 0, 200, 200}, {10, 0, 180, 320}},           // tiny: never below the smallest window
       })
    EXPECT_EQ(WindowPlacement::Fit(c.usable), c.expected) << c.usable.width << "x" << c.usable.height;
}

TEST(WindowPlacementTest, RemembersAndKeepsOnlyWhatStillFits) {
  auto file = std::filesystem::temp_directory_path() / ("loolevels-window-" + std::to_string(::getpid()) + ".json");
  const std::vector<WindowRect> displays = {{0, 0, 800, 1400}};
  {
    store::PreferenceStore prefs(file);
    EXPECT_EQ(WindowPlacement::Choose(prefs, displays), (WindowRect{46, 70, 708, 1260}));  // nothing remembered
    WindowPlacement::Remember(prefs, {100, 50, 450, 800});
    WindowPlacement::Remember(prefs, {0, 0, 0, 0});  // a minimised window leaves the last good size
    ASSERT_TRUE(prefs.Save());
  }
  store::PreferenceStore prefs(file);
  EXPECT_EQ(WindowPlacement::Choose(prefs, displays), (WindowRect{100, 50, 450, 800}));
  // The display it was on is gone, or has shrunk: a fresh fit, or the size clamped to the display.
  EXPECT_EQ(WindowPlacement::Choose(prefs, {{2000, 0, 800, 1400}}), (WindowRect{2046, 70, 708, 1260}));
  EXPECT_EQ(WindowPlacement::Choose(prefs, {{0, 0, 600, 700}}), (WindowRect{100, 50, 450, 700}));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace engine
