#pragma once
// The three view layers, drawn in this order (overlay on top), each with its own stack.
enum class UILayer : int { BACKGROUND = 0, FOREGROUND = 1, OVERLAY = 2, COUNT = 3 };
