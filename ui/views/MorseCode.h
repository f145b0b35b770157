#pragma once
// International Morse code (ITU-R M.1677-1) for "a".."z" and "0".."9", written with '0' for a
// dot and '1' for a dash ("01" is "a", "1000" is "b", "11111" is "0").
#include <map>
#include <string>

const std::map<std::string, char>& MorseCodeMap();
