// loolevels-visibility: the arcs a viewer sees on a floor plan, one JSON line per viewer.
//
//   loolevels-visibility [PLAN.json]      (no file or "-": the plan is read from standard input)
//
// Plan: {"width": W, "height": H, "polygons": [[[x, y], ...], ...], "viewers": [[x, y], ...]},
// obstacle outlines counter-clockwise. Output per viewer:
//   {"viewer": [x, y], "arcs": [[start, end, [lx, ly], [rx, ry]], ...]}
// with the arcs sorted by start angle; no arcs for a viewer inside an obstacle or outside the room.
// Bad input: one error line on standard error and exit status 2.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "games/BathroomRunGame/sight/VisibilityChecker.h"
#include "platform/engine/log/Log.h"

using BathroomRunGame::VisibilityChecker;
using BathroomRunGame::VisibleArc;
using engine::Vector2;
using nlohmann::json;

namespace {

constexpr int EXIT_BAD_INPUT = 2;

struct BadInput : std::runtime_error {
  using std::runtime_error::runtime_error;
};

float ReadNumber(const json& value, const std::string& where) {
  if (!value.is_number()) throw BadInput(where + " is not a number");
  const float f = value.get<float>();
  if (!std::isfinite(f)) throw BadInput(where + " is not a finite number");
  return f;
}

Vector2 ReadPoint(const json& value, const std::string& where) {
  if (!value.is_array() || value.size() != 2) throw BadInput(where + " is not a point [x, y]");
  return {ReadNumber(value[0], where + "[0]"), ReadNumber(value[1], where + "[1]")};
}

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

std::string ReadAll(std::istream& in) { return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}; }

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: loolevels-visibility [PLAN.json]\n");
    return EXIT_BAD_INPUT;
  }
  try {
    std::string text;
    const std::string path = argc == 2 ? argv[1] : "-";
    if (path == "-") {
      text = ReadAll(std::cin);
    } else {
      std::ifstream file(path, std::ios::binary);
      if (!file) throw BadInput("cannot read " + path);
      text = ReadAll(file);
    }
    const Plan plan = ReadPlan(text);

    VisibilityChecker checker(plan.width, plan.height);
    for (const auto& outline : plan.polygons) checker.AddPolygon(outline);
    checker.SetupFinalize();
    std::vector<VisibleArc> arcs;
    std::string out;
    for (const Vector2& viewer : plan.viewers) {
      checker.GetVisibility(viewer, arcs);
      out += ViewLine(viewer, arcs);
      out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
  } catch (const BadInput& e) {
    std::fprintf(stderr, "loolevels-visibility: bad input: %s\n", e.what());
    return EXIT_BAD_INPUT;
  } catch (const json::exception& e) {
    std::fprintf(stderr, "loolevels-visibility: bad input: %s\n", e.what());
    return EXIT_BAD_INPUT;
  }
}
