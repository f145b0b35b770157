#pragma once
// Ray lives with the other small shapes.
#include "platform/engine/math/Geometry.h"
