#pragma once
// Small components placed next to a text element that keep it in the current language: the
// *Localization ones re-read their key, the *Font ones re-apply the language's font and material.
// Each refreshes when enabled and, from its start until it is destroyed, on every
// language-changed notification. The UGUI variants serve screen labels, the others world text.
#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "presentation/localization/LanguageInfo.h"

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

// Subscription to the language-changed notification shared by every companion.
class LanguageChangedSubscriber : public engine::Behaviour {
 protected:
  virtual void Refresh() = 0;
  void OnEnable() override { Refresh(); }
  void Start() override;
  void OnDestroy() override;

 private:
  int token_ = 0;
};

class AutoLoadLocalization : public LanguageChangedSubscriber {
 public:
  std::string String_ID;
  engine::Ref<engine::TextMesh> UpdateText;

 protected:
  void Refresh() override;
  // The text to show for the key (formats add their arguments).
  virtual std::string Compose();
};

class AutoLoadLocalizationUGUI : public LanguageChangedSubscriber {
 public:
  std::string String_ID;
  engine::Ref<engine::Text> UpdateText;

 protected:
  void Refresh() override;
};

class CalculatorQuestionLocalization : public AutoLoadLocalization {
 public:
  float result = 1.0f;
  float steps = 2.0f;

 protected:
  std::string Compose() override;
};

class AutoLoadFont : public LanguageChangedSubscriber {
 public:
  engine::Ref<engine::TextMesh> UpdateText;
  bool IsOutlineText = false;

 protected:
  void Refresh() override;
};

class AutoLoadFontUGUI : public LanguageChangedSubscriber {
 public:
  engine::Ref<engine::Text> UpdateText;
  bool IsOutlineText = false;
  FONT_SIZE fontSize = FONT_SIZE::MEDIUM;
  bool isOvewriteFont = false;

 protected:
  void Refresh() override;
};

// Fills "{0}", "{1}", ... with the arguments, as the texts' formats expect.
std::string FormatText(const std::string& format, const std::vector<std::string>& args);
// A number as the texts show it: no trailing zeros ("1", "2.5").
std::string FormatNumber(float v);
