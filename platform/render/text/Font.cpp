/*
 * Maps font names to files and hands out opened SDL_ttf fonts, one for each name, size, outline
 * and style. The constructor starts SDL_ttf if needed, registers the built-in names and sets the
 * fallback order. Get opens fonts on demand and caches them, and FontFor goes through Get to find
 * one that has a given glyph. The library owns the handles, so callers must not close them.
 */
#include "platform/render/text/Font.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>

#include "platform/engine/log/Log.h"

namespace engine {

namespace {
const char* const NOTO = "/usr/share/fonts/truetype/noto/";
const char* const CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}  // namespace

FontLibrary& FontLibrary::Instance() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() {
  if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("[Render] TTF_Init: ") + TTF_GetError());
  Register("NotoSans", {std::string(NOTO) + "NotoSans-Regular.ttf", 0});
  Register("NotoSans-Bold", {std::string(NOTO) + "NotoSans-Bold.ttf", 0});
  Register("DejaVuSans", {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0});
  Register("NotoSansCJK-JP", {CJK, 0});
  Register("NotoSansCJK-KR", {CJK, 1});
  Register("NotoSansCJK-SC", {CJK, 2});
  Register("NotoSansCJK-TC", {CJK, 3});
  Register("NotoSansThai", {std::string(NOTO) + "NotoSansThai-Regular.ttf", 0});
  Register("NotoSansArabic", {std::string(NOTO) + "NotoSansArabic-Regular.ttf", 0});
  Register("NotoSansDevanagari", {std::string(NOTO) + "NotoSansDevanagari-Regular.ttf", 0});
  fallbacks = {"NotoSans", "DejaVuSans", "NotoSansCJK-JP", "NotoSansThai", "NotoSansArabic", "NotoSansDevanagari"};
}

FontLibrary::~FontLibrary() { CloseAll(); }

// Pointers handed out by Get are invalid after this; the next Get opens the font again.
void FontLibrary::CloseAll() {
  for (auto& [key, font] : open) TTF_CloseFont(font);
  open.clear();
}

void FontLibrary::Register(const std::string& name, FontFace face) { faces[name] = std::move(face); }

bool FontLibrary::Has(const std::string& name) const { return faces.count(name) != 0; }

TTF_Font* FontLibrary::Get(const std::string& requested, int size, int outline, bool bold, bool italic) {
  // The name is resolved before the key is built, so unknown names share the cached NotoSans
  // handles.
  std::string name = Has(requested) ? requested : "NotoSans";
  if (size < 1) size = 1;
  int style = (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
  auto key = std::make_tuple(name, size, outline, style);
  if (auto it = open.find(key); it != open.end()) return it->second;
  const FontFace& face = faces[name];
  // Failure is remembered by name, not by size, so the error is logged once and later cache misses
  // return null without trying the file.
  if (failed[name]) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.faceIndex);
  if (!font) {
    Log::Error("[Render] cannot open font " + name + " (" + face.path + "): " + TTF_GetError());
    failed[name] = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // Outline and style are state of the handle itself, which is why both are part of the cache key.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  if (style) TTF_SetFontStyle(font, style);
  open[key] = font;
  return font;
}

std::string FontLibrary::FontFor(const std::string& primary, char32_t cp, int size) {
  if (TTF_Font* f = Get(primary, size); f && TTF_GlyphIsProvided32(f, cp)) return primary;
  for (const std::string& name : fallbacks) {
    if (name == primary) continue;
    if (TTF_Font* f = Get(name, size); f && TTF_GlyphIsProvided32(f, cp)) return name;
  }
  // No font has the glyph, so the character stays with the primary one.
  return primary;
}

}  // namespace engine
