#pragma once
// The scene component holding one Bezier path, with the editor's display settings.
#include "framework/paths/PathBezier.h"
#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

class PathBezierCreator : public engine::Behaviour {
 public:
  PathBezier path;

  engine::Color anchorCol = engine::Color::red();
  engine::Color controlCol = engine::Color::white();
  engine::Color segmentCol = engine::Color::green();
  engine::Color selectedSegmentCol = engine::Color::yellow();
  float anchorDiameter = 0.1f;
  float controlDiameter = 0.075f;
  bool displayControlPoints = true;

  // A new path around the holder's world position (x, y).
  void CreatePath();
  // The editor's reset of the component.
  void Reset() { CreatePath(); }
};
