/*
 * Turns the JSON text of a floor plan into one line of visible arcs per viewer. ReadPlan checks
 * and copies the whole plan before the checker sees any of it; RunVisibilityJob then adds the
 * outlines, finalizes the checker once and queries it for each viewer, and ViewLine formats the
 * answers. The reading helpers report a problem by throwing BadInput, which RunVisibilityJob turns
 * into false and an error text.
 */
#include "tools/loolevels-visibility/VisibilityJob.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/BathroomRunGame/sight/VisibilityChecker.h"

using BathroomRunGame::VisibilityChecker;
using BathroomRunGame::VisibleArc;
using engine::Vector2;
using nlohmann::json;

namespace {

// A type of its own, so that RunVisibilityJob catches faults of the plan while unrelated
// exceptions, such as running out of memory, still reach the caller.
struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

float ReadNumber(const json& value, const std::string& where) {
  if (!value.is_number()) throw BadInput(where + " is not a number");
  const float f = value.get<float>();
  // A number can be fine in JSON and still exceed a float: 1e39 becomes infinity here and is
  // refused.
  if (!std::isfinite(f)) throw BadInput(where + " is not a finite number");
  return f;
}

Vector2 ReadPoint(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2) throw BadInput(where + " is not a point [x, y]");
  return {ReadNumber(value[0], where + "[0]"), ReadNumber(value[1], where + "[1]")};
}

// The result refers into the parsed document and is valid only while that document lives; ReadPlan
// copies the values out before its own goes away.
const json& Member(const json& plan, const char* name) {
  const auto it = plan.find(name);
  if (it == plan.end()) throw BadInput(std::string("missing member \"") + name + "\"");
  return *it;
}

struct Plan {
  float width = 0, height = 0;
  std::vector<std::vector<Vector2>> polygons;
  std::vector<Vector2> viewers;
};

Plan ReadPlan(const std::string& text) {
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    throw BadInput(std::string("the input is not JSON (") + e.what() + ")");
  }
  // Without this test an input such as [] would be reported as a missing "width".
  if (!doc.is_object()) throw BadInput("the plan is not a JSON object");
  Plan plan;
  plan.width = ReadNumber(Member(doc, "width"), "width");
  plan.height = ReadNumber(Member(doc, "height"), "height");
  if (plan.width <= 0 || plan.height <= 0) throw BadInput("width and height must be positive");
  const json& polygons = Member(doc, "polygons");
  if (!polygons.is_array()) throw BadInput("\"polygons\" is not an array");
  for (size_t i = 0; i < polygons.size(); ++i) {
    const std::string where = "polygons[" + std::to_string(i) + "]";
    if (!polygons[i].is_array()) throw BadInput(where + " is not an array of points");
    if (polygons[i].size() < 3) throw BadInput(where + " has fewer than 3 points");
    std::vector<Vector2> outline;
    for (size_t k = 0; k < polygons[i].size(); ++k)
      outline.push_back(ReadPoint(polygons[i][k], where + "[" + std::to_string(k) + "]"));
    plan.polygons.push_back(std::move(outline));
  }
  const json& viewers = Member(doc, "viewers");
  if (!viewers.is_array()) throw BadInput("\"viewers\" is not an array");
  for (size_t i = 0; i < viewers.size(); ++i)
    plan.viewers.push_back(ReadPoint(viewers[i], "viewers[" + std::to_string(i) + "]"));
  return plan;
}

// Shortest text that reads back as the same float.
void AppendNumber(std::string& out, float f) {
  // The longest shortest-form float, such as -1.17549435e-38, needs 15 characters, so the buffer
  // cannot run out and the error code needs no test.
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, f);
  out.append(buf, res.ptr);
}

void AppendPoint(std::string& out, Vector2 p) {
  out += '[';
  AppendNumber(out, p.x);
  out += ", ";
  AppendNumber(out, p.y);
  out += ']';
}

// A viewer at (1, 2.5) without arcs gives {"viewer": [1, 2.5], "arcs": []}. The caller adds the
// line end.
std::string ViewLine(Vector2 viewer, const std::vector<VisibleArc>& arcs) {
  std::string out = "{\"viewer\": ";
  AppendPoint(out, viewer);
  out += ", \"arcs\": [";
  for (size_t i = 0; i < arcs.size(); ++i) {
    if (i > 0) out += ", ";
    out += '[';
    AppendNumber(out, arcs[i].angleRange.x);
    out += ", ";
    AppendNumber(out, arcs[i].angleRange.y);
    out += ", ";
    AppendPoint(out, arcs[i].leftPoint);
    out += ", ";
    AppendPoint(out, arcs[i].rightPoint);
    out += ']';
  }
  out += "]}";
  return out;
}

}  // namespace

bool RunVisibilityJob(const std::string& text, std::string& output, std::string& error) {
  try {
    const Plan plan = ReadPlan(text);
    VisibilityChecker checker(plan.width, plan.height);
    for (const auto& outline : plan.polygons) checker.AddPolygon(outline);
    checker.SetupFinalize();
    std::vector<VisibleArc> arcs;
    // Reached only once the plan has been accepted, so a refused plan leaves the caller's output
    // as it was.
    output.clear();
    for (const Vector2& viewer : plan.viewers) {
      checker.GetVisibility(viewer, arcs);
      output += ViewLine(viewer, arcs);
      output += '\n';
    }
    return true;
  } catch (const BadInput& e) {
    error = e.what();
  } catch (const json::exception& e) {
    // Catches JSON errors other than parse errors, such as the out-of-range error the parser
    // throws for 1e999.
    error = e.what();
  }
  return false;
}
