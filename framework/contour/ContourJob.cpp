/*
 * Applies a list of cuts given as JSON and writes the resulting contours back as JSON. RunCutJob
 * loads the contours, passes the cuts in order to Cut, each working on what the earlier ones left,
 * then formats the points. The readers throw BadInput at the first value they refuse, and
 * RunCutJob turns that into the error text. Output is set only at the end, so a bad last cut
 * leaves no partial result.
 */
#include "framework/contour/ContourJob.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "framework/contour/ContourCut.h"

namespace contour {
namespace {

using nlohmann::json;

// Carries the refusal text up to RunCutJob. It does not derive from std::exception, so it needs
// its own catch.
struct BadInput {
  std::string what;
};

// The magnitude is checked before narrowing to float; where names the value in the message, as in
// "contour 0 point 2 x".
float Number(const json& v, const std::string& where) {
  if (!v.is_number()) throw BadInput{where + " is not a number"};
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1e6) throw BadInput{where + " is not a finite coordinate"};
  return static_cast<float>(d);
}

Vector2 Point(const json& v, const std::string& where) {
  if (!v.is_array() || v.size() != 2) throw BadInput{where + " is not an [x, y] pair"};
  return Vector2(Number(v[0], where + " x"), Number(v[1], where + " y"));
}

float Radius(const json& v, const std::string& where) {
  float r = Number(v, where);
  // Tested after narrowing, so a tiny positive value such as 1e-60 arrives here as 0 and is
  // refused.
  if (r <= 0.0f) throw BadInput{where + " must be positive"};
  return r;
}

void Cut(ContourShape& shape, const json& cut, const std::string& where) {
  if (!cut.is_object() || cut.size() != 1) throw BadInput{where + " must hold exactly one of capsule, circle, quad"};
  // Through the object's own iterator: a binding into *items().begin() outlives its temporary.
  const auto member = cut.begin();
  const std::string& kind = member.key();
  const json& v = member.value();
  if (kind == "capsule" || kind == "circle") {
    const bool capsule = kind == "capsule";
    if (!v.is_array() || v.size() != (capsule ? 3u : 2u)) {
      throw BadInput{where + (capsule ? " capsule must be [[x0, y0], [x1, y1], r]" : " circle must be [[x, y], r]")};
    }
    Vector2 a = Point(v[0], where + " centre");
    // A circle is a capsule with equal ends, which MakeCapsuleContour draws as one ring.
    Vector2 b = capsule ? Point(v[1], where + " end") : a;
    float r = Radius(v[capsule ? 2 : 1], where + " radius");
    // Ends (0, 0) and (4, 0) with r = 1 give the box (-1, -1) to (5, 1).
    Vector2 lo(std::fmin(a.x, b.x) - r, std::fmin(a.y, b.y) - r), hi(std::fmax(a.x, b.x) + r, std::fmax(a.y, b.y) + r);
    if (shape.BoxMeets(lo, hi)) shape.CutCapsule(a, b, r);
  } else if (kind == "quad") {
    if (!v.is_array() || v.size() != 4) throw BadInput{where + " quad must be four [x, y] corners"};
    Vector2 c[4];
    for (int i = 0; i < 4; ++i) c[i] = Point(v[i], where + " corner " + std::to_string(i));
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
      lo = Vector2::Min(lo, p);
      hi = Vector2::Max(hi, p);
    }
    // A quad that misses the box, or that CutQuad declines as degenerate, leaves the shape as it
    // was and raises no error.
    if (shape.BoxMeets(lo, hi)) shape.CutQuad(c[0], c[1], c[2], c[3]);
  } else {
    throw BadInput{where + " has unknown kind \"" + kind + "\""};
  }
}

// Drops the digits that widening a float adds: 0.1f is about 0.10000000149 as a double and comes
// out as 0.1.
double Tidy(float v) { return std::nearbyint(static_cast<double>(v) * 1e6) / 1e6; }

}  // namespace

bool RunCutJob(std::string_view input, std::string& output, std::string& error) {
  try {
    json doc = json::parse(input.begin(), input.end());
    if (!doc.is_object() || !doc.contains("contours")) throw BadInput{"input must be an object with \"contours\""};
    const json& contours = doc["contours"];
    if (!contours.is_array()) throw BadInput{"\"contours\" must be an array"};
    ContourShape shape;
    for (size_t i = 0; i < contours.size(); ++i) {
      const std::string where = "contour " + std::to_string(i);
      if (!contours[i].is_array() || contours[i].size() < 3) throw BadInput{where + " must have at least 3 points"};
      Contour c;
      for (size_t k = 0; k < contours[i].size(); ++k) {
        Vector2 p = Point(contours[i][k], where + " point " + std::to_string(k));
        c.push_back(Vector3(p.x, p.y, shape.Z));
      }
      if (HasClockwise(c)) std::reverse(c.begin(), c.end());  // as drawing would leave it
      shape.points.push_back(std::move(c));
    }
    // The points were filled by hand; without this BoxMeets would answer false and each cut would
    // be skipped.
    shape.UpdateBounds();
    if (doc.contains("cuts")) {
      const json& cuts = doc["cuts"];
      if (!cuts.is_array()) throw BadInput{"\"cuts\" must be an array"};
      for (size_t i = 0; i < cuts.size(); ++i) Cut(shape, cuts[i], "cut " + std::to_string(i));
    }
    json out = json::array();
    for (const Contour& c : shape.points) {
      json pts = json::array();
      for (const Vector3& p : c) pts.push_back(json::array({Tidy(p.x), Tidy(p.y)}));
      out.push_back(std::move(pts));
    }
    output = json{{"contours", std::move(out)}}.dump();
    return true;
  } catch (const json::exception& e) {
    error = std::string("input is not valid JSON: ") + e.what();
  } catch (const BadInput& e) {
    error = e.what;
  }
  return false;
}

}  // namespace contour
