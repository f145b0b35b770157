// loolevels-visibility: the arcs a viewer sees on a floor plan, one JSON line per viewer.
//
//   loolevels-visibility [PLAN.json]      (no file or "-": the plan is read from standard input)
//
// Plan: {"width": W, "height": H, "polygons": [[[x, y], ...], ...], "viewers": [[x, y], ...]},
// obstacle outlines counter-clockwise. Output per viewer:
//   {"viewer": [x, y], "arcs": [[start, end, [lx, ly], [rx, ry]], ...]}
// with the arcs sorted by start angle; no arcs for a viewer inside an obstacle or outside the room.
// Bad input: one error line on standard error and exit status 2.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/loolevels-visibility/VisibilityJob.h"

namespace {

constexpr int EXIT_BAD_INPUT = 2;

std::string ReadAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: loolevels-visibility [PLAN.json]\n");
    return EXIT_BAD_INPUT;
  }
  std::string text;
  const std::string path = argc == 2 ? argv[1] : "-";
  if (path == "-") {
    text = ReadAll(std::cin);
  } else {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      std::fprintf(stderr, "loolevels-visibility: bad input: cannot read %s\n", path.c_str());
      return EXIT_BAD_INPUT;
    }
    text = ReadAll(file);
  }
  std::string out, error;
  if (!RunVisibilityJob(text, out, error)) {
    std::fprintf(stderr, "loolevels-visibility: bad input: %s\n", error.c_str());
    return EXIT_BAD_INPUT;
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  return 0;
}
