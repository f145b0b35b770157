/*
 * Renders an emoji string with SDL_ttf, copies the pixels into a texture and caches the resulting
 * sprite by its UTF-8 text. The font is opened on first need and then kept in a static. Every
 * outcome of a lookup, null included, ends up in the same cache.
 */
#include "platform/render/text/Emoji.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <map>

#include "platform/engine/log/Log.h"

namespace engine::Emoji {

namespace {
const char* const EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
const int STRIKE = 109;  // the font's only bitmap size
}  // namespace

SpritePtr GetSprite(const std::string& utf8) {
  static std::map<std::string, SpritePtr> cache;
  static TTF_Font* font = nullptr;
  // Set by the first failed open, so later calls neither retry the file nor repeat the error.
  static bool failed = false;
  if (auto it = cache.find(utf8); it != cache.end()) return it->second;
  if (!font && !failed) {
    if (!TTF_WasInit()) TTF_Init();
    font = TTF_OpenFont(EMOJI_FONT, STRIKE);
    if (!font) {
      failed = true;
      Log::Error(std::string("[Render] emoji font unavailable: ") + TTF_GetError());
    }
  }
  SpritePtr sprite;
  if (font) {
    SDL_Surface* surf = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (surf) {
      SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R,G,B,A
      SDL_FreeSurface(surf);
      if (conv) {
        SDL_LockSurface(conv);
        TexturePtr t =
            Texture::FromTopDownRgba(conv->w, conv->h, static_cast<const uint8_t*>(conv->pixels), conv->pitch);
        SDL_UnlockSurface(conv);
        SDL_FreeSurface(conv);
        t->name = "emoji";
        sprite = Sprite::Create(t, 100.0f);
        sprite->name = "emoji " + utf8;
      }
    }
    if (!sprite) Log::Warning("[Render] emoji not drawable: " + utf8);
  }
  // Storing null as well means an undrawable string is tried and warned about only once.
  cache[utf8] = sprite;
  return sprite;
}

}  // namespace engine::Emoji
