#pragma once
// Bounds lives with the other small shapes.
#include "platform/engine/math/Geometry.h"
