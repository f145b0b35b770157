/*
 * Splits marked-up text into runs of one style. ParseTag classifies what stands between angle
 * brackets. ParseRichText keeps a stack of styles, flushes the pending text whenever an accepted
 * tag changes the style, and copies everything else literally. StripRichText joins the texts of
 * the same parse, so both agree on what counts as a tag.
 */
#include "platform/render/text/RichText.h"

#include <charconv>

namespace engine {

namespace {

struct Style {
  Color color;
  int size;
  bool bold, italic;
};

enum class TagKind { NONE, COLOR, SIZE, BOLD, ITALIC };

struct Tag {
  TagKind kind = TagKind::NONE;
  bool closing = false;
  Color color;
  int size = 0;
};

bool ParseSize(std::string_view v, int& out) {
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  int n = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  // The whole value must be a positive int: 12 passes, 12px leaves characters over, 0 is refused
  // and an overflowing number sets ec.
  if (ec != std::errc() || end != v.data() + v.size() || n <= 0) return false;
  out = n;
  return true;
}

// `body` is what sits between '<' and '>'.
Tag ParseTag(std::string_view body) {
  Tag tag;
  if (!body.empty() && body.front() == '/') {
    tag.closing = true;
    body.remove_prefix(1);
    if (body == "color")
      tag.kind = TagKind::COLOR;
    else if (body == "size")
      tag.kind = TagKind::SIZE;
    else if (body == "b")
      tag.kind = TagKind::BOLD;
    else if (body == "i")
      tag.kind = TagKind::ITALIC;
    return tag;
  }
  if (body == "b") {
    tag.kind = TagKind::BOLD;
  } else if (body == "i") {
    tag.kind = TagKind::ITALIC;
  } else if (body.starts_with("color=")) {
    std::string_view v = body.substr(6);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // On refusal kind stays NONE, which makes the caller keep the tag as text.
    if (!v.empty() && v.front() == '#' && Color::TryParseHtml(v, tag.color)) tag.kind = TagKind::COLOR;
  } else if (body.starts_with("size=")) {
    if (ParseSize(body.substr(5), tag.size)) tag.kind = TagKind::SIZE;
  }
  return tag;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int baseSize, bool richText) {
  std::vector<TextRun> runs;
  // The base style is never popped, because the stack always holds one entry more than open;
  // back() is therefore valid throughout.
  std::vector<Style> stack{{baseColor, baseSize, false, false}};
  std::string pending;
  auto emit = [&] {
    if (pending.empty()) return;
    const Style& s = stack.back();
    // Merging keeps tags without effect from splitting a run: a<b></b>b gives the single run "ab".
    if (!runs.empty() && runs.back().color == s.color && runs.back().size == s.size && runs.back().bold == s.bold &&
        runs.back().italic == s.italic) {
      runs.back().text += pending;
    } else {
      runs.push_back({pending, s.color, s.size, s.bold, s.italic});
    }
    pending.clear();
  };
  // Opening tags remember their kind so a closing tag pops only its own kind.
  std::vector<TagKind> open;
  size_t i = 0;
  while (i < text.size()) {
    if (richText && text[i] == '<') {
      size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        Tag tag = ParseTag(text.substr(i + 1, close - i - 1));
        bool applied = false;
        if (tag.kind != TagKind::NONE && !tag.closing) {
          emit();
          // Starting from a copy of the current style lets nested tags add up, so a size inside
          // bold stays bold.
          Style s = stack.back();
          if (tag.kind == TagKind::COLOR) s.color = tag.color;
          if (tag.kind == TagKind::SIZE) s.size = tag.size;
          if (tag.kind == TagKind::BOLD) s.bold = true;
          if (tag.kind == TagKind::ITALIC) s.italic = true;
          stack.push_back(s);
          open.push_back(tag.kind);
          applied = true;
        } else if (tag.kind != TagKind::NONE && !open.empty() && open.back() == tag.kind) {
          // Must come before the pop, since emit reads the style from the top of the stack.
          emit();
          stack.pop_back();
          open.pop_back();
          applied = true;
        }
        if (applied) {
          i = close + 1;
          continue;
        }
      }
    }
    // A '<' that opened no accepted tag is copied alone, so a later tag is still found: in "a < b
    // <i>c" the first '<' pairs with the '>' of <i>, fails to parse, and scanning goes on to reach
    // <i> itself.
    pending += text[i++];
  }
  emit();
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  for (const TextRun& r : ParseRichText(text, Color::white(), 1)) out += r.text;
  return out;
}

}  // namespace engine
