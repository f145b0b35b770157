#pragma once
// Vector4 and Vector2Int live beside Vector3.
#include "platform/engine/math/Vector3.h"
