// loolevels-contour [FILE]: applies the cuts of a JSON job (FILE, or standard input when absent or
// "-") to its contours and prints the resulting contours as JSON. Bad input: one error line, exit 2.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "framework/contour/ContourJob.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "loolevels-contour: usage: loolevels-contour [FILE]\n");
    return 2;
  }
  std::string input;
  if (argc == 2 && std::string(argv[1]) != "-") {
    std::ifstream file(argv[1], std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "loolevels-contour: cannot read %s\n", argv[1]);
      return 2;
    }
    input.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  } else {
    input.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
  }
  std::string output, error;
  if (!contour::RunCutJob(input, output, error)) {
    // One line whatever the parser said.
    for (char& c : error) {
      if (c == '\n' || c == '\r') c = ' ';
    }
    std::fprintf(stderr, "loolevels-contour: %s\n", error.c_str());
    return 2;
  }
  std::printf("%s\n", output.c_str());
  return 0;
}
