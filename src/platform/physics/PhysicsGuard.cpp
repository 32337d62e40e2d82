#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ComponentClass.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsInternal.h"

namespace engine {

namespace {
std::string Show(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
std::string Show(Vec2 v) { return "(" + Show(v.x) + ", " + Show(v.y) + ")"; }

// The first number below v that a float cannot hold, as the path to it ("points[3]").
bool FindUnfit(const Value& v, std::string& where) {
  if (v.IsNumber()) return !std::isfinite(static_cast<float>(v.AsDouble()));
  if (v.IsArray()) {
    for (size_t i = 0; i < v.AsArray().size(); ++i)
      if (FindUnfit(v.AsArray()[i], where)) {
        where = "[" + std::to_string(i) + "]" + where;
        return true;
      }
  } else if (v.IsObject()) {
    for (auto& [key, e] : v.AsObject())
      if (FindUnfit(e, where)) {
        where = "." + key + where;
        return true;
      }
  }
  return false;
}
}  // namespace

bool Refuse(const Component& who, std::string_view what, std::string_view shown) {
  Log::Error(who.gameObject().Path() + " (" + who.GetClass().name() + "): refused " + std::string(what) +
             " " + std::string(shown) + ", which physics cannot take; keeping the last good state");
  return false;
}

bool Refuse(const Component& who, std::string_view what, float v) { return Refuse(who, what, Show(v)); }
bool Refuse(const Component& who, std::string_view what, Vec2 v) { return Refuse(who, what, Show(v)); }

bool MembersFinite(const Component& who, bool log) {
  for (const MemberInfo& m : who.GetClass().members()) {
    if (!m.get) continue;
    std::string where;
    // Member values are plain numbers, vectors and lists of them; never nested deep.
    if (FindUnfit(m.get(who), where)) return log && Refuse(who, m.name + where, "(not a finite float)");
  }
  return true;
}

bool SoundPose(const Component& who, Transform& t, Vec2 goodPosition, float goodRotation) {
  Vec3 p = t.position();
  float r = t.rotation();
  if (Finite(p.xy()) && Finite(r)) return true;
  if (!Finite(p.xy())) Refuse(who, "position", p.xy());
  if (!Finite(r)) Refuse(who, "rotation", r);
  Vec2 xy = Finite(p.xy()) ? p.xy() : goodPosition;
  t.SetPositionAndRotation(Vec3(xy.x, xy.y, std::isfinite(p.z) ? p.z : 0), Finite(r) ? r : goodRotation);
  // Under a parent whose own pose is broken no world pose is finite.
  return Finite(t.position().xy()) && Finite(t.rotation());
}

bool SoundShapes(const Component& who, const ShapeList& shapes) {
  // Finite is not enough: a shape's mass and inertia multiply its coordinates up to four times,
  // so a box finite at 3e38 overflows there. Nothing in a world is anywhere near this far out.
  constexpr float kMaxExtent = 1e6f;
  auto near = [](float v) { return std::isfinite(v) && std::fabs(v) <= kMaxExtent; };
  auto point = [&](b2Vec2 p) { return near(p.x) && near(p.y); };
  auto radius = [&](float r) { return near(r) && r >= 0; };
  for (auto& s : shapes.polygons) {
    bool ok = radius(s.m_radius) && s.m_count >= 3;
    for (int i = 0; i < s.m_count && ok; ++i) ok = point(s.m_vertices[i]);
    if (!ok) return Refuse(who, "shape", "(not finite, or too far out, once placed and scaled)");
  }
  for (auto& s : shapes.circles)
    if (!point(s.m_p) || !radius(s.m_radius)) return Refuse(who, "circle", s.m_radius);
  for (auto& s : shapes.edges)
    if (!point(s.m_vertex1) || !point(s.m_vertex2) || !radius(s.m_radius))
      return Refuse(who, "edge", FromB2(s.m_vertex1));
  return true;
}

bool MassSound(const b2Shape& shape) {
  if (shape.GetType() == b2Shape::e_edge || shape.GetType() == b2Shape::e_chain) return true;
  b2MassData md;
  shape.ComputeMass(&md, 1.0f);
  // In doubles, from Box2D's own floats: what it will have left after the subtraction, as a share.
  const double about = md.I, centre = double(md.mass) * (double(md.center.x) * md.center.x +
                                                          double(md.center.y) * md.center.y);
  constexpr double kLeastShare = 1e-5;  // ~80 float roundings of headroom
  return about > 0 && about - centre > kLeastShare * about;
}

bool MassSound(const ShapeList& shapes) {
  for (auto& s : shapes.polygons)
    if (!MassSound(s)) return false;
  for (auto& s : shapes.circles)
    if (!MassSound(s)) return false;
  return true;
}

bool TurningSound(const Component& who, const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
    if (!MassSound(*f->GetShape()))
      return Refuse(who, "turning body", "(a shape on it is too small for how far it sits from the body)");
  return true;
}

bool RefuseQuery(std::string_view what, Vec2 a, Vec2 b) {
  static int logged = 0;
  if (logged < 10) {
    ++logged;
    Log::Error("Physics: refused " + std::string(what) + " " + Show(a) + " " + Show(b) +
               (logged == 10 ? "; further refused queries are not logged" : ""));
  }
  return false;
}

}  // namespace engine
