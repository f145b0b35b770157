/*
 * Reads a language's text file into a key-to-text table and derives a language code from the
 * locale environment. ParseLanguageFile collects bad lines in a problem list and carries on with
 * the next one. Separately, DeviceLanguageCode chooses the environment variable and
 * LanguageCodeForLocale maps its value to a code.
 */
#include "presentation/localization/LanguageFile.h"

#include <cctype>
#include <cstdlib>

void ParseLanguageFile(std::string_view text, std::map<std::string, std::string>& table,
                       std::vector<LanguageFileProblem>& problems) {
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    bool blank = true;
    for (char c : line)
      if (!std::isspace(static_cast<unsigned char>(c))) blank = false;
    // A line holding just a carriage return counts as blank too, so it is not reported as a
    // problem.
    if (blank) {
      if (end == text.size()) break;
      continue;
    }
    size_t bar = line.find('|');
    if (bar == std::string_view::npos) {
      problems.push_back({std::string(line), "no '|' between key and text"});
    } else {
      std::string key(line.substr(0, bar));
      std::string_view rest = line.substr(bar + 1);
      // Without a second '|' find gives npos and the whole rest is kept; "GO|Go!|note" stores
      // "Go!".
      rest = rest.substr(0, rest.find('|'));
      std::string value;
      value.reserve(rest.size());
      for (size_t i = 0; i < rest.size(); ++i) {
        // Any other backslash, one at the very end included, is copied as it stands.
        if (rest[i] == '\\' && i + 1 < rest.size() && rest[i + 1] == 'n') {
          value += '\n';
          ++i;
        } else {
          value += rest[i];
        }
      }
      table.emplace(std::move(key), std::move(value));  // the first entry of a key wins
    }
    if (end == text.size()) break;
  }
}

// Just the part before the first separator counts: "pt_BR.UTF-8" is cut to "pt" and gives "PT",
// while "C" matches no entry and gives "EN".
std::string LanguageCodeForLocale(std::string_view locale) {
  std::string lang;
  for (char c : locale) {
    if (c == '_' || c == '.' || c == '@' || c == '-' || c == ':') break;
    lang += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  struct Entry {
    const char* lang;
    const char* code;
  };
  static const Entry table[] = {{"zh", "ZH"}, {"fr", "FR"}, {"ja", "JP"}, {"ko", "KR"},
                                {"pt", "PT"}, {"ru", "RU"}, {"es", "SP"}, {"vi", "VI"}};
  for (const Entry& e : table)
    if (lang == e.lang) return e.code;
  return "EN";
}

std::string DeviceLanguageCode() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    // The first non-empty variable decides even when its language is not in the table: LANGUAGE
    // "de" with LANG "fr_FR" gives "EN".
    if (v && *v) return LanguageCodeForLocale(v);
  }
  return "EN";
}
