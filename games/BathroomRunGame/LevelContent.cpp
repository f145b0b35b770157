/*
 * Checks plan points read from level content and turns them into vectors, with a reason for the
 * level's author when they don't fit. Outlines get further checks on top of the shared point
 * reader; routes don't.
 */
#include "games/BathroomRunGame/LevelContent.h"

namespace BathroomRunGame {

using engine::Vector2;

namespace {

// The list is cleared first; after a failure it holds the points before the bad one, so callers
// must not use it.
bool ReadPoints(const nlohmann::json& value, std::vector<Vector2>& points, std::string& why) {
  points.clear();
  if (!value.is_array()) {
    why = "must be a list of [x, z] points";
    return false;
  }
  for (const auto& p : value) {
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      why = "every point must be [x, z]";
      return false;
    }
    points.emplace_back(p[0].get<float>(), p[1].get<float>());
  }
  return true;
}

}  // namespace

bool ReadOutline(const nlohmann::json& value, std::vector<Vector2>& outline, std::string& why) {
  if (!ReadPoints(value, outline, why)) return false;
  if (outline.size() < 3) {
    why = "has " + std::to_string(outline.size()) + " points; an outline needs at least three corners";
    return false;
  }
  // The wrap also compares the last corner with the first, so an outline that repeats its start to
  // close itself is refused.
  for (size_t k = 0; k < outline.size(); ++k) {
    if (outline[k] == outline[(k + 1) % outline.size()]) {
      why = "repeats vertex " + std::to_string(k) + " (a wall of zero length)";
      return false;
    }
  }
  return true;
}

bool ReadRoute(const nlohmann::json& value, std::vector<Vector2>& route, std::string& why) {
  return ReadPoints(value, route, why);
}

}  // namespace BathroomRunGame
