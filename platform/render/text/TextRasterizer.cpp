/*
 * Turns label settings into a texture. BuildBlock parses the markup into runs, cuts them into
 * tokens and lays those out as lines; MeasureText stops there, while RasterizeText goes on to draw
 * each word with SDL_ttf and blend it into an RGBA buffer. Tokens point into the runs vector, so
 * it must outlive them and not be resized. Lines are measured without the outline, whose margin is
 * added to the block size and to the drawing origin.
 */
#include "platform/render/text/TextRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/render/text/Font.h"
#include "platform/render/text/RichText.h"

namespace engine {

Vector2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  // Relies on the enum's order, row by row from the top: LOWER_RIGHT is 8, so 8 % 3 = 2 gives x =
  // 1 and 8 / 3 = 2 gives y = 0.
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

// A setting that changes the picture must appear here, or changing it would leave the old picture
// in use. Font and text are joined outside the buffer, so their length is not limited by it.
std::string TextSettings::Key() const {
  char buf[256];
  std::snprintf(buf, sizeof(buf), "|%d|%.4f,%.4f,%.4f,%.4f|%d|%d|%.1f|%.3f|%d|%.4f,%.4f,%.4f,%.4f|", size, color.r,
                color.g, color.b, color.a, richText ? 1 : 0, static_cast<int>(alignment), wrapWidth, lineSpacing,
                outline, outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
  return font + buf + text;
}

namespace {

// Reads one code point and moves i past it. For E2 AD 90 the lead byte means two more bytes and
// contributes 2; adding six bits from each gives 0xAD, then 0x2B50. A sequence cut off by the end
// of the string stops there.
char32_t DecodeUtf8(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // A byte that cannot start a sequence still advances i, so the caller's loop always ends.
  if (extra < 0) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  ++i;
  for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  return cp;
}

enum class TokenKind { WORD, SPACE, NEWLINE };

struct Token {
  TokenKind kind;
  std::string text;
  std::string font;
  const TextRun* run;
  int width = 0;
  int ascent = 0, lineSkip = 0;
};

struct Line {
  std::vector<Token> tokens;
  int width = 0;
  int ascent = 0;
  int height = 0;
};

// Cuts runs into words, spaces and newlines. Only word characters look for a fallback font; spaces
// stay with the primary one.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs, const std::string& primary) {
  FontLibrary& fonts = FontLibrary::Instance();
  std::vector<Token> tokens;
  for (const TextRun& run : runs) {
    size_t i = 0;
    while (i < run.text.size()) {
      size_t start = i;
      char32_t cp = DecodeUtf8(run.text, i);
      std::string ch = run.text.substr(start, i - start);
      TokenKind kind = cp == '\n' ? TokenKind::NEWLINE : (cp == ' ' || cp == '\t') ? TokenKind::SPACE : TokenKind::WORD;
      // CJK text has no spaces: each ideograph may start a new line.
      bool breakable = cp >= 0x2E80;
      std::string font = kind == TokenKind::WORD ? fonts.FontFor(primary, cp, run.size) : primary;
      if (kind == TokenKind::NEWLINE) {
        tokens.push_back({kind, "", primary, &run});
        continue;
      }
      // Letters join only within one run and one font, because a token is measured and drawn with
      // a single handle.
      if (!tokens.empty() && tokens.back().kind == kind && tokens.back().run == &run && tokens.back().font == font &&
          !breakable && kind == TokenKind::WORD) {
        tokens.back().text += ch;
      } else if (!tokens.empty() && kind == TokenKind::SPACE && tokens.back().kind == TokenKind::SPACE &&
                 tokens.back().run == &run) {
        tokens.back().text += ch;
      } else {
        tokens.push_back({kind, ch, font, &run});
      }
    }
  }
  return tokens;
}

void Measure(Token& t, int outline) {
  (void)outline;
  TTF_Font* f = FontLibrary::Instance().Get(t.font, t.run->size, 0, t.run->bold, t.run->italic);
  // Without a font the token keeps zero sizes and takes no room.
  if (!f) return;
  t.ascent = TTF_FontAscent(f);
  t.lineSkip = TTF_FontLineSkip(f);
  if (!t.text.empty()) {
    int w = 0, h = 0;
    TTF_SizeUTF8(f, t.text.c_str(), &w, &h);
    t.width = w;
  }
}

std::vector<Line> Layout(const TextSettings& s, std::vector<Token>& tokens) {
  for (Token& t : tokens) Measure(t, s.outline);
  std::vector<Line> lines(1);
  auto wrapLimit = static_cast<int>(s.wrapWidth);
  for (Token& t : tokens) {
    Line* line = &lines.back();
    if (t.kind == TokenKind::NEWLINE) {
      // The newline counts towards the line it ends, so a blank line gets the height of its own
      // run's font size.
      line->ascent = std::max(line->ascent, t.ascent);
      line->height = std::max(line->height, t.lineSkip);
      lines.emplace_back();
      continue;
    }
    // With a limit of 100, a line at 80 and a word of 30, 110 is too wide and the word moves down.
    // A word wider than the limit is not split.
    if (wrapLimit > 0 && t.kind == TokenKind::WORD && !line->tokens.empty() && line->width + t.width > wrapLimit) {
      // Spaces left hanging at the break would otherwise count in the width and shift centred or
      // right-aligned text.
      while (!line->tokens.empty() && line->tokens.back().kind == TokenKind::SPACE) {
        line->width -= line->tokens.back().width;
        line->tokens.pop_back();
      }
      lines.emplace_back();
      line = &lines.back();
    }
    // With wrapping on, leading spaces survive only on the first line.
    if (t.kind == TokenKind::SPACE && line->tokens.empty() && lines.size() > 1 && wrapLimit > 0) continue;
    line->tokens.push_back(t);
    line->width += t.width;
    line->ascent = std::max(line->ascent, t.ascent);
    line->height = std::max(line->height, t.lineSkip);
  }
  TTF_Font* base = FontLibrary::Instance().Get(s.font, s.size);
  int baseSkip = base ? TTF_FontLineSkip(base) : s.size;
  int baseAscent = base ? TTF_FontAscent(base) : s.size;
  for (Line& l : lines) {
    // Nothing measured on this line, as after a final newline, so the label's base font supplies
    // the metrics.
    if (l.height == 0) {
      l.height = baseSkip;
      l.ascent = baseAscent;
    }
    // The ascent is not scaled, so extra spacing falls below the letters.
    l.height = static_cast<int>(std::lround(l.height * s.lineSpacing));
  }
  return lines;
}

// Straight-alpha "over" of an ARGB8888 surface into top-down RGBA rows.
void Composite(std::vector<uint8_t>& dst, int dw, int dh, SDL_Surface* src, int ox, int oy) {
  if (!src) return;
  SDL_Surface* conv = src;
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888)
    conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!conv) return;
  SDL_LockSurface(conv);
  for (int y = 0; y < conv->h; ++y) {
    int ty = oy + y;
    if (ty < 0 || ty >= dh) continue;
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
    for (int x = 0; x < conv->w; ++x) {
      int tx = ox + x;
      if (tx < 0 || tx >= dw) continue;
      uint32_t p = row[x];
      float sa = ((p >> 24) & 0xFF) / 255.0f;
      // Skipping clear pixels keeps the text colour already stored there and guarantees oa is
      // above zero for the division.
      if (sa <= 0) continue;
      uint8_t* d = &dst[(static_cast<size_t>(ty) * dw + tx) * 4];
      float da = d[3] / 255.0f;
      // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75, with the colours weighted two
      // thirds source and one third destination.
      float oa = sa + da * (1 - sa);
      float sr = (p >> 16) & 0xFF, sg = (p >> 8) & 0xFF, sb = p & 0xFF;
      auto mixc = [&](float s, float dc) {
        return static_cast<uint8_t>(std::lround((s * sa + dc * da * (1 - sa)) / oa));
      };
      d[0] = mixc(sr, d[0]);
      d[1] = mixc(sg, d[1]);
      d[2] = mixc(sb, d[2]);
      d[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
  SDL_UnlockSurface(conv);
  // Frees only a converted copy; src remains the caller's to free.
  if (conv != src) SDL_FreeSurface(conv);
}

SDL_Color ToSdl(Color c) {
  Color32 q = Color32::From(c);
  return {q.r, q.g, q.b, q.a};
}

struct Block {
  std::vector<Line> lines;
  int width = 0, height = 0;
};

// The caller supplies runs and tokens so that the run pointers inside the returned lines stay
// valid after this returns.
Block BuildBlock(const TextSettings& s, std::vector<TextRun>& runs, std::vector<Token>& tokens) {
  runs = ParseRichText(s.text, s.color, s.size, s.richText);
  tokens = Tokenize(runs, s.font);
  Block b;
  b.lines = Layout(s, tokens);
  for (const Line& l : b.lines) {
    b.width = std::max(b.width, l.width);
    b.height += l.height;
  }
  b.width += s.outline * 2;
  b.height += s.outline * 2;
  return b;
}

}  // namespace

Vector2 MeasureText(const TextSettings& s) {
  if (s.text.empty()) return {};
  std::vector<TextRun> runs;
  std::vector<Token> tokens;
  Block b = BuildBlock(s, runs, tokens);
  return {static_cast<float>(b.width), static_cast<float>(b.height)};
}

RenderedText RasterizeText(const TextSettings& s) {
  RenderedText out;
  if (s.text.empty()) return out;
  std::vector<TextRun> runs;
  std::vector<Token> tokens;
  Block b = BuildBlock(s, runs, tokens);
  out.lineCount = static_cast<int>(b.lines.size());
  if (b.width <= 0 || b.height <= 0) return out;
  // Clear pixels carry the text colour so filtering at the edges never darkens the letters.
  std::vector<uint8_t> rgba(static_cast<size_t>(b.width) * b.height * 4, 0);
  Color32 base = Color32::From(s.color);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = base.r;
    rgba[i + 1] = base.g;
    rgba[i + 2] = base.b;
  }
  float align = AnchorFraction(s.alignment).x;
  FontLibrary& fonts = FontLibrary::Instance();
  // Outlines of every line first, so a neighbour's rim never covers a letter.
  for (int pass = s.outline > 0 ? 0 : 1; pass < 2; ++pass) {
    int y = s.outline;
    for (const Line& line : b.lines) {
      int x = s.outline + static_cast<int>(std::lround((b.width - 2 * s.outline - line.width) * align));
      for (const Token& t : line.tokens) {
        if (t.kind == TokenKind::WORD && !t.text.empty()) {
          // Puts mixed sizes on one baseline: a token with ascent 30 on a line with ascent 50
          // starts 20 pixels lower.
          int top = y + line.ascent - t.ascent;
          if (pass == 0) {
            TTF_Font* f = fonts.Get(t.font, t.run->size, s.outline, t.run->bold, t.run->italic);
            Color oc = s.outlineColor;
            // Makes the rim fade together with translucent text.
            oc.a *= t.run->color.a;
            if (f) {
              SDL_Surface* surf = TTF_RenderUTF8_Blended(f, t.text.c_str(), ToSdl(oc));
              // The outlined glyphs carry a rim on each side, so they are moved back by its width
              // to sit under the letters.
              Composite(rgba, b.width, b.height, surf, x - s.outline, top - s.outline);
              SDL_FreeSurface(surf);
            }
          } else {
            TTF_Font* f = fonts.Get(t.font, t.run->size, 0, t.run->bold, t.run->italic);
            if (f) {
              SDL_Surface* surf = TTF_RenderUTF8_Blended(f, t.text.c_str(), ToSdl(t.run->color));
              Composite(rgba, b.width, b.height, surf, x, top);
              SDL_FreeSurface(surf);
            }
          }
        }
        // Both passes advance by the width without outline, which keeps rims and letters aligned;
        // spaces advance too, though nothing is drawn for them.
        x += t.width;
      }
      y += line.height;
    }
  }
  out.texture = Texture::FromTopDownRgba(b.width, b.height, rgba.data(), b.width * 4);
  out.texture->name = "text";
  out.size = {static_cast<float>(b.width), static_cast<float>(b.height)};
  return out;
}

}  // namespace engine
