/*
 * Turns the text of a maze file into checked MazeData. The text is cut into tokens that remember
 * their lines, Reader hands them out in file order, and ParseMaze checks each value and stops at
 * the first fault. The start cell and the search for unreachable floor come last, since both need
 * the complete grid. Callers must test ok before using the data, as a refused parse still carries
 * the values read so far.
 */
#include "games/Amaze/MazeFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Amaze {

namespace {

struct Token {
  std::string text;
  int line = 0;
};

std::vector<Token> Tokenize(const std::string& text, int& lastLine) {
  std::vector<Token> out;
  int line = 1;
  std::string current;
  int currentLine = 1;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') {
      if (!current.empty()) out.push_back({std::move(current), currentLine});
      // A moved-from string has no specified content, so it is cleared before the next token
      // starts.
      current.clear();
      if (ch == '\n') ++line;
      continue;
    }
    if (current.empty()) currentLine = line;
    current.push_back(ch);
  }
  // Keeps a last token that no whitespace follows.
  if (!current.empty()) out.push_back({std::move(current), currentLine});
  lastLine = line;
  return out;
}

// Largest inner side accepted: far beyond any level, small enough that the grids stay cheap.
constexpr int MAX_SIDE = 200;

// Holds the read position and the result being filled. After a failed call the caller must return
// at once, because a later Fail would overwrite the first message.
class Reader {
 public:
  Reader(std::vector<Token> tokens, int lastLine) : tokens(std::move(tokens)), lastLine(lastLine) {}

  // The whole token must be used up, so "12a" is refused. errno is cleared first because strtol
  // sets it on overflow but does not reset it, and the limit of a million keeps the cast to int in
  // range.
  bool Int(const char* what, int& out) {
    const Token* t = Next(what);
    if (!t) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(t->text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < -1000000 || v > 1000000)
      return Fail(t->line, std::string(what) + " must be a whole number, not '" + t->text + "'");
    out = static_cast<int>(v);
    return true;
  }
  // strtod also accepts "inf" and "nan" and returns infinity on overflow; the isfinite test
  // refuses all three.
  bool Float(const char* what, float& out) {
    const Token* t = Next(what);
    if (!t) return false;
    char* end = nullptr;
    double v = std::strtod(t->text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v)) return Fail(t->line, std::string(what) + " must be a number, not '" + t->text + "'");
    out = static_cast<float>(v);
    return true;
  }
  // The pointer stays valid while the Reader lives, as the token list does not change after
  // construction. At the end it records the fault and returns null, so callers need only return.
  const Token* Next(const std::string& what) {
    if (at >= tokens.size()) {
      Fail(lastLine, "the file ends where " + what + " should be");
      return nullptr;
    }
    return &tokens[at++];
  }
  // Returns false so that a reading method can report and fail in one statement.
  bool Fail(int line, std::string why) {
    result.line = line;
    result.error = std::move(why);
    return false;
  }
  // The next token, or null at the end (no fault).
  const Token* Peek() const { return at < tokens.size() ? &tokens[at] : nullptr; }
  // Serves range checks made after a value was read, when its token has already been consumed.
  int LineOfLast() const { return at > 0 ? tokens[at - 1].line : 1; }

  MazeParse result;

 private:
  std::vector<Token> tokens;
  size_t at = 0;
  int lastLine = 1;
};

// The first floor cell (inner coordinates) that no slide from any stop the car can reach ever
// enters: such a maze could never be finished. False when every floor cell can be painted.
bool FindUnreachable(const MazeData& d, int& ux, int& uy) {
  const int w = d.innerWidth, h = d.innerHeight;
  // Bounds are tested before IsWall, which indexes the rows unchecked. Cells outside count as
  // closed, like the border walls of the built grid.
  auto open = [&d, w, h](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && !d.IsWall(x, y); };
  const int steps[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
  // passed marks cells that a slide enters, stop marks cells where one ends. Only stops are
  // queued, since a new slide starts from rest.
  std::vector<char> stop(static_cast<size_t>(w * h), 0), passed(static_cast<size_t>(w * h), 0);
  std::vector<int> queue{d.startY * w + d.startX};
  stop[static_cast<size_t>(queue[0])] = passed[static_cast<size_t>(queue[0])] = 1;
  for (size_t q = 0; q < queue.size(); ++q) {
    const int sx = queue[q] % w, sy = queue[q] / w;
    for (const auto& s : steps) {
      int x = sx, y = sy;
      // In the corridor "000" from x = 0, the slide along +x passes 1 and 2 and stops at 2. A
      // blocked direction ends where it began, already marked as a stop.
      while (open(x + s[0], y + s[1])) {
        x += s[0];
        y += s[1];
        passed[static_cast<size_t>(y * w + x)] = 1;
      }
      // Queues a cell at most once, which makes the search end.
      if (!stop[static_cast<size_t>(y * w + x)]) {
        stop[static_cast<size_t>(y * w + x)] = 1;
        queue.push_back(y * w + x);
      }
    }
  }
  for (int k = 0; k < h; ++k)
    for (int x = 0; x < w; ++x) {
      const int y = h - 1 - k;  // rows top first, as the file gives them
      if (open(x, y) && !passed[static_cast<size_t>(y * w + x)]) {
        ux = x;
        uy = y;
        return true;
      }
    }
  return false;
}

}  // namespace

