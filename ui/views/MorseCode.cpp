/*
 * Builds the lookup table from readable dot and dash strings and hands out one shared, read-only
 * map.
 */
#include "ui/views/MorseCode.h"

const std::map<std::string, char>& MorseCodeMap() {
  // The static is initialised by the first call only; later calls return the same map.
  static const std::map<std::string, char> map = [] {
    // Dots and dashes as written in the recommendation, then turned into 0/1.
    const char* letters[26] = {".-",   "-...", "-.-.", "-..",  ".",   "..-.", "--.",  "....", "..",
                               ".---", "-.-",  ".-..", "--",   "-.",  "---",  ".--.", "--.-", ".-.",
                               "...",  "-",    "..-",  "...-", ".--", "-..-", "-.--", "--.."};
    const char* digits[10] = {"-----", ".----", "..---", "...--", "....-", ".....", "-....", "--...", "---..", "----."};
    std::map<std::string, char> m;
    auto code = [](const char* s) {
      std::string r;
      // A dot gives '0' and any other character '1', so "-.-." becomes "1010".
      for (; *s; ++s) r += *s == '.' ? '0' : '1';
      return r;
    };
    // The position in the array decides the letter: index 2 is 'c'.
    for (int i = 0; i < 26; ++i) m[code(letters[i])] = static_cast<char>('a' + i);
    for (int i = 0; i < 10; ++i) m[code(digits[i])] = static_cast<char>('0' + i);
    return m;
  }();
  return map;
}
