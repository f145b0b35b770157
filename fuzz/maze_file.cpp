// The maze files: a maze that parses must be usable as loaded (every row as wide as the maze).
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "games/Amaze/MazeFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Amaze::MazeParse parse = Amaze::ParseMaze(FuzzText(data, size));
  if (!parse.ok) return 0;
  const Amaze::MazeData& maze = parse.data;
  if (maze.innerWidth <= 0 || maze.innerHeight <= 0 || static_cast<int>(maze.rows.size()) != maze.innerHeight)
    std::abort();
  for (const auto& row : maze.rows)
    if (static_cast<int>(row.size()) < maze.innerWidth) std::abort();
  if (maze.startX < 0 || maze.startX >= maze.innerWidth || maze.startY < 0 || maze.startY >= maze.innerHeight)
    std::abort();
  return 0;
}
