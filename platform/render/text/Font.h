// Fonts by name over SDL2_ttf: each name is a file and a face index (CJK collections hold one
// face per language). Opened sizes are cached; missing glyphs fall back along a fixed chain.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontFace {
  std::string path;
  int faceIndex = 0;
};

class FontLibrary {
 public:
  // Names always present: "NotoSans" (Latin, Cyrillic, Vietnamese; the default), "DejaVuSans",
  // "NotoSansCJK-JP", "NotoSansCJK-KR", "NotoSansCJK-SC", "NotoSansCJK-TC".
  static FontLibrary& Instance();
  ~FontLibrary();

  void Register(const std::string& name, FontFace face);
  bool Has(const std::string& name) const;
  // Null when the font file cannot be opened (logged once).
  TTF_Font* Get(const std::string& name, int pixelSize, int outline = 0, bool bold = false, bool italic = false);
  // Fonts tried, in order, for a glyph the label's own font lacks.
  const std::vector<std::string>& FallbackChain() const { return fallbacks; }
  // The font (of `primary` or its fallbacks) that draws this code point.
  std::string FontFor(const std::string& primary, char32_t codePoint, int pixelSize);
  void CloseAll();

 private:
  FontLibrary();
  std::map<std::string, FontFace> faces;
  std::map<std::tuple<std::string, int, int, int>, TTF_Font*> open;
  std::map<std::string, bool> failed;
  std::vector<std::string> fallbacks;
};

}  // namespace engine
