/*
 * Shared behaviour of the drawing components: listing with the scene's RenderSystem while enabled,
 * reading and writing the common properties, falling back to the default material, and working out
 * the matrix to draw with. WriteQuad() turns such a matrix and a local rectangle into four
 * vertices.
 */
#include "platform/render/Renderer.h"

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/DrawPose.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SortingLayers.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(Renderer)

void Renderer::Describe(ClassBuilder<Renderer>& c) {
  // Exchanged as the layer's name, since its index depends on the current layer list.
  c.Property<std::string>(
      "sortingLayer", [](const Renderer& r) { return r.sortingLayer.name(); },
      [](Renderer& r, const std::string& name) { r.sortingLayer = name; });
  c.Member("sortingOrder", &Renderer::sortingOrder);
  c.Member("material", &Renderer::material);
  c.Member("maskInteraction", &Renderer::maskInteraction);
}

namespace {
// Indexed by the enum's value in both directions, so the order must match SpriteMaskInteraction.
const char* kMaskNames[] = {"None", "VisibleInsideMask", "VisibleOutsideMask"};
}

Value MemberTraits<SpriteMaskInteraction>::Write(SpriteMaskInteraction v) {
  return Value(kMaskNames[static_cast<int>(v)]);
}

bool MemberTraits<SpriteMaskInteraction>::Read(const Value& v, SpriteMaskInteraction& out, std::string& error) {
  if (v.IsString()) {
    for (int i = 0; i < 3; ++i)
      if (v.AsString() == kMaskNames[i]) {
        out = static_cast<SpriteMaskInteraction>(i);
        return true;
      }
    error = "unknown mask interaction \"" + v.AsString() + "\"";
    return false;
  }
  // The numbers 0 to 2 are accepted as well as names. On failure `out` is left untouched.
  if (v.IsInt() && v.AsInt() >= 0 && v.AsInt() < 3) {
    out = static_cast<SpriteMaskInteraction>(v.AsInt());
    return true;
  }
  error = "expected None, VisibleInsideMask or VisibleOutsideMask";
  return false;
}

const Material& Renderer::drawMaterial() const { return material ? *material : *Material::Default(); }

StencilMode Renderer::stencilMode() const {
  switch (maskInteraction) {
    case SpriteMaskInteraction::VisibleInsideMask: return StencilMode::InsideMask;
    case SpriteMaskInteraction::VisibleOutsideMask: return StencilMode::OutsideMask;
    default: return StencilMode::None;
  }
}

Affine2 Renderer::DrawMatrix() const {
  Affine2 world = transform().WorldMatrix();
  // With no live provider the walk up the parents is skipped.
  if (DrawPoseProvider::live() == 0) return world;
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    for (auto& c : o->components()) {
      auto* provider = dynamic_cast<const DrawPoseProvider*>(c.get());
      if (!provider || !c->enabled() || c->IsBeingDestroyed()) continue;
      Vec2 pos;
      float rot;
      // The nearest enabled provider decides: if it has no pose to give, the plain matrix is used
      // and parents further up are not asked.
      if (!provider->GetDrawPose(pos, rot)) return world;
      const Transform& t = o->transform();
      Affine2 now = Affine2::TRS(t.position().xy(), t.rotation(), {1, 1});
      Affine2 drawn = Affine2::TRS(pos, rot, {1, 1});
      // Undoes the provider's current pose and applies the drawn one, so children move along with
      // it. Without rotation, a provider at x 10 drawn at 9.5 shifts a child at 12 to 11.5. Both
      // poses have scale 1, which leaves the object's own scale in `world`.
      return drawn * now.Inverse() * world;
    }
  }
  return world;
}

void Renderer::OnEnable() { scene().System<RenderSystem>().AddRenderer(*this); }
void Renderer::OnDisable() {
  // The render system is only looked up here, and nothing happens when the scene has none.
  if (auto* rs = scene().FindSystem<RenderSystem>()) rs->RemoveRenderer(*this);
}

// Sets just x, y, u and v, so other vertex fields are left to the caller. `q` needs room for four.
void WriteQuad(Vertex* q, const Affine2& m, Vec2 mn, Vec2 mx, float u0, float v0, float u1, float v1) {
  Vec2 p0 = m.Point({mn.x, mn.y}), p1 = m.Point({mx.x, mn.y}), p2 = m.Point({mx.x, mx.y}),
       p3 = m.Point({mn.x, mx.y});
  q[0].x = p0.x; q[0].y = p0.y; q[0].u = u0; q[0].v = v0;
  q[1].x = p1.x; q[1].y = p1.y; q[1].u = u1; q[1].v = v0;
  q[2].x = p2.x; q[2].y = p2.y; q[2].u = u1; q[2].v = v1;
  q[3].x = p3.x; q[3].y = p3.y; q[3].u = u0; q[3].v = v1;
}

}  // namespace engine
