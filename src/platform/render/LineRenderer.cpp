/*
 * Expands a polyline into one quad per segment, with width and colour blended by distance along
 * the line. Render works on a copy of the points: it moves them to world space if needed, closes
 * the loop, measures the lengths, then finds one edge offset per point. Neighbouring quads share
 * that offset, so their edges meet at the joint.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(LineRenderer)

void LineRenderer::Describe(ClassBuilder<LineRenderer>& c) {
  c.Base<Renderer>();
  c.Member("points", &LineRenderer::points);
  c.Member("useWorldSpace", &LineRenderer::useWorldSpace);
  c.Member("loop", &LineRenderer::loop);
  c.Member("startWidth", &LineRenderer::startWidth);
  c.Member("endWidth", &LineRenderer::endWidth);
  c.Member("startColor", &LineRenderer::startColor);
  c.Member("endColor", &LineRenderer::endColor);
}

void LineRenderer::Render(DrawList& out) {
  size_t n = points.size();
  if (n < 2) return;
  std::vector<Vec2> p(points);
  if (!useWorldSpace) {
    Affine2 m = DrawMatrix();
    for (auto& v : p) v = m.Point(v);
  }
  // Repeating the first point makes the closing segment an ordinary one: 3 points become 4 entries
  // and 3 quads.
  if (loop) p.push_back(p.front());
  n = p.size();
  // Along-the-line fraction of each point, for width and colour.
  std::vector<float> along(n, 0);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::Distance(p[i - 1], p[i]);
  // Points that all coincide give length 0; 1 avoids dividing by it.
  float total = along.back() > 0 ? along.back() : 1;
  // Offset of each point's edges: half width along the mitre of its two segments, capped so
  // sharp turns do not spike.
  std::vector<Vec2> offset(n);
  for (size_t i = 0; i < n; ++i) {
    float half = mathf::LerpUnclamped(startWidth, endWidth, along[i] / total) * 0.5f;
    Vec2 dPrev = i > 0 ? (p[i] - p[i - 1]).Normalized() : Vec2{};
    Vec2 dNext = i + 1 < n ? (p[i + 1] - p[i]).Normalized() : Vec2{};
    // Both copies of the closing point see the same two segments, so the mitre direction matches
    // at the seam.
    if (loop && i == 0) dPrev = (p[n - 1] - p[n - 2]).Normalized();
    if (loop && i == n - 1) dNext = (p[1] - p[0]).Normalized();
    Vec2 nPrev{-dPrev.y, dPrev.x}, nNext{-dNext.y, dNext.x};
    Vec2 miter = (nPrev + nNext).Normalized();
    // The normals cancel when the line folds straight back, so one segment's own normal is used.
    if (miter.SqrLength() == 0) miter = dNext.SqrLength() > 0 ? nNext : nPrev;
    float cosHalf = Vec2::Dot(miter, dNext.SqrLength() > 0 ? nNext : nPrev);
    // A right-angle turn has cosine 0.71 and widens the offset 1.41 times; the 0.5 floor caps it
    // at 2.
    float len = half / std::max(cosHalf, 0.5f);
    offset[i] = miter * len;
  }
  out.SetState(&drawMaterial(), Texture::White().get(), &propertyBlock(), stencilMode());
  Vertex* q = out.AddQuads(n - 1);
  for (size_t i = 0; i + 1 < n; ++i, q += 4) {
    Vec2 a = p[i], b = p[i + 1];
    Vec2 corners[4] = {a - offset[i], b - offset[i + 1], b + offset[i + 1], a + offset[i]};
    for (int k = 0; k < 4; ++k) {
      q[k].x = corners[k].x;
      q[k].y = corners[k].y;
      q[k].u = 0.5f;
      q[k].v = 0.5f;
    }
    Color ca = Color::Lerp(startColor, endColor, along[i] / total);
    Color cb = Color::Lerp(startColor, endColor, along[i + 1] / total);
    DrawList::SetColor(q, ca);
    Vertex tmp[4];
    DrawList::SetColor(tmp, cb);
    // Corners 1 and 2 lie at b, so they take its colour.
    for (int k : {1, 2}) {
      q[k].r = tmp[0].r;
      q[k].g = tmp[0].g;
      q[k].b = tmp[0].b;
      q[k].a = tmp[0].a;
    }
  }
}

}  // namespace engine
