/*
 * Stores each object's placement relative to its parent and works out world placement on demand by
 * walking up the ancestors. Only x and y go through matrices; rotation and depth add up, and scale
 * multiplies per axis. Setters that take world values undo the parent's placement first and store
 * the result as local values. Code that caches a result can compare version(), which covers the
 * ancestors too, or the global write count.
 */
#include "platform/Transform.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/TransformWrites.h"

namespace engine {
namespace {
// Shared by all transforms. It shows that something changed, not how many moves were made:
// SetParent with worldPositionStays adds at least two.
uint64_t writes = 0;
}

uint64_t TransformWrites() { return writes; }

// The right-hand side applies first, so a parent's matrix goes on the left of its child's.
Affine2 Affine2::operator*(const Affine2& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return {};  // a zero scale has no inverse; identity is safest
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  // The offset must go through the inverted turn and scale: with scale 2 and tx 10, r.a is 0.5 and
  // r.tx is -5, so 14 maps back to 2.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
  float r = degrees * kDeg2Rad, co = std::cos(r), si = std::sin(r);
  return {co * s.x, si * s.x, -si * s.y, co * s.y, t.x, t.y};
}

Transform* Transform::parent() const {
  GameObject* p = owner_.parent();
  return p ? &p->transform() : nullptr;
}

Transform& Transform::root() { return owner_.root().transform(); }

int Transform::childCount() const { return static_cast<int>(owner_.children().size()); }

Transform& Transform::GetChild(int i) const {
  return owner_.children().at(static_cast<size_t>(i))->transform();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  // World values are read before the move, because these getters walk whatever ancestors the
  // object has at the time.
  Vec3 pos = position();
  float rot = rotation();
  Vec3 scale = lossyScale();
  owner_.SetParentInternal(newParent ? &newParent->gameObject() : nullptr, -1);
  if (worldPositionStays) {
    SetPositionAndRotation(pos, rot);
    Vec3 ps = newParent ? newParent->lossyScale() : Vec3(1, 1, 1);
    // World scale 2 under a parent scaled by 4 becomes local 0.5. A parent scale near zero cannot
    // be divided out, so the world value is kept as it is.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
    localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
  }
  Touch();
  ++writes;
}

int Transform::GetSiblingIndex() const {
  GameObject* p = owner_.parent();
  // An object without a parent is ranked among the scene's roots; -1 means the list does not hold
  // it.
  const auto& list = p ? p->children() : owner_.scene().roots();
  auto it = std::find(list.begin(), list.end(), &owner_);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) { owner_.SetParentInternal(owner_.parent(), index); }

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  Touch();
  ++writes;
}

void Transform::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
  ++writes;
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  Touch();
  ++writes;
}

Affine2 Transform::LocalMatrix() const {
  if (localDirty_) {
    local_ = Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    localDirty_ = false;
  }
  return local_;
}

Affine2 Transform::WorldMatrix() const {
  Affine2 m = LocalMatrix();
  for (const GameObject* p = owner_.parent(); p; p = p->parent()) m = p->transform().LocalMatrix() * m;
  return m;
}

Vec3 Transform::position() const {
  Transform* p = parent();
  if (!p) return localPosition_;
  Vec2 w = p->WorldMatrix().Point(localPosition_.xy());
  float z = localPosition_.z;
  for (const GameObject* a = owner_.parent(); a; a = a->parent()) z += a->transform().localPosition_.z;
  return {w.x, w.y, z};
}

float Transform::rotation() const {
  // Angles are summed without wrapping, so 350 under a parent at 20 reads 370.
  float r = localRotation_;
  for (const GameObject* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation_;
  return r;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const GameObject* p = owner_.parent(); p; p = p->parent()) {
    Vec3 ps = p->transform().localScale_;
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

void Transform::SetPosition(Vec3 p) {
  Transform* par = parent();
  if (!par) {
    localPosition_ = p;
  } else {
    Vec2 l = par->WorldMatrix().Inverse().Point(p.xy());
    localPosition_ = {l.x, l.y, p.z - par->position().z};
  }
  Touch();
  ++writes;
}

void Transform::SetRotation(float degrees) {
  Transform* par = parent();
  localRotation_ = par ? degrees - par->rotation() : degrees;
  Touch();
  ++writes;
}

void Transform::SetPositionAndRotation(Vec3 p, float degrees) {
  // One touch, not two; the parent's placement worked out afresh.
  ParentFrame frame;
  SetPositionAndRotation(p, degrees, frame);
}

// One walk up the ancestors for the matrix, the rotation and the depth together. Out of line:
// the physics write-back finds the frame standing nearly every time.
__attribute__((noinline)) void Transform::FrameFromBelow(ParentFrame& frame, uint32_t version) const {
  Affine2 m = LocalMatrix();
  float rot = localRotation_, z = localPosition_.z;
  for (const GameObject* a = owner_.parent_; a; a = a->parent_) {
    const Transform& t = a->transform_;
    m = t.LocalMatrix() * m;
    rot += t.localRotation_;
    z += t.localPosition_.z;
  }
  frame = {this, version, m.Inverse(), rot, z};
}

uint32_t Transform::SetPositionAndRotation(Vec3 p, float degrees, ParentFrame& frame) {
  const GameObject* parentObject = owner_.parent_;
  if (!parentObject) {
    localRotation_ = degrees;
    localPosition_ = p;
    Touch();
    ++writes;
    return version_;
  }
  const Transform& par = parentObject->transform_;
  const uint32_t parentVersion = par.version();
  // The caller keeps frame between calls, so siblings placed in a row share one ancestor walk. A
  // changed ancestor alters parentVersion and forces a new walk.
  if (frame.parent != &par || frame.version != parentVersion) [[unlikely]]
    par.FrameFromBelow(frame, parentVersion);
  localRotation_ = degrees - frame.rotation;
  Vec2 l = frame.inverse.Point(p.xy());
  localPosition_ = {l.x, l.y, p.z - frame.z};
  Touch();
  ++writes;
  // Equals what version() would return now, without walking the ancestors again.
  return version_ + parentVersion;
}

bool Transform::IsChildOf(const Transform& other) const {
  for (const GameObject* o = &owner_; o; o = o->parent())
    if (o == &other.owner_) return true;
  return false;
}

uint32_t Transform::version() const {
  uint32_t v = version_;
  for (const GameObject* p = owner_.parent(); p; p = p->parent()) v += p->transform().version_;
  return v;
}

// Takes the version() from before a parent change and runs after it. Otherwise an own count of 3
// moved between two parents at 5 would read 8 both times and hide the move. Here before is 8,
// version_ becomes 4 and version() gives 9.
void Transform::Rebase(uint32_t before) {
  // Unsigned sums wrap, so this lands exactly one past the old version under any new parent.
  uint32_t ancestors = version() - version_;
  version_ = before + 1 - ancestors;
  ++writes;
}

}  // namespace engine
