// The knock overlay ("UI/HUD/KnockPorta"): a pointer swinging over a dial with a green middle
// band. One sweep from end to end takes 5 s at speed 1; speed 0 freezes it.
#pragma once

#include "framework/views/UIView.h"
#include "platform/engine/object/Ref.h"

namespace engine {
class Transform;
}

namespace KnockPortaGame {

class HUD : public UIView {
 public:
  static constexpr const char* VIEW = "UI/HUD/KnockPorta";
  // The band: above the float just below 0.3 (so 0.3 itself hits) and below 0.7.
  static constexpr float BAND_LOW = 0.29999998f;
  static constexpr float BAND_HIGH = 0.7f;

  float speed = 1;
  engine::Ref<engine::Transform> _rotateTF;
  float _oldSpeed = 0;
  float currentPos = 0;
  bool isPlus = true;

  static bool InBand(float pos) { return pos > BAND_LOW && pos < BAND_HIGH; }
  // isPause false freezes the pointer and answers whether it is in the band; true resumes it
  // from an end and answers false.
  bool OnClick(bool isPause);
  // One frame of swing (the view's own update calls it).
  void Swing(float dt);
  // The resume rule's end: a draw below 6 of 0..9 puts the pointer at 1, otherwise at 0.
  void PutAtEnd();

 protected:
  void Update() override;
};

// Registers the "UI/HUD/KnockPorta" template.
void RegisterHudTemplate();

}  // namespace KnockPortaGame
