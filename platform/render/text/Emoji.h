// Colour emoji (Noto Color Emoji) as sprites: a toilet, poop, a duck, a roll of paper, faces.
#pragma once

#include <string>

#include "platform/render/Sprite.h"

namespace engine::Emoji {

// Well-known pictures of the game, as UTF-8.
inline constexpr const char* TOILET = "\xF0\x9F\x9A\xBD";
inline constexpr const char* POOP = "\xF0\x9F\x92\xA9";
inline constexpr const char* DUCK = "\xF0\x9F\xA6\x86";
inline constexpr const char* PAPER_ROLL = "\xF0\x9F\xA7\xBB";
inline constexpr const char* GERM = "\xF0\x9F\xA6\xA0";
inline constexpr const char* PLUNGER = "\xF0\x9F\xAA\xA0";
inline constexpr const char* SOAP = "\xF0\x9F\xA7\xBC";
inline constexpr const char* SMILE = "\xF0\x9F\x98\x80";
inline constexpr const char* ANGRY = "\xF0\x9F\x98\xA0";
inline constexpr const char* STAR = "\xE2\xAD\x90";
inline constexpr const char* DROPLET = "\xF0\x9F\x92\xA7";

// Cached; null (logged once) when the emoji font is missing or lacks the glyph.
SpritePtr GetSprite(const std::string& utf8);

}  // namespace engine::Emoji
