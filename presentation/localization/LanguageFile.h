#pragma once
// The language file format: one entry per non-blank line, "KEY|text", only the part up to a
// second '|' counts; "\n" (backslash, n) in the text becomes a line break; the first entry of a
// key wins; nothing is trimmed (a carriage return at a line's end stays in the text).
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct LanguageFileProblem {
  std::string line;
  std::string message;
};

// Fills `table` from the file's text; lines without '|' are skipped and reported.
void ParseLanguageFile(std::string_view text, std::map<std::string, std::string>& table,
                       std::vector<LanguageFileProblem>& problems);

// The language code for the device language of the locale environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, first one set wins): "ZH", "FR", "JP", "KR", "PT", "RU", "SP", "VI", else "EN".
std::string DeviceLanguageCode();
std::string LanguageCodeForLocale(std::string_view locale);
