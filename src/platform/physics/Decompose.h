#pragma once
// Splits a simple polygon (either winding) into convex pieces of at most maxVertices corners,
// counter-clockwise: ear clipping, then merging neighbours while the result stays convex.
#include <vector>

#include "platform/Math.h"

namespace engine {

std::vector<std::vector<Vec2>> DecomposePolygon(const std::vector<Vec2>& points, int maxVertices = 8);
float SignedArea(const std::vector<Vec2>& points);
bool IsConvex(const std::vector<Vec2>& ccwPoints);

}  // namespace engine
