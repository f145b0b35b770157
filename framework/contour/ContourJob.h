#pragma once
// A batch of cuts on a plain shape, read from and written to JSON (the command-line tool and its
// tests use it):
//   in:  {"contours": [[[x, y], ...], ...], "cuts": [{"capsule": [[x0, y0], [x1, y1], r]},
//         {"circle": [[x, y], r]}, {"quad": [[x, y], [x, y], [x, y], [x, y]]}, ...]}
//   out: {"contours": [[[x, y], ...], ...]}
// Each cut is applied as the shape component would: skipped when its box misses the shape.
#include <string>
#include <string_view>

namespace contour {

// False with a one-line reason in `error` when the input is not of the form above.
bool RunCutJob(std::string_view input, std::string& output, std::string& error);

}  // namespace contour
