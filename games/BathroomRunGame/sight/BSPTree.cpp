#include "games/BathroomRunGame/sight/BSPTree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "framework/math/MathUtils.h"
#include "games/BathroomRunGame/sight/BSPTreeWalk.h"
#include "games/BathroomRunGame/sight/PlanAngle.h"

namespace BathroomRunGame {

using engine::Vector2;

namespace {

int SideOf(Vector2 x, Vector2 p, Vector2 n) {
  const float v = Vector2::Dot(x - p, n);
  if (std::fabs(v) <= BSPTree::EPSILON) return 0;
  return v > 0.0f ? 1 : -1;
}

// In floats p0 + (p1 - p0) * 1 can miss p1 by an ulp; the corner shared with the next wall would
// then leave a sliver of angle through which a wall is seen from behind.
Vector2 PointAt(const BSPTree::SegmentData& seg, float u) {
  return u == 1.0f ? seg.p1 : seg.p0 + (seg.p1 - seg.p0) * u;
}

float PlanAngle(Vector2 v) { return PlanAngleOf(v.x, v.y); }

}  // namespace

BSPTree::BSPTree(const std::vector<Vector2>& points, const std::vector<std::pair<int, int>>& segmentIndices) {
  segments.reserve(segmentIndices.size());
  std::vector<Vector2> vertexNormals(points.size(), Vector2(0.0f, 0.0f));
  for (const auto& [a, b] : segmentIndices) {
    SegmentData seg;
    seg.p0 = points[a];
    seg.p1 = points[b];
    seg.dir = (seg.p1 - seg.p0).normalized();
    seg.normal = Vector2(seg.dir.y, -seg.dir.x);
    vertexNormals[a] += seg.normal;
    vertexNormals[b] += seg.normal;
    segments.push_back(seg);
  }
  for (size_t i = 0; i < segmentIndices.size(); ++i) {
    segments[i].vNormal0 = vertexNormals[segmentIndices[i].first];
    segments[i].vNormal1 = vertexNormals[segmentIndices[i].second];
  }
}

BSPTree::SplitType BSPTree::GetSplitType(const SegmentData& splitSegment, const SegmentData& targetSegment, float s,
                                         float t) const {
  const int a = SideOf(PointAt(targetSegment, s), splitSegment.p0, splitSegment.normal);
  const int b = SideOf(PointAt(targetSegment, t), splitSegment.p0, splitSegment.normal);
  if (a == -1 && b == 1) return SPLIT_BACK;
  if (a == 1 && b == -1) return SPLIT_FRONT;
  const int sum = a + b;
  if (sum == 0) return COLLINEAR;
  return sum > 0 ? FRONT : BACK;
}

float BSPTree::Split(const SegmentData& splitSegment, const SegmentData& targetSegment) const {
  const Vector2 A = splitSegment.p1 - splitSegment.p0;
  const Vector2 D = targetSegment.p1 - targetSegment.p0;
  const Vector2 W = targetSegment.p0 - splitSegment.p0;
  return (A.x * W.y - A.y * W.x) / (D.x * A.y - D.y * A.x);
}

int BSPTree::GetBestDivideIndex(const std::vector<BSPTreeSegment>& pieces) const {
  int best = -1;
  int bestBalance = 0;
  int bestTotal = 0;
  const int n = static_cast<int>(pieces.size());
  for (int i = 0; i < n; ++i) {
    const SegmentData& splitter = segments[pieces[i].index];
    int front = 0;
    int back = 0;
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      const BSPTreeSegment& piece = pieces[j];
      switch (GetSplitType(splitter, segments[piece.index], piece.s, piece.t)) {
        case SPLIT_FRONT:
        case SPLIT_BACK:
          ++front;
          ++back;
          break;
        case FRONT:
          ++front;
          break;
        case BACK:
          ++back;
          break;
        case COLLINEAR:
          break;
      }
    }
    const int balance = std::abs(front - back);
    const int total = front + back;
    if (best < 0 || balance < bestBalance || (balance == bestBalance && total < bestTotal)) {
      best = i;
      bestBalance = balance;
      bestTotal = total;
    }
  }
  return best;
}

void BSPTree::GenerateTree() {
  nodes.clear();
  root = -1;
  if (segments.empty()) return;
  std::vector<BSPTreeSegment> all;
  all.reserve(segments.size());
  for (int i = 0; i < static_cast<int>(segments.size()); ++i) all.push_back({i, 0.0f, 1.0f});
  nodes.emplace_back();
  root = 0;
  BuildNode(root, std::move(all));
  NumberPieceEnds();
  ComputeBounds();
  BuildFastLayout();
}

