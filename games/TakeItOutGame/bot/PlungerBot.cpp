/*
 * Repeats one cycle of rest, press, pull and release through injected pointer events, at most one
 * event per call to Act, and stops once the game's willWin is set.
 */
#include "games/TakeItOutGame/bot/PlungerBot.h"

#include "games/TakeItOutGame/Game.h"
#include "platform/engine/app/Application.h"
#include "platform/engine/input/Input.h"

namespace TakeItOutGame {

void PlungerBot::Begin(BaseGame::BaseGame& base) {
  game = dynamic_cast<Game*>(&base);
  phase = Phase::REST;
  wait = REST_FRAMES;
}

void PlungerBot::Act(engine::InputQueue& input) {
  Game* g = game.Get();
  if (!g || g->willWin) return;
  switch (phase) {
    case Phase::REST:
      if (--wait > 0) return;
      finger = {static_cast<float>(engine::Screen::width()) * 0.7f,
                static_cast<float>(engine::Screen::height()) * 0.2f};
      input.InjectPointerDown(finger);
      phase = Phase::PRESS;
      return;
    case Phase::PRESS:
    case Phase::PULL:
      // Judged by the plunger's actual height, not by steps: with minHeight 4 the finger lifts
      // once the cup is above 4.4.
      if (g->PlungerHeight() > g->minHeight + OVERSHOOT) {
        input.InjectPointerUp(finger);
        phase = Phase::REST;
        wait = REST_FRAMES;
        return;
      }
      finger.y += STEP_PIXELS;
      input.InjectPointerMove(finger);
      phase = Phase::PULL;
      return;
  }
}

}  // namespace TakeItOutGame
