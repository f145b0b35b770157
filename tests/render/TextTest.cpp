/*
 * Checks text from markup to pixels. The markup tests compare runs and stripped strings exactly.
 * The drawing tests hold no reference images: they compare one measured size with another, or
 * count pixels that pass a threshold, so small differences in glyph shapes do not break them.
 */
#include <gtest/gtest.h>

#include "platform/render/text/Emoji.h"
#include "platform/render/text/RichText.h"
#include "platform/render/text/TextRasterizer.h"

namespace engine {
namespace {

TEST(RichTextTest, SplitsRunsByTag) {
  // Nested tags inherit: c takes 80 from the inner tag and red from the outer one. Each closing
  // tag brings back the earlier style, so d is white again. Sizes are accepted with and without
  // quotes.
  auto runs = ParseRichText("a<color=#FF0000>b<size=80>c</size></color><size=\"60\">d</size>", Color::white(), 40);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "a");
  EXPECT_EQ(runs[0].size, 40);
  EXPECT_EQ(runs[1].text, "b");
  EXPECT_EQ(runs[1].color, Color::red());
  EXPECT_EQ(runs[2].text, "c");
  EXPECT_EQ(runs[2].size, 80);
  EXPECT_EQ(runs[2].color, Color::red());
  EXPECT_EQ(runs[3].text, "d");
  EXPECT_EQ(runs[3].size, 60);
  EXPECT_EQ(runs[3].color, Color::white());
}

TEST(RichTextTest, VisibleTextOfMarkup) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"plain", "plain"},
      {"<b>bold</b> <i>it</i>", "bold it"},
      {"<size=\"80\">42%</size>", "42%"},
      {"<color=#12345678>x</color>", "x"},
      {"a < b", "a < b"},                                // not a tag
      {"<color=red>x</color>", "<color=red>x</color>"},  // named colours are not supported
      {"<size=abc>x</size>", "<size=abc>x</size>"},
      {"</color>x", "</color>x"},       // closing without opening stays text
      {"<color=#FF0000>open", "open"},  // unclosed tag runs to the end
  };
  for (const auto& c : cases) EXPECT_EQ(StripRichText(c.in), c.out) << c.in;
}

TEST(RichTextTest, PlainModeKeepsTags) {
  // The last argument turns tag parsing off, so the markup comes back as one literal run.
  auto runs = ParseRichText("<b>x</b>", Color::white(), 10, false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "<b>x</b>");
}

int OpaquePixels(const Texture& t) {
  // Each comparison adds 0 or 1, so faint antialiased edges with alpha up to 128 are left out.
  int n = 0;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) n += t.GetPixel(x, y).a > 128;
  return n;
}

TEST(TextRasterizerTest, DrawsLatinCyrillicVietnameseAndCjk) {
  for (const char* text : {"Level 12", "Уровень", "Cấp độ", "レベル", "关卡", "레벨"}) {
    TextSettings s;
    s.text = text;
    s.size = 40;
    RenderedText r = RasterizeText(s);
    ASSERT_TRUE(r.texture) << text;
    EXPECT_GT(OpaquePixels(*r.texture), 50) << text;
  }
}

TEST(TextRasterizerTest, EmptyTextDrawsNothing) {
  TextSettings s;
  EXPECT_FALSE(RasterizeText(s).texture);
}

TEST(TextRasterizerTest, WrapsAtTheWidthAndAlignsLines) {
  TextSettings s;
  s.text = "one two three four five six";
  s.size = 30;
  // With no wrap width set this is the size of the text on one line. Half that width then forces
  // at least two lines.
  Vector2 single = MeasureText(s);
  s.wrapWidth = single.x / 2;
  RenderedText wrapped = RasterizeText(s);
  EXPECT_GE(wrapped.lineCount, 2);
  EXPECT_LE(wrapped.size.x, s.wrapWidth + 1);
  // Allows one pixel of rounding for each line.
  EXPECT_NEAR(wrapped.size.y, single.y * wrapped.lineCount, wrapped.lineCount);
}

TEST(TextRasterizerTest, BiggerSizeTagMakesTallerText) {
  TextSettings s;
  s.text = "50%";
  s.size = 30;
  float small = MeasureText(s).y;
  s.text = "<size=\"80\">50%</size>";
  // 80 against 30 is a ratio of about 2.7, so more than double leaves room for font metrics.
  EXPECT_GT(MeasureText(s).y, small * 2);
}

TEST(TextRasterizerTest, OutlineWidensTheBlockAndDrawsItsColour) {
  TextSettings s;
  s.text = "Win";
  s.size = 40;
  s.color = Color::white();
  Vector2 plain = MeasureText(s);
  s.outline = 3;
  s.outlineColor = Color::black();
  RenderedText r = RasterizeText(s);
  // An outline of 3 adds 3 pixels on the left and 3 on the right.
  EXPECT_EQ(r.size.x, plain.x + 6);
  int dark = 0;
  for (int y = 0; y < r.texture->Height(); ++y)
    for (int x = 0; x < r.texture->Width(); ++x) {
      Color32 c = r.texture->GetPixel(x, y);
      // The fill is white, so opaque pixels this dark can come only from the outline.
      dark += c.a > 200 && c.r < 40;
    }
  EXPECT_GT(dark, 30);
}

TEST(EmojiTest, ToiletIsAColourSprite) {
  SpritePtr s = Emoji::GetSprite(Emoji::TOILET);
  ASSERT_TRUE(s);
  EXPECT_EQ(Emoji::GetSprite(Emoji::TOILET), s);  // cached
  int coloured = 0;
  const Texture& t = *s->texture;
  for (int y = 0; y < t.Height(); ++y)
    for (int x = 0; x < t.Width(); ++x) {
      Color32 c = t.GetPixel(x, y);
      // Grey pixels have three equal channels, so a glyph drawn in a single grey tone would count
      // nothing here.
      coloured += c.a > 200 && (c.r != c.g || c.g != c.b);
    }
  EXPECT_GT(coloured, 500);
}

}  // namespace
}  // namespace engine
