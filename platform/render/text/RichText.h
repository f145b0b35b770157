// Rich-text markup of labels: <color=#RRGGBB[AA]>…</color>, <size=N>…</size>, <size="N">…</size>,
// <b>…</b>, <i>…</i>. Tags nest; an unknown or malformed tag is kept as plain text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"

namespace engine {

struct TextRun {
  std::string text;  // UTF-8, may hold '\n'
  Color color;
  int size = 0;
  bool bold = false;
  bool italic = false;
};

// Splits text into runs of one style, starting from the label's own colour and size.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int baseSize, bool richText = true);
// The visible characters only (tags removed), as a label shows them.
std::string StripRichText(std::string_view text);

}  // namespace engine
