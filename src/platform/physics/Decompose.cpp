/*
 * Turns a polygon outline into convex pieces. DecomposePolygon cleans the corners and makes them
 * counter-clockwise, and returns the outline whole if it is already convex and small enough.
 * Otherwise it clips ears into triangles, merges triangles across shared edges, and copies the
 * points out. The work in between is on indices into the cleaned corners, so shared edges are
 * matched by integer equality, not by comparing floats.
 */
#include "platform/physics/Decompose.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr float kEps = 1e-9f;

// Positive for a left turn at b, negative for a right turn, near zero when straight: (0,0), (1,0),
// (1,1) gives 1.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Vec2::Cross(b - a, c - b); }

// Expects a counter-clockwise triangle. The tolerance counts points on the border as inside, so a
// corner touching an ear blocks it.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Vec2::Cross(b - a, p - a) >= -kEps && Vec2::Cross(c - b, p - b) >= -kEps &&
         Vec2::Cross(a - c, p - c) >= -kEps;
}

bool ConvexIndices(const std::vector<int>& poly, const std::vector<Vec2>& v) {
  size_t n = poly.size();
  for (size_t i = 0; i < n; ++i)
    if (Turn(v[poly[i]], v[poly[(i + 1) % n]], v[poly[(i + 2) % n]]) < -1e-7f) return false;
  return true;
}
}  // namespace

// Shoelace sum, positive for counter-clockwise: the unit square from the origin sums to 2 and
// returns 1.
float SignedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
  return a * 0.5f;
}

bool IsConvex(const std::vector<Vec2>& p) {
  for (size_t i = 0, n = p.size(); i < n; ++i)
    if (Turn(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
  return true;
}

std::vector<std::vector<Vec2>> DecomposePolygon(const std::vector<Vec2>& input, int maxVertices) {
  // Drop repeated and collinear corners; they only make slivers.
  std::vector<Vec2> v;
  for (Vec2 p : input)
    if (v.empty() || (p - v.back()).SqrLength() > 1e-10f) v.push_back(p);
  while (v.size() > 1 && (v.front() - v.back()).SqrLength() <= 1e-10f) v.pop_back();
  if (SignedArea(v) < 0) std::reverse(v.begin(), v.end());
  // After an erase i stays put, because the next corner has slid into its place. Stops at three
  // corners.
  for (size_t i = 0; v.size() > 3 && i < v.size();) {
    size_t n = v.size();
    if (std::fabs(Turn(v[(i + n - 1) % n], v[i], v[(i + 1) % n])) < 1e-9f) v.erase(v.begin() + static_cast<long>(i));
    else ++i;
  }
  if (v.size() < 3) return {};
  if (IsConvex(v) && static_cast<int>(v.size()) <= maxVertices) return {v};

  // Ear clipping into triangles of indices.
  std::vector<int> ring(v.size());
  for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
  std::vector<std::vector<int>> polys;
  while (ring.size() > 3) {
    size_t n = ring.size();
    bool clipped = false;
    for (size_t i = 0; i < n; ++i) {
      int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      // Reflex and flat corners cannot be ears.
      if (Turn(v[a], v[b], v[c]) <= kEps) continue;
      bool empty = true;
      for (int k : ring)
        if (k != a && k != b && k != c && InTriangle(v[k], v[a], v[b], v[c])) { empty = false; break; }
      if (!empty) continue;
      polys.push_back({a, b, c});
      // Dropping b leaves a-c as an edge of the ring, so a later piece holds it in the opposite
      // direction.
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not simple: keep what was clipped
  }
  if (ring.size() == 3) polys.push_back(ring);

  // Merge pieces across shared diagonals while convex and small enough.
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t p = 0; p < polys.size() && !merged; ++p) {
      for (size_t q = p + 1; q < polys.size() && !merged; ++q) {
        auto& A = polys[p];
        auto& B = polys[q];
        // The two shared corners count once: two triangles merge into 3 + 3 - 2 = 4 corners.
        if (static_cast<int>(A.size() + B.size()) - 2 > maxVertices) continue;
        for (size_t i = 0; i < A.size() && !merged; ++i) {
          int u = A[i], w = A[(i + 1) % A.size()];
          for (size_t j = 0; j < B.size(); ++j) {
            // Both pieces run counter-clockwise, so an edge u-w of A appears in B as w-u.
            if (B[j] != w || B[(j + 1) % B.size()] != u) continue;
            std::vector<int> m;
            for (size_t k = 0; k <= i; ++k) m.push_back(A[k]);  // ..., u
            // Skips w and u, which A supplies. A = {0,1,2} and B = {0,2,3} share 2-0 and give
            // {0,1,2,3}.
            for (size_t k = 2; k < B.size(); ++k) m.push_back(B[(j + k) % B.size()]);
            for (size_t k = i + 1; k < A.size(); ++k) m.push_back(A[k]);  // w, ...
            if (ConvexIndices(m, v)) {
              A = std::move(m);
              polys.erase(polys.begin() + static_cast<long>(q));
              // Ends all the loops and starts the scan afresh, since the erase shifted the pieces.
              // Each merge removes one piece, so this terminates.
              merged = true;
            }
            break;
          }
        }
      }
    }
  }
  std::vector<std::vector<Vec2>> out;
  for (auto& poly : polys) {
    std::vector<Vec2> pts;
    for (int i : poly) pts.push_back(v[i]);
    out.push_back(std::move(pts));
  }
  return out;
}

}  // namespace engine
