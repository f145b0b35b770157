// Draws one text in each of the nine languages with that language's font, offscreen, and checks
// that every label put ink on the screen. With LOOLEVELS_SCREENSHOT_DIR set it also writes
// languages.png there.
#include <cstdlib>

#include "PresentationFixture.h"
#include "framework/events/EventListener.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/EventSystem.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/Text.h"
#include "platform/render/ui/UiBuilder.h"
#include "presentation/localization/Localization.h"

namespace {

class LanguageScreenshotTest : public presentation_test::WorldTest {};

TEST_F(LanguageScreenshotTest, EachLanguageDrawsItsText) {
  tw->world().AddSystem<engine::EventSystem>();
  auto* render = tw->world().AddSystem<engine::RenderSystem>(engine::RenderSettingsOptions{});
  // Without a GL context there are no pixels to read, so the test is skipped, not failed.
  if (!render->ok()) GTEST_SKIP() << "no offscreen GL context on this machine";

  engine::GameObject* go = engine::GameObject::Create("Localization");
  go->AddComponent<Brivolt::EventListener>();
  Localization* loc = go->AddComponent<Localization>();
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas("Canvas", 1);
  // The background is 720 wide, the same width that the pixel lookup below uses for a row.
  engine::UiBuilder::CreateImage("Background", canvas->transform, nullptr, engine::Palette::SKY_TEAL, {0.5f, 0.5f},
                                 {720, 1280});
  const char* codes[] = {"EN", "FR", "SP", "PT", "RU", "VI", "JP", "ZH", "KR"};
  std::vector<engine::Text*> labels;
  for (int i = 0; i < 9; ++i) {
    bool done = false;
    // The load is forced so that it also runs for a language that is already current. The wait
    // matters because the texts and the font read below are those of the language loaded last.
    loc->LoadLanguage(codes[i], true, [&] { done = true; });
    ASSERT_TRUE(tw->StepUntil([&] { return done; }, 100)) << codes[i];
    // Rows hang from the top edge 130 apart and are 118 high, which leaves gaps of 12. The last
    // one is centred at -80 - 130 * 8 = -1120, still inside the height of 1280.
    engine::Image* row = engine::UiBuilder::CreateImage(std::string("Row") + codes[i], canvas->transform,
                                                        engine::UiBuilder::RoundedSprite(24), engine::Palette::WHITE,
                                                        {0.5f, 1.0f}, {656, 118}, {0, -80.0f - 130.0f * i});
    std::string line = std::string(codes[i]) + "  " + Localization::GetTextWithID("ENDING_PHRASE_3") + " " +
                       Localization::GetTextWithID("UI_NEXT");
    engine::Text* t = engine::UiBuilder::CreateText("Label", row->transform, line, 46, engine::Palette::INK,
                                                    {0.5f, 0.5f}, {620, 100});
    t->font = loc->CurrentLanguageInfo()->RegularFont->name;
    labels.push_back(t);
  }
  // All nine rows exist by now, so a single read of the pixels serves every language.
  tw->Step(3);
  std::vector<uint8_t> pixels = render->renderer()->ReadPixels();
  for (int i = 0; i < 9; ++i) {
    engine::Vector3 c[4];
    // Corners 0 and 2 are opposite ones and serve as the lower and upper bounds of the scan.
    labels[i]->gameObject->GetComponent<engine::RectTransform>()->GetScreenCorners(c);
    int ink = 0;
    for (int y = static_cast<int>(c[0].y); y < static_cast<int>(c[2].y); ++y)
      for (int x = static_cast<int>(c[0].x); x < static_cast<int>(c[2].x); ++x) {
        // Four bytes per pixel and 720 pixels per row: x = 100, y = 2 starts at byte (2 * 720 +
        // 100) * 4 = 6160.
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * 720 + x) * 4];
        ink += p[0] < 120 && p[1] < 120;  // dark ink on the white row
      }
    // The label measures 620 by 100, so 400 dark pixels are under one percent of it. That is
    // little for real text, but more than an empty label would give.
    EXPECT_GT(ink, 400) << codes[i];
  }
  if (const char* dir = std::getenv("LOOLEVELS_SCREENSHOT_DIR"))
    render->WriteScreenshot(std::string(dir) + "/languages.png");
}

}  // namespace
