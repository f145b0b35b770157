// Reading a bathroom-run level's floor plan from its content: obstacle outlines and guard
// routes as [x, z] plan points.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/math/Vector2.h"

namespace BathroomRunGame {

// An obstacle outline: at least three [x, z] points and no vertex equal to the next one (a wall
// of zero length has no direction). False with the reason in `why` otherwise.
bool ReadOutline(const nlohmann::json& value, std::vector<engine::Vector2>& outline, std::string& why);
// A guard's route: any number of [x, z] points (none: the guard keeps its post). False with the
// reason when it is not a list of points.
bool ReadRoute(const nlohmann::json& value, std::vector<engine::Vector2>& route, std::string& why);

}  // namespace BathroomRunGame
