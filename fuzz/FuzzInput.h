#pragma once
// What every fuzzing harness shares: the input as text, and a quiet log (a parser's error line
// per rejected input would drown libFuzzer's own report).
#include <cstddef>
#include <cstdint>
#include <string>

inline std::string FuzzText(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}
