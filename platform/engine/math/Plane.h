#pragma once
// Plane lives with the other small shapes.
#include "platform/engine/math/Geometry.h"
