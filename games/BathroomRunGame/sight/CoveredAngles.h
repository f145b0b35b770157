#pragma once
// The angles a sight walk has covered: sorted, disjoint closed intervals (touching ones merge), kept
// as two arrays, the starts and the ends. Covering an interval reports the parts of it that were
// not covered yet. A short list is worked on in the processor's vector lanes where it has them
// (AVX2 or AVX-512): each covering waits for the one before it, so its steps are the walk's
// longest chain.
#include <utility>
#include <vector>

#include "platform/engine/math/Vector2.h"

namespace BathroomRunGame {

class CoveredAngles {
 public:
  // A reported part: the wall's segment index and the angle range (start, end).
  using Report = std::pair<int, engine::Vector2>;
  // Lists shorter than this are covered in the lanes.
  static constexpr int LANES = 16;
  static constexpr float TOLERANCE = 1e-5f;

  CoveredAngles() { Reserve(0); }
  // Room for this many intervals; empties the list.
  void Reserve(int capacity);
  // The list becomes these intervals (sorted and disjoint), with room for two more.
  void Assign(const std::vector<engine::Vector2>& intervals);
  void CopyTo(std::vector<engine::Vector2>& intervals) const;
  void Clear();

  int Count() const { return n; }
  int Capacity() const { return capacity; }
  // The ends; slot -1 ends before every angle, and every slot from Count() on is UNCOVERED.
  const float* Ends() const { return ends; }

  // Reports through reports (after the first reportCount entries, with room for every gap and two
  // more, and for four at least) every part of [a0, a1] (a0 <= a1) not covered yet and merges the
  // interval into the list; answers whether the whole turn is covered. There must be room for one
  // more interval.
  bool CoverOrdered(Report* reports, int& reportCount, float a0, float a1, int index);
  // Covers a span of less than a half-turn as it is; a wider one crosses 0 and is covered in two
  // parts, (0, lo) then (hi, 360).
  bool CoverSpan(Report* reports, int& reportCount, float a0, float a1, int index);
  // CoverSpan of count spans, the ends of span i at angles[2 i] and angles[2 i + 1], for segment
  // indices[i]; stops once the whole turn is covered, answering true.
  bool CoverSpans(Report* reports, int& reportCount, const float* angles, const int* indices, int count);
  // CoverOrdered without the lanes, for any length: the reference the lanes are tested against.
  bool CoverCounted(Report* reports, int& reportCount, float a0, float a1, int index);
  bool FullTurn() const { return IsFullTurn(n, starts[0], ends[0]); }
  // Whether a list of n intervals, the first one given, is the whole turn.
  static bool IsFullTurn(int n, float start, float end);

  // The last interval starting at or before a, or -1.
  int LastStartAtOrBefore(float a) const;
  // Whether [lo, hi] lies within one closed interval (touching ends count as inside).
  bool Holds(float lo, float hi) const;
  // For count pieces (at most 32) with the rough angles of both ends side by side, bit i set when
  // piece i lies, widened by margin, wholly within one interval and spans less than a half-turn.
  unsigned RoughlyHeld(const float* rough, int count, float margin) const;

  // The lanes that serve: the widest the processor has (AVX2 in two registers an array, AVX-512
  // in one), unless narrower ones are asked for, as tests do to check each kind.
  enum class Lanes { NONE, AVX2, AVX512 };
  static Lanes Widest();
  static void Use(Lanes lanes);

 private:
  std::vector<float> buffer;
  float* starts = nullptr;
  float* ends = nullptr;
  int n = 0;
  int capacity = 0;
};

}  // namespace BathroomRunGame
