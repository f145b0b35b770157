// The maze level text file: whitespace-separated tokens, in order
//   W H                 inner width and height (the grid adds a border of walls: W+2 x H+2)
//   fov                 the camera's field of view, degrees
//   N, then N pairs     corner (0..3) and decoration template name
//   cx cy dir           the car's start cell (inner coordinates) and heading (0 +y, 1 +x, 2 -y, 3 -x)
//   H rows              top row first, W characters each: '1' a wall, anything else floor
// A malformed file is refused with the line it went wrong on; nothing is half loaded. So is a
// maze with a floor cell no slide can ever enter (it could never be finished).
#pragma once

#include <string>
#include <vector>

namespace Amaze {

struct MazeCorner {
  int corner = 0;
  std::string templateName;
};

struct MazeData {
  int innerWidth = 0;
  int innerHeight = 0;
  float fieldOfView = 60;
  std::vector<MazeCorner> corners;
  int startX = 0;  // inner coordinates
  int startY = 0;
  int startDir = 0;
  std::vector<std::string> rows;  // top row first

  // A wall at inner cell (x, y), y growing upward.
  bool IsWall(int x, int y) const { return rows[static_cast<size_t>(innerHeight - 1 - y)][static_cast<size_t>(x)] == '1'; }
};

struct MazeParse {
  bool ok = false;
  MazeData data;
  int line = 0;       // 1-based line of the fault (the last line for a file that ends early)
  std::string error;  // what is wrong, for the log line
};

MazeParse ParseMaze(const std::string& text);

// The level every malformed file is replaced by: a three-cell corridor, car at its left end.
MazeData FallbackMaze();

}  // namespace Amaze
