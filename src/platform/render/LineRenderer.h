#pragma once
// A polyline of quads with mitred joins: wires, beams, outlines.
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  SANDBOX_COMPONENT(LineRenderer)
 public:
  std::vector<Vec2> points;
  bool useWorldSpace = true;  // points in world units; otherwise in the object's space
  bool loop = false;          // joins the last point back to the first
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();

  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }
  void Render(DrawList& out) override;
};

}  // namespace engine