void BSPTree::ComputeBounds() {
  // Children are always created after their parent, so a reverse pass sees them first.
  for (int i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
    BSPTreeNode& node = nodes[i];
    Vector2 lo(node.ends[0].from), hi(node.ends[0].from);
    auto grow = [&lo, &hi](Vector2 a, Vector2 b) {
      lo = Vector2(std::min(lo.x, a.x), std::min(lo.y, a.y));
      hi = Vector2(std::max(hi.x, b.x), std::max(hi.y, b.y));
    };
    for (const BSPTreeNode::Ends& e : node.ends) {
      grow(e.from - Vector2(BOX_MARGIN, BOX_MARGIN), e.from + Vector2(BOX_MARGIN, BOX_MARGIN));
      grow(e.to - Vector2(BOX_MARGIN, BOX_MARGIN), e.to + Vector2(BOX_MARGIN, BOX_MARGIN));
    }
    for (int child : {node.left, node.right})
      if (child >= 0) grow(nodes[child].boxMin, nodes[child].boxMax);
    node.boxMin = lo;
    node.boxMax = hi;
    node.subtreePieces = static_cast<int>(node.data.size());
    for (int child : {node.left, node.right})
      if (child >= 0) node.subtreePieces += nodes[child].subtreePieces;
  }
}

void BSPTree::NumberPieceEnds() {
  // Keyed by bit pattern: only bit-identical points are sure to give bit-identical angles.
  std::unordered_map<uint64_t, int> ids;
  auto idOf = [&ids](Vector2 v) {
    uint32_t x, y;
    std::memcpy(&x, &v.x, sizeof x);
    std::memcpy(&y, &v.y, sizeof y);
    return ids.emplace((static_cast<uint64_t>(x) << 32) | y, static_cast<int>(ids.size())).first->second;
  };
  for (BSPTreeNode& node : nodes) {
    for (BSPTreeNode::Ends& e : node.ends) {
      e.fromId = idOf(e.from);
      e.toId = idOf(e.to);
    }
  }
  endAngles.assign(ids.size(), EndAngleEntry{});
  queryStamp = 0;
}

float BSPTree::EndAngle(const Walk& walk, Vector2 point, int id) const {
  EndAngleEntry& entry = endAngles[id];
  if (entry.stamp != queryStamp) {
    entry.stamp = queryStamp;
    entry.angle = PlanAngle(point - walk.p);
  }
  return entry.angle;
}

void BSPTree::SetNodeData(int nodeIndex, std::vector<BSPTreeSegment> pieces) {
  BSPTreeNode& node = nodes[nodeIndex];
  node.ends.clear();
  for (const BSPTreeSegment& piece : pieces) {
    const SegmentData& seg = segments[piece.index];
    node.ends.push_back({PointAt(seg, piece.s), PointAt(seg, piece.t)});
  }
  node.data = std::move(pieces);
}

void BSPTree::BuildNode(int nodeIndex, std::vector<BSPTreeSegment> pieces) {
  // Back children are followed in a loop so a long chain of them costs no stack.
  while (true) {
    const int best = GetBestDivideIndex(pieces);
    const SegmentData& splitter = segments[pieces[best].index];
    std::vector<BSPTreeSegment> collinear{pieces[best]};
    std::vector<BSPTreeSegment> front, back;
    bool hasFront = false, hasBack = false;
    for (int j = 0; j < static_cast<int>(pieces.size()); ++j) {
      if (j == best) continue;
      const BSPTreeSegment& piece = pieces[j];
      const SegmentData& target = segments[piece.index];
      switch (GetSplitType(splitter, target, piece.s, piece.t)) {
        case COLLINEAR:
          collinear.push_back(piece);
          break;
        case FRONT:
          front.push_back(piece);
          hasFront = true;
          break;
        case BACK:
          back.push_back(piece);
          hasBack = true;
          break;
        case SPLIT_BACK: {
          const float m = Split(splitter, target);
          front.push_back({piece.index, m, piece.t});
          back.push_back({piece.index, piece.s, m});
          hasFront = hasBack = true;
          break;
        }
        case SPLIT_FRONT: {
          const float m = Split(splitter, target);
          front.push_back({piece.index, piece.s, m});
          back.push_back({piece.index, m, piece.t});
          hasFront = hasBack = true;
          break;
        }
      }
    }
    SetNodeData(nodeIndex, std::move(collinear));
    if (hasFront) {
      const int left = static_cast<int>(nodes.size());
      nodes.emplace_back();
      nodes[nodeIndex].left = left;
      if (front.size() > 1) {
        BuildNode(left, std::move(front));
      } else {
        SetNodeData(left, std::move(front));
      }
    }
    if (!hasBack) return;
    const int right = static_cast<int>(nodes.size());
    nodes.emplace_back();
    nodes[nodeIndex].right = right;
    if (back.size() == 1) {
      SetNodeData(right, std::move(back));
      return;
    }
    nodeIndex = right;
    pieces = std::move(back);
  }
}

