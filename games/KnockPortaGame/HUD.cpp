/*
 * Moves the knock pointer and draws the dial it swings over. Update drives Swing, which bounces
 * currentPos between 0 and 1 and turns it into a needle angle; DialSprite paints its colours from
 * the inverse of that mapping and the same InBand test, so picture and judgement agree.
 * RegisterHudTemplate assembles canvas, dial and needle under the name HUD::VIEW.
 */
#include "games/KnockPortaGame/HUD.h"

#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/templates/Templates.h"
#include "platform/engine/time/Time.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/ui/Canvas.h"
#include "platform/render/ui/Image.h"
#include "platform/render/ui/RectTransform.h"
#include "platform/render/ui/UiBuilder.h"

namespace KnockPortaGame {

bool HUD::OnClick(bool isPause) {
  if (!isPause) {
    _oldSpeed = speed;
    speed = 0;
    return InBand(currentPos);
  }
  speed = _oldSpeed;
  PutAtEnd();
  return false;
}

// isPlus is left as it was: at 1 while still rising, the next Swing clamps to 1 and turns round,
// so either end is a valid start.
void HUD::PutAtEnd() { currentPos = engine::Random::Range(0, 10) < 6 ? 1.0f : 0.0f; }

void HUD::Swing(float dt) {
  // At speed 1 a 0.02 s frame moves the pointer by 0.004, so 250 such frames make one sweep.
  const float step = dt * speed / 5.0f;
  if (isPlus) {
    currentPos += step;
    if (currentPos >= 1) {
      currentPos = 1;
      isPlus = false;
    }
  } else {
    currentPos -= step;
    if (currentPos <= 0) {
      currentPos = 0;
      isPlus = true;
    }
  }
  // Position 0 leans to +60 degrees, 0.5 stands upright and 1 leans to -60.
  if (engine::Transform* t = _rotateTF.Get()) t->SetLocalEulerAngles({0, 0, 60.0f - 120.0f * currentPos});
}

void HUD::Update() { Swing(engine::Time::deltaTime()); }

namespace {

// The dial: a half ring, red at the sides and green over the band, in pointer angles.
engine::SpritePtr DialSprite() {
  static engine::SpritePtr sprite = [] {
    constexpr int W = 256, H = 140;
    std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4, 0);
    const float cx = W / 2.0f, cy = 12.0f;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
        const float r = std::sqrt(dx * dx + dy * dy);
        if (r < 70 || r > 124 || dy < 0) continue;
        const float angle = std::atan2(-dx, dy) * 57.29578f;  // from up, counter-clockwise
        if (std::fabs(angle) > 62) continue;
        // Inverse of the angle in Swing: 24 degrees gives 0.3 and -24 gives 0.7, the edges of the
        // green.
        const float pos = (60.0f - angle) / 120.0f;
        engine::Color c = HUD::InBand(pos) ? engine::Palette::SUCCESS_GREEN : engine::Palette::WARNING_RED;
        if (r < 74 || r > 120 || std::fabs(angle) > 60) c = engine::Palette::INK;
        // y counts up from the dial's foot while the texture is given top row first, hence the
        // flipped row.
        uint8_t* p = &px[(static_cast<size_t>(H - 1 - y) * W + x) * 4];
        p[0] = static_cast<uint8_t>(c.r * 255);
        p[1] = static_cast<uint8_t>(c.g * 255);
        p[2] = static_cast<uint8_t>(c.b * 255);
        p[3] = 255;
      }
    auto tex = engine::Texture::FromTopDownRgba(W, H, px.data(), W * 4);
    return engine::Sprite::Create(tex);
  }();
  return sprite;
}

}  // namespace

void RegisterHudTemplate() {
  engine::Templates::Register(HUD::VIEW, [](engine::GameObject& root) {
    using namespace engine;
    root.SetLayer(5);  // "UI"
    root.AddComponent<RectTransform>()->Stretch();  // the whole screen, under the view stack's layer too
    auto* canvas = root.AddComponent<Canvas>();
    canvas->sortingOrder = 10;
    auto* hud = root.AddComponent<HUD>();
    // Under the game view's top panel, above the stall.
    RectTransform* panel = UiBuilder::CreateRect("Dial", root.transform, {0.5f, 1}, {560, 320}, {0, -250});
    // The dial only shows: taps go through it to the level.
    UiBuilder::CreateImage("Face", panel->transform, DialSprite(), Palette::WHITE, {0.5f, 0}, {512, 280}, {0, 20})
        ->raycastTarget = false;
    // The needle turns about the ring's centre: 12 px up in the picture, drawn at twice its size,
    // plus the face's offset of 20, makes 44.
    RectTransform* pivot = UiBuilder::CreateRect("Pointer", panel->transform, {0.5f, 0}, {10, 10}, {0, 44});
    Image* needle = UiBuilder::CreateImage("Needle", pivot->transform, UiBuilder::RoundedSprite(6), Palette::INK,
                                           {0.5f, 0.5f}, {14, 240}, {0, 120});
    needle->raycastTarget = false;
    UiBuilder::CreateImage("Hub", panel->transform, UiBuilder::RoundedSprite(16), Palette::INK, {0.5f, 0}, {36, 36},
                           {0, 44})
        ->raycastTarget = false;
    hud->_rotateTF = pivot->transform;
    // A zero step moves nothing but sets the needle to the angle of currentPos before the first
    // Update.
    hud->Swing(0);
  });
}

}  // namespace KnockPortaGame
