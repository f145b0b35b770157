/*
 * Keeps text elements in step with the current language. LanguageChangedSubscriber ties each
 * component's Refresh to the language-changed event, and the derived classes decide what Refresh
 * applies: a text looked up by key, or the font, outline and size of the current LanguageInfo.
 * They read Localization at that moment and cache no language data, so the event has to be sent
 * after loading has finished.
 */
#include "presentation/localization/LocalizationCompanions.h"

#include <cstdio>

#include "framework/common/Logger.h"
#include "framework/events/EventListener.h"
#include "platform/engine/object/GameObject.h"
#include "platform/render/scene/TextMesh.h"
#include "platform/render/ui/Text.h"
#include "presentation/localization/Localization.h"

namespace {

bool IsBlank(const std::string& s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

// The language's material for the element, outline or plain, when the language has one.
const TextMaterial* MaterialFor(const LanguageInfo& info, bool outline) {
  const auto& m = outline ? info.OutlineMaterial : info.RegularMaterial;
  return m.get();
}

}  // namespace

void LanguageChangedSubscriber::Start() {
  // The handler captures this, so OnDestroy has to remove it before the object is gone. Without an
  // EventListener token_ stays 0 and the element refreshes just when enabled.
  if (Brivolt::EventListener* events = Brivolt::EventListener::Instance())
    token_ = events->LanguageChangedEvents.Add([this] { Refresh(); });
}

void LanguageChangedSubscriber::OnDestroy() {
  if (token_ == 0) return;
  if (Brivolt::EventListener* events = Brivolt::EventListener::Instance()) events->LanguageChangedEvents.Remove(token_);
  token_ = 0;
}

// Works in a single pass, so braces inside an inserted argument are not expanded again. With
// arguments "3" and "2.5", "{0} + {1}" becomes "3 + 2.5", while "{2}", "{}" and "{x}" are copied
// unchanged.
std::string FormatText(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      size_t close = format.find('}', i);
      if (close != std::string::npos && close > i + 1) {
        std::string index = format.substr(i + 1, close - i - 1);
        bool digits = !index.empty();
        for (char c : index) digits = digits && std::isdigit(static_cast<unsigned char>(c));
        if (digits) {
          size_t n = std::stoul(index);
          if (n < args.size()) {
            out += args[n];
            // The loop's own increment then steps past the closing brace.
            i = close;
            continue;
          }
        }
      }
    }
    out += format[i];
  }
  return out;
}

std::string FormatNumber(float v) {
  char buf[32];
  // %g keeps six significant digits and changes to an exponent for large values: 1234567 is shown
  // as "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

std::string AutoLoadLocalization::Compose() { return Localization::GetTextWithID(String_ID); }

void AutoLoadLocalization::Refresh() {
  std::string text = Compose();
  if (!UpdateText) {
    Brivolt::Logger::Warning("Missing update text for object: " + gameObject->name);
    // The component found is kept, so a later refresh neither searches nor warns again.
    UpdateText = GetComponent<engine::TextMesh>();
  }
  // A blank text leaves the element as it was. A key without an entry comes back as the key itself
  // and is shown.
  if (!IsBlank(text) && UpdateText) UpdateText->text = text;
}

void AutoLoadLocalizationUGUI::Refresh() {
  std::string text = Localization::GetTextWithID(String_ID);
  if (!UpdateText) {
    Brivolt::Logger::Warning("Missing update text for object: " + gameObject->name);
    UpdateText = GetComponent<engine::Text>();
  }
  if (!IsBlank(text) && UpdateText) UpdateText->text = text;
}

std::string CalculatorQuestionLocalization::Compose() {
  return FormatText(Localization::GetTextWithID(String_ID), {FormatNumber(result), FormatNumber(steps)});
}

void AutoLoadFont::Refresh() {
  Localization* loc = Localization::Instance();
  if (!loc || !loc->CurrentLanguageInfo()) return;
  const LanguageInfo& info = *loc->CurrentLanguageInfo();
  if (!UpdateText) UpdateText = GetComponent<engine::TextMesh>();
  engine::TextMesh* t = UpdateText.Get();
  if (!t) return;
  // Font and material are applied independently, and a null one leaves the element's present look.
  // This matters during a switch, when a container language has no font until its load completes.
  if (info.RegularFont) t->font = info.RegularFont->name;
  if (const TextMaterial* m = MaterialFor(info, IsOutlineText)) {
    t->outline = m->outlineWidth;
    t->outlineColor = m->outlineColor;
  }
}

void AutoLoadFontUGUI::Refresh() {
  Localization* loc = Localization::Instance();
  if (!loc || !loc->CurrentLanguageInfo()) return;
  const LanguageInfo& info = *loc->CurrentLanguageInfo();
  if (!UpdateText) UpdateText = GetComponent<engine::Text>();
  engine::Text* t = UpdateText.Get();
  if (!t) return;
  if (info.RegularFont) t->font = info.RegularFont->name;
  if (const TextMaterial* m = MaterialFor(info, IsOutlineText)) {
    t->outlineWidth = m->outlineWidth;
    t->outlineColor = m->outlineColor;
  }
  // The size follows the language just for elements that opt in; the others keep the size they
  // were given.
  if (isOvewriteFont) t->fontSize = info.GetSize(fontSize);
}