bool BSPTree::GetVisibleSegment(Vector2 p, std::vector<VisibleSegment>& visibleSegments,
                                std::vector<Vector2>& visibleAngles) const {
  if (root < 0) return false;
  if (++queryStamp == 0) {
    // After 2^32 queries the stamps wrap: forget every cached angle once.
    std::fill(endAngles.begin(), endAngles.end(), EndAngleEntry{});
    queryStamp = 1;
  }
  if (!skipCoveredSubtrees) {
    Walk walk{p, false, false, visibleSegments, visibleAngles};
    WalkNode(walk, root);
    return false;
  }
  Walk walk{p, true, CullsBackFaces(p), visibleSegments, visibleAngles};
  // On a splitter's line the in-order walk stops: the viewer's own wall and the children on either
  // side are walked the recursive way, afresh.
  StartCovered(walk);
  if (WalkInOrder(walk) == InOrder::ON_SPLITTER_LINE) {
    StartCovered(walk);
    if (!FastWalkNode(walk, root, false) && walk.pendingCount > 0) CoverPending(walk);
  }
  visibleSegments.insert(visibleSegments.end(), walk.reports, walk.reports + walk.reportCount);
  walk.covered->CopyTo(visibleAngles);
  walk.covered->Clear();
  // The wall at the viewer's feet on another wall's line is covered without that test.
  return walk.cullBackFaces && !walk.metSplitterLine;
}

bool BSPTree::GetVisibleSplitSegment(Walk& walk, const BSPTreeNode& node) const {
  for (size_t i = 0; i < node.data.size(); ++i) {
    const BSPTreeNode::Ends& e = node.ends[i];
    if (walk.AddVisibleSegment(EndAngle(walk, e.from, e.fromId), EndAngle(walk, e.to, e.toId), node.data[i].index))
      return true;
  }
  return false;
}

bool BSPTree::WalkNode(Walk& walk, int nodeIndex) const {
  const BSPTreeNode& node = nodes[nodeIndex];
  const SegmentData& splitter = segments[node.data[0].index];
  const Vector2 p = walk.p;
  const float d = Vector2::Dot(p - splitter.p0, splitter.normal);
  if (std::fabs(d) > EPSILON) {
    const int nearChild = d > 0.0f ? node.left : node.right;
    const int farChild = d > 0.0f ? node.right : node.left;
    if (nearChild >= 0 && WalkNode(walk, nearChild)) return true;
    if (GetVisibleSplitSegment(walk, node)) return true;
    return farChild >= 0 && WalkNode(walk, farChild);
  }

  return WalkOnSplitterLine(walk, nodeIndex);
}

bool BSPTree::WalkOnSplitterLine(Walk& walk, int nodeIndex) const {
  const BSPTreeNode& node = nodes[nodeIndex];
  const SegmentData& splitter = segments[node.data[0].index];
  const Vector2 p = walk.p;
  walk.metSplitterLine = true;
  // The wall at the viewer's feet is covered in walk order, after the pieces waiting.
  if (walk.pendingCount > 0 && CoverPending(walk)) return true;
  auto child = [this, &walk](int c) { return walk.fast ? FastWalkNode(walk, c, true) : WalkNode(walk, c); };
  // The viewer stands on the splitter's line: find the wall under its feet, if any.
  const float t = Vector2::Dot(splitter.dir, p - splitter.p0);
  const BSPTreeSegment* found = nullptr;
  int r = 0;
  int o = 0;
  for (const BSPTreeSegment& piece : node.data) {
    const SegmentData& S = segments[piece.index];
    const float u0 = Vector2::Dot(splitter.dir, S.p0 - splitter.p0);
    const float u1 = Vector2::Dot(splitter.dir, S.p1 - splitter.p0);
    if (u0 < u1) {
      if (u0 - EPSILON < t && t < u1 + EPSILON) {
        r = 1;
        o = t < u0 + EPSILON ? -1 : (t > u1 - EPSILON ? 1 : 0);
        found = &piece;
        break;
      }
    } else if (u1 - EPSILON < t && t < u0 + EPSILON) {
      r = -1;
      o = t < u1 + EPSILON ? 1 : (t > u0 - EPSILON ? -1 : 0);
      found = &piece;
      break;
    }
  }
  if (found == nullptr) {
    // Seen edge-on, the node's pieces cover nothing.
    if (node.left >= 0 && child(node.left)) return true;
    return node.right >= 0 && child(node.right);
  }

  const int k = found->index;
  const SegmentData& S = segments[k];
  if (o == -1) {
    if (walk.AddVisibleSegment(PlanAngle(S.dir), PlanAngle(-S.vNormal0), k)) return true;
  } else if (o == 1) {
    if (walk.AddVisibleSegment(PlanAngle(-S.dir), PlanAngle(-S.vNormal1), k)) return true;
  } else {
    const float b = PlanAngle(-splitter.normal * static_cast<float>(r));
    if (walk.AddVisibleSegment(MathUtils::NormalizeAngle(b - 90.0f), b, k)) return true;
    if (walk.AddVisibleSegment(MathUtils::NormalizeAngle(b + 90.0f), b, k)) return true;
  }
  const int facing = r == 1 ? node.left : node.right;
  const int other = r == 1 ? node.right : node.left;
  if (facing >= 0 && child(facing)) return true;
  if (o == 0) return false;
  return other >= 0 && child(other);
}

std::vector<std::string> BSPTree::PrintLines() const {
  std::vector<std::string> lines;
  if (root >= 0) PrintNode(lines, root, 0);
  return lines;
}

}  // namespace BathroomRunGame
