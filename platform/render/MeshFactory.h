// Procedural meshes for flat-shaded casual shapes. Without `smooth` the meshes carry no normals
// and the lit shader shades each face flat; with it they get smooth normals.
#pragma once

#include <memory>

#include "platform/engine/mesh/Mesh.h"

namespace engine::MeshFactory {

// In the XY plane, facing −z (towards a default camera), centred.
std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
// Around the y axis, from −height/2 to +height/2; `bottomRadius` makes a cone or a bowl.
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24, float bottomRadius = -1,
                               bool smooth = false);
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, bool smooth = true);
// In the XZ plane around the y axis.
std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12,
                            bool smooth = true);

}  // namespace engine::MeshFactory
