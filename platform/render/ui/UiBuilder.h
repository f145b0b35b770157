// Short-hands that build common screen elements in the game's look (design palette, rounded
// primary buttons, outlined titles).
#pragma once

#include <string>

#include "platform/engine/math/Color.h"
#include "platform/render/Sprite.h"

namespace engine {

class Transform;
class Canvas;
class RectTransform;
class Image;
class Text;
class Button;

namespace Palette {
inline constexpr Color SKY_TEAL = Color::FromHex(0x76DBE1);
inline constexpr Color WHITE = Color::FromHex(0xFFFFFF);
inline constexpr Color PORCELAIN = Color::FromHex(0xF4F7FA);
inline constexpr Color COOL_GREY = Color::FromHex(0xC9D3DC);
inline constexpr Color WATER_BLUE = Color::FromHex(0x3FA9F5);
inline constexpr Color POOP_BROWN = Color::FromHex(0x8B5A2B);
inline constexpr Color WARNING_RED = Color::FromHex(0xFF5A5F);
inline constexpr Color SUCCESS_GREEN = Color::FromHex(0x4CD964);
inline constexpr Color INK = Color::FromHex(0x2B2D42);
}  // namespace Palette

namespace UiBuilder {

// A root canvas object (one per view layer) filling the screen.
Canvas* CreateCanvas(const std::string& name, int sortingOrder);
// An empty anchored rectangle under parent.
RectTransform* CreateRect(const std::string& name, Transform* parent, Vector2 anchor = {0.5f, 0.5f},
                          Vector2 size = {100, 100}, Vector2 position = {});
Image* CreateImage(const std::string& name, Transform* parent, SpritePtr sprite, Color color,
                   Vector2 anchor = {0.5f, 0.5f}, Vector2 size = {100, 100}, Vector2 position = {});
Text* CreateText(const std::string& name, Transform* parent, const std::string& text, int fontSize, Color color,
                 Vector2 anchor = {0.5f, 0.5f}, Vector2 size = {400, 80}, Vector2 position = {});
// Rounded button (radius 28) with a centred white label; 400×120 is the primary size.
Button* CreateButton(const std::string& name, Transform* parent, const std::string& label, Color color,
                     Vector2 anchor = {0.5f, 0.5f}, Vector2 size = {400, 120}, Vector2 position = {});
// The shared rounded sprite of buttons and panels.
SpritePtr RoundedSprite(float radius = 28.0f);

}  // namespace UiBuilder
}  // namespace engine