MazeParse ParseMaze(const std::string& text) {
  int lastLine = 1;
  std::vector<Token> tokens = Tokenize(text, lastLine);
  Reader r(std::move(tokens), lastLine);
  // Refers into the reader's result, so values land directly in what is returned.
  MazeData& d = r.result.data;
  if (!r.Int("the width", d.innerWidth) || !r.Int("the height", d.innerHeight)) return r.result;
  // Checked before the size is used for reading rows or sizing the search grids; the largest has
  // 200 x 200 = 40000 cells.
  if (d.innerWidth < 1 || d.innerHeight < 1 || d.innerWidth > MAX_SIDE || d.innerHeight > MAX_SIDE) {
    r.Fail(r.LineOfLast(), "the size " + std::to_string(d.innerWidth) + " x " + std::to_string(d.innerHeight) +
                               " must be 1 to " + std::to_string(MAX_SIDE) + " each way");
    return r.result;
  }
  if (!r.Float("the field of view", d.fieldOfView)) return r.result;
  if (d.fieldOfView <= 1 || d.fieldOfView >= 179) {
    r.Fail(r.LineOfLast(), "the field of view must be between 1 and 179 degrees");
    return r.result;
  }
  int count = 0;
  if (!r.Int("the decoration count", count)) return r.result;
  if (count < 0 || count > 64) {
    r.Fail(r.LineOfLast(), "the decoration count must be 0 to 64, not " + std::to_string(count));
    return r.result;
  }
  for (int i = 0; i < count; ++i) {
    MazeCorner c;
    if (!r.Int("a decoration's corner", c.corner)) return r.result;
    const Token* name = r.Next("a decoration's template name");
    if (!name) return r.result;
    c.templateName = name->text;
    d.corners.push_back(std::move(c));
  }
  if (!r.Int("the car's start column", d.startX) || !r.Int("the car's start row", d.startY) ||
      !r.Int("the car's direction", d.startDir))
    return r.result;
  // Saved now because the start cell is judged after the rows, when LineOfLast would give the last
  // row's line.
  const int startLine = r.LineOfLast();
  std::vector<int> rowLines;
  for (int k = 0; k < d.innerHeight; ++k) {
    const Token* row = r.Next("row " + std::to_string(k + 1) + " of " + std::to_string(d.innerHeight));
    if (!row) return r.result;
    // IsWall relies on each row having exactly this width.
    if (static_cast<int>(row->text.size()) != d.innerWidth) {
      r.Fail(row->line, "row " + std::to_string(k + 1) + " has " + std::to_string(row->text.size()) + " cells, the width is " +
                            std::to_string(d.innerWidth));
      return r.result;
    }
    d.rows.push_back(row->text);
    rowLines.push_back(row->line);
  }
  if (const Token* extra = r.Peek()) {
    r.Fail(extra->line, "'" + extra->text + "' after the last row: more rows than the height " + std::to_string(d.innerHeight));
    return r.result;
  }
  // Has to precede the wall test below, which would index outside the rows.
  if (d.startX < 0 || d.startY < 0 || d.startX >= d.innerWidth || d.startY >= d.innerHeight) {
    r.Fail(startLine, "the start cell (" + std::to_string(d.startX) + ", " + std::to_string(d.startY) + ") is outside the " +
                          std::to_string(d.innerWidth) + " x " + std::to_string(d.innerHeight) + " grid");
    return r.result;
  }
  if (d.IsWall(d.startX, d.startY)) {
    r.Fail(startLine, "the start cell (" + std::to_string(d.startX) + ", " + std::to_string(d.startY) + ") is a wall");
    return r.result;
  }
  int ux = 0, uy = 0;
  if (FindUnreachable(d, ux, uy)) {
    // Rows are stored top first while y grows upward: with a height of 5, y = 4 is row 0.
    r.Fail(rowLines[static_cast<size_t>(d.innerHeight - 1 - uy)],
           "the floor cell (" + std::to_string(ux) + ", " + std::to_string(uy) + ") can never be reached: the maze could not be finished");
    return r.result;
  }
  r.result.line = 0;
  r.result.ok = true;
  return r.result;
}

// Does not pass through ParseMaze, so it must keep the same rules itself: as many rows as the
// height, each as long as the width. The start stays at the default (0, 0), and heading 1 faces +x
// along the corridor.
MazeData FallbackMaze() {
  MazeData d;
  d.innerWidth = 3;
  d.innerHeight = 1;
  d.fieldOfView = 60;
  d.startDir = 1;
  d.rows = {"000"};
  return d;
}

}  // namespace Amaze
