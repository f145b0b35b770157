#pragma once
// Every math type of the engine in one include.
#include "platform/engine/math/Color.h"
#include "platform/engine/math/Geometry.h"
#include "platform/engine/math/Mathf.h"
#include "platform/engine/math/Matrix4x4.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/math/Vector3.h"
