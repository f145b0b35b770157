/*
 * Turns the tree into indented text for the debug log: a node's pieces first, one line each, then
 * its left subtree and its right one, each a level deeper.
 */
#include <cstdio>

#include "games/BathroomRunGame/sight/BSPTree.h"
#include "platform/engine/log/Log.h"

namespace BathroomRunGame {

namespace {

std::string PointText(engine::Vector2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
  return buf;
}

std::string NumberText(float f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", f);
  return buf;
}

}  // namespace

// nodeIndex must be a real node: the child checks below keep negative indices out of the
// recursion, but the first one passed in is not checked.
void BSPTree::PrintNode(std::vector<std::string>& lines, int nodeIndex, int level) const {
  const BSPTreeNode& node = nodes[nodeIndex];
  const std::string indent(static_cast<size_t>(level) * 2, ' ');
  for (const BSPTreeSegment& piece : node.data) {
    const SegmentData& seg = segments[piece.index];
    // The points are the whole segment's; only s and t belong to the piece, so pieces sharing a
    // segment differ there alone.
    lines.push_back(indent + "NODE = " + std::to_string(piece.index) + "  " + PointText(seg.p0) + " " +
                    PointText(seg.p1) + "  " + NumberText(piece.s) + " " + NumberText(piece.t));
  }
  if (node.left >= 0) {
    lines.push_back(indent + "LEFT");
    PrintNode(lines, node.left, level + 1);
  }
  if (node.right >= 0) {
    lines.push_back(indent + "RIGHT");
    PrintNode(lines, node.right, level + 1);
  }
}

void BSPTree::Print() const {
  for (const std::string& line : PrintLines()) engine::Log::Debug(line);
}

}  // namespace BathroomRunGame
