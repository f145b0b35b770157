// Subtraction of one cut from a shape's contours: find where the cut crosses each contour, then
// either bridge a cut lying wholly inside one contour into it as a hole, or walk from crossing
// to crossing along the cut and the crossed contours; the traced contours are then cleaned of
// repeated and straight-through points and split where they touch or cross themselves.
#include <algorithm>
#include <cmath>
#include <limits>

#include "framework/common/Logger.h"
#include "framework/contour/ContourCut.h"

namespace contour {
namespace {

constexpr std::string_view TAG = "[Contour]";

// Angle of direction d from +y, counter-clockwise positive, plus 180: within 0 .. 360.
double Alpha(Vector3 d) {
  double x = d.x, y = d.y;
  double a = std::atan2(std::fabs(x), y) * (180.0 / 3.14159265358979323846);
  if (-x < 0.0) a = -a;
  return a + 180.0;
}

void AddUnique(std::vector<int>& list, int v) {
  if (std::find(list.begin(), list.end(), v) == list.end()) list.push_back(v);
}

// Step 1: crossings of the cut with existing contour i; returns whether every cut vertex lies
// inside that contour.
bool FindCrossings(const Contour& O, const Contour& cut, int i, std::vector<CrossPoint>& cross) {
  const int n = static_cast<int>(O.size());
  const int cm = static_cast<int>(cut.size());
  const Box2 oBox = BoxOf(O);
  const Box2 cutBox = BoxOf(cut);
  if (n == 0 || !oBox.Overlaps(cutBox, 2.0f * EPS)) return false;  // nothing can cross or lie inside

  // Boxes of each contour vertex with its two edges, so that the pairs of edges far from the
  // cut's two edges at E are skipped without rounding anything.
  thread_local std::vector<Box2> around;
  around.resize(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const Vector3 A = O[k == 0 ? n - 1 : k - 1], B = O[k], B1 = O[k + 1 == n ? 0 : k + 1];
    around[k] = {Min(A.x, Min(B.x, B1.x)), Min(A.y, Min(B.y, B1.y)), Max(A.x, Max(B.x, B1.x)),
                 Max(A.y, Max(B.y, B1.y))};
  }
  int inside = 0;
  for (int m = 0; m < cm; ++m) {
    const Vector3 D = cut[m == 0 ? cm - 1 : m - 1], E = cut[m], E1 = cut[m + 1 == cm ? 0 : m + 1];
    const Box2 near{Min(D.x, Min(E.x, E1.x)), Min(D.y, Min(E.y, E1.y)), Max(D.x, Max(E.x, E1.x)),
                    Max(D.y, Max(E.y, E1.y))};
    if (!near.Overlaps(oBox, 2.0f * EPS)) {
      if (oBox.Contains(E, EPS) && IsInside(O, E)) ++inside;
      continue;
    }
    for (int k = 0; k < n; ++k) {
      if (!around[k].Overlaps(near, 2.0f * EPS)) continue;
      const Vector3 A = O[k == 0 ? n - 1 : k - 1], B = O[k], B1 = O[k + 1 == n ? 0 : k + 1];

      Vector3 P, Q;
      bool has = Intersect(A, B, D, E, P);
      if (!has || Equals(P, A)) {
        if (Intersect(A, B, E, E1, Q) && Equals(Q, E)) {
          P = E;
          has = true;
        }
      }
      if (!has || Equals(P, A)) {
        if (Intersect(B, B1, D, E, Q) && Equals(Q, B)) {
          P = B;
          has = true;
        }
      }
      if (!has || Equals(P, A)) {
        if (Intersect(B, B1, E, E1, Q) && Equals(Q, B) && Equals(Q, E)) {
          P = B;
          has = true;
        }
      }
      if (!has || Equals(P, A) || Equals(P, D)) continue;
      const Vector3 outB = Equals(P, B) ? B1 : B;
      const Vector3 outE = Equals(P, E) ? E1 : E;
      if (Equals(A, outB)) continue;

      // The cut runs clockwise, so its inside near P is the sector from D counter-clockwise to
      // where the cut leaves P.
      const double lo = Alpha(D - P), hi = Alpha(outE - P);
      auto inSector = [&](double a) { return lo <= hi ? (a >= lo && a <= hi) : (a >= lo || a <= hi); };
      const double aA = Alpha(A - P), aB = Alpha(outB - P);
      bool inA = inSector(aA), inB = inSector(aB);
      bool tA = aA == lo || aA == hi, tB = aB == lo || aB == hi;
      if (!(inA && inB) && tA != tB) {
        if (tA && inA == inB) inA = !inA;
        if (tB && inB == inA) inB = !inB;
        tA = tB = false;
      }
      if (tA || tB || inA == inB) continue;
      CrossPoint c;
      c.NewPoint = Vector3(P.x, P.y, 0.0f);
      c.idContour = i;
      c.j = k;
      c.last_j = m;
      c.isIN = inB;
      cross.push_back(c);
    }
    if (oBox.Contains(E, EPS) && IsInside(O, E)) ++inside;
  }
  return inside == cm;
}

bool WhollyInside(const Contour& O, const Contour& cut, const Box2& cutBox) {
  if (O.empty()) return false;
  for (const Vector3& p : O) {
    if (!cutBox.Contains(p, EPS) || !IsInside(cut, p)) return false;
  }
  return true;
}

double SegmentDistance(Vector3 a, Vector3 b, Vector3 p) {
  double dx = b.x - a.x, dy = b.y - a.y, px = p.x - a.x, py = p.y - a.y;
  double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? std::clamp((px * dx + py * dy) / len2, 0.0, 1.0) : 0.0;
  double ex = px - t * dx, ey = py - t * dy;
  return std::sqrt(ex * ex + ey * ey);
}

// Whether the bridge O[i]-H[j] crosses (touching included) no edge of O or H other than the
// two edges at each of its ends. Passing within one grid step of another vertex counts as
// touching: such a bridge would leave a zero-width spike that later cuts cannot trace.
bool BridgeClear(const Contour& O, int i, const Contour& H, int j) {
  const Vector3 a = O[i], b = H[j];
  Vector3 x;
  const int n = static_cast<int>(O.size()), h = static_cast<int>(H.size());
  for (int e = 0; e < n; ++e) {
    if (e != i && SegmentDistance(a, b, O[e]) < EPS) return false;
  }
  for (int e = 0; e < h; ++e) {
    if (e != j && SegmentDistance(a, b, H[e]) < EPS) return false;
  }
  for (int e = 0; e < n; ++e) {
    int f = e + 1 == n ? 0 : e + 1;
    if (e == i || f == i) continue;
    if (Intersect(a, b, O[e], O[f], x)) return false;
  }
  for (int e = 0; e < h; ++e) {
    int f = e + 1 == h ? 0 : e + 1;
    if (e == j || f == j) continue;
    if (Intersect(a, b, H[e], H[f], x)) return false;
  }
  return true;
}

// Step 3: the cut lies inside O with no crossing: split O into two contours along two bridges.
// Each (outer, hole) vertex pair is tried at most once per bridge, so the search always ends.
bool BridgeHole(std::vector<Contour>& C, int outer, int b) {
  const Contour& O = C[outer];
  const Contour& H = C[b];
  const int n = static_cast<int>(O.size()), h = static_cast<int>(H.size());
  int i1 = -1, j1 = -1, i2 = -1, j2 = -1;
  for (int i = 0; i < n && i1 < 0; ++i) {
    for (int j = 0; j < h; ++j) {
      if (BridgeClear(O, i, H, j)) {
        i1 = i;
        j1 = j;
        break;
      }
    }
  }
  if (i1 < 0) return false;
  Vector3 x;
  for (int i = i1 + 1; i < n && i2 < 0; ++i) {
    for (int j = 0; j < h; ++j) {
      if (j == j1) continue;
      if (BridgeClear(O, i, H, j) && !Intersect(O[i], H[j], O[i1], H[j1], x)) {
        i2 = i;
        j2 = j;
        break;
      }
    }
  }
  if (i2 < 0) return false;

  Contour first, second;
  for (int j = j2;; j = (j + 1) % h) {
    first.push_back(H[j]);
    if (j == j1) break;
  }
  for (int i = i1;; i = (i + 1) % n) {
    first.push_back(O[i]);
    if (i == i2) break;
  }
  for (int j = j1;; j = (j + 1) % h) {
    second.push_back(H[j]);
    if (j == j2) break;
  }
  for (int i = i2;; i = (i + 1) % n) {
    second.push_back(O[i]);
    if (i == i1) break;
  }
  C.push_back(std::move(first));
  C.push_back(std::move(second));
  return true;
}

// Step 4: walk from crossing to crossing, alternating between the cut and the crossed contours.
void Trace(std::vector<Contour>& C, int b, float z, std::vector<CrossPoint>& cross) {
  C.emplace_back();
  size_t t = C.size() - 1;
  const int total = static_cast<int>(cross.size());
  int cur = 0, visited = 0;
  while (visited < total) {
    CrossPoint& cp = cross[cur];
    if (!cp.isSelect) {
      cp.isSelect = true;
      ++visited;
      C[t].push_back(Vector3(Round(cp.NewPoint.x), Round(cp.NewPoint.y), z));
      const Contour& path = cp.isIN ? C[b] : C[cp.idContour];
      const int size = static_cast<int>(path.size());
      const int start = cp.isIN ? cp.last_j : cp.j;
      Vector3 prev = cp.NewPoint;
      int idx = start, next = -1;
      bool wrapped = false;
      while (size > 0) {
        const Vector3 V = path[idx];
        float best = std::numeric_limits<float>::infinity();
        for (int q = 0; q < total; ++q) {
          if (q == cur || cross[q].idContour != cp.idContour) continue;
          // Only crossings found on this very edge: in a thin sliver the point-on-segment
          // tolerance would also accept a crossing of the neighbouring edge.
          if ((cp.isIN ? cross[q].last_j : cross[q].j) != idx) continue;
          if (!HasPointLies(prev, V, cross[q].NewPoint)) continue;
          float d = DistanceXY(prev, cross[q].NewPoint);
          if (d < best) {
            best = d;
            next = q;
          }
        }
        if (next >= 0) break;
        // A full turn without meeting a crossing; the edge back into the start was tested first,
        // as a second crossing on the starting edge lies there.
        if (wrapped && idx == start) break;
        C[t].push_back(Vector3(V.x, V.y, z));
        prev = V;
        if (++idx >= size) {
          idx = 0;
          wrapped = true;
        }
      }
      if (next >= 0) cur = next;
    } else {
      for (int q = 0; q < total; ++q) {
        if (!cross[q].isSelect) {
          cur = q;
          break;
        }
      }
      if (C[t].size() < 3) {
        C[t].clear();
      } else {
        C.emplace_back();
        t = C.size() - 1;
      }
    }
  }
}

// Step 5: drop repeated and straight-through points, and split the contour where it touches or
// crosses itself; the split-off loops are appended to the list.
// A point that other staying contours also have (the ends of a bridge) is never dropped as
// straight-through: dropping it in one contour only would make the two contours overlap.
bool SharedWithOthers(const std::vector<Contour>& C, size_t ci, int b, const std::vector<int>& del, Vector3 p) {
  for (size_t o = 0; o < C.size(); ++o) {
    if (o == ci || static_cast<int>(o) == b) continue;
    if (static_cast<int>(o) < b && std::find(del.begin(), del.end(), static_cast<int>(o)) != del.end()) continue;
    for (const Vector3& q : C[o]) {
      if (Equals(p, q)) return true;
    }
  }
  return false;
}

void Clean(std::vector<Contour>& C, size_t ci, int b, const std::vector<int>& del, float z) {
  // Each restart removes a point or moves one onto a crossing; this bound is never reached by a
  // sane contour and keeps a corrupt one from hanging the game.
  size_t budget = 64 * (C[ci].size() + 16) * (C[ci].size() + 16);
  size_t k = 0;
  while (k < C[ci].size()) {
    Contour* c = &C[ci];
    size_t sz = c->size();
    const Vector3 next = (*c)[(k + 1) % sz], prev = (*c)[(k + sz - 1) % sz];
    if (Equals((*c)[k], next) || (HasPointLies(prev, next, (*c)[k]) && !SharedWithOthers(C, ci, b, del, (*c)[k]))) {
      c->erase(c->begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    for (size_t m = k + 1; m < c->size();) {
      if (budget-- == 0) {
        Brivolt::Logger::Warning(" contour cleaning gave up on a corrupt contour", TAG);
        return;
      }
      sz = c->size();
      auto at = [&](size_t i) { return c->begin() + static_cast<std::ptrdiff_t>(i); };
      if (Equals((*c)[m], (*c)[k])) {
        Contour loop(at(k + 1), at(m + 1));
        c->erase(at(k + 1), at(m + 1));
        if (m - k > 2) {
          C.push_back(std::move(loop));
          c = &C[ci];
        }
        m = k + 1;
        continue;
      }
      Vector3 X;
      const Vector3 k1 = (*c)[(k + 1) % sz], m1 = (*c)[(m + 1) % sz];
      if (Intersect((*c)[k], k1, (*c)[m], m1, X) && !Equals(X, k1) && !Equals(X, m1)) {
        const Vector3 Xz(X.x, X.y, z);
        Contour L(at(k + 1), at(m + 1));
        if (!Equals(X, (*c)[k]) && !Equals(X, (*c)[m])) {
          c->erase(at(k + 2), at(m + 1));
          (*c)[k + 1] = Xz;
          L.push_back(Xz);
        } else if (Equals(X, (*c)[m])) {
          c->erase(at(k + 2), at(m + 1));
          (*c)[k + 1] = Xz;
        } else {
          c->erase(at(k + 1), at(m + 1));
          L.push_back(Xz);
        }
        C.push_back(std::move(L));
        c = &C[ci];
        m = k + 1;
        continue;
      }
      ++m;
    }
    ++k;
  }
}

bool ReproducesCut(const Contour& c, const Contour& cut) {
  if (c.size() != cut.size()) return false;
  for (const Vector3& p : c) {
    bool found = false;
    for (const Vector3& q : cut) {
      if (Equals(p, q)) {
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

}  // namespace

bool ReContours(std::vector<Contour>& C, float z, CutScratch& scratch) {
  std::vector<CrossPoint>& cross = scratch.crossPoint;
  std::vector<int>& del = scratch.delContours;
  cross.clear();
  del.clear();
  if (C.empty()) return false;
  const int b = static_cast<int>(C.size()) - 1;

  int containing = -1, containCount = 0;
  for (int i = 0; i < b; ++i) {
    const size_t before = cross.size();
    const bool holds = FindCrossings(C[i], C[b], i, cross);
    if (cross.size() - before == 1) cross.pop_back();  // a lone crossing is only a touch
    // Every cut vertex inside is not enough: between two vertices the cut may still pass out
    // through a narrow part of the contour, and those crossings must be traced.
    if (holds && cross.size() == before) {
      containing = i;
      ++containCount;
    }
  }

  for (const CrossPoint& c : cross) AddUnique(del, c.idContour);
  AddUnique(del, b);
  const Box2 cutBox = BoxOf(C[b]);
  for (int i = 0; i < b; ++i) {
    if (WhollyInside(C[i], C[b], cutBox)) AddUnique(del, i);
  }

  bool produced = false;
  if (cross.empty() && containCount == 1) {
    if (!BridgeHole(C, containing, b)) {
      Brivolt::Logger::Warning(" a hole cut found no clear bridges; the shape is left as it was", TAG);
      C.resize(static_cast<size_t>(b));
      return false;
    }
    AddUnique(del, containing);
    produced = true;
  } else if (!cross.empty()) {
    Trace(C, b, z, cross);
    produced = true;
  }

  bool reproduced = false;
  for (size_t ci = static_cast<size_t>(b) + 1; ci < C.size();) {
    Clean(C, ci, b, del, z);
    if (C[ci].size() <= 2) {
      C.erase(C.begin() + static_cast<std::ptrdiff_t>(ci));
      continue;
    }
    if (ReproducesCut(C[ci], C[b])) reproduced = true;
    ++ci;
  }
  if (reproduced) {
    C.resize(static_cast<size_t>(b));
    return true;
  }

  std::vector<int> order = del;
  std::sort(order.begin(), order.end(), std::greater<int>());
  for (int i : order) C.erase(C.begin() + i);
  return produced;
}

}  // namespace contour
