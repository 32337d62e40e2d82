/*
 * Emits, moves and draws short-lived quads, and reads and writes the settings that shape them.
 * Play starts the clock and wakes the frame hook; OnFrame then calls Simulate, which moves live
 * particles, drops expired ones and emits more by rate, distance and burst. Every emission goes
 * through EmitAt, which enforces maxParticles, and Spawn, which draws the random values. Render
 * writes one quad for each particle left. playing_ and emitting_ are separate because a one-shot
 * system stops emitting at its end but plays on until its last particle is gone.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/DrawList.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

namespace engine {

SANDBOX_DEFINE_COMPONENT(ParticleSystem)

Vec2 ParticleSystem::gravity{0, -9.81f};

void ParticleSystem::Describe(ClassBuilder<ParticleSystem>& c) {
  c.Base<Renderer>();
  c.Member("duration", &ParticleSystem::duration);
  c.Member("looping", &ParticleSystem::looping);
  c.Member("playOnAwake", &ParticleSystem::playOnAwake);
  c.Member("startLifetime", &ParticleSystem::startLifetime);
  c.Member("startSpeed", &ParticleSystem::startSpeed);
  c.Member("startSize", &ParticleSystem::startSize);
  c.Member("startColor", &ParticleSystem::startColor);
  c.Member("gravityModifier", &ParticleSystem::gravityModifier);
  c.Member("simulationSpace", &ParticleSystem::simulationSpace);
  c.Member("maxParticles", &ParticleSystem::maxParticles);
  c.Member("endSizeFactor", &ParticleSystem::endSizeFactor);
  c.Member("endAlphaFactor", &ParticleSystem::endAlphaFactor);
  c.Member("endTint", &ParticleSystem::endTint);
  c.Member("flicker", &ParticleSystem::flicker);
  c.Member("rateOverTime", &ParticleSystem::rateOverTime);
  c.Member("rateOverDistance", &ParticleSystem::rateOverDistance);
  c.Member("bursts", &ParticleSystem::bursts);
  c.Member("shape", &ParticleSystem::shape);
  c.Member("shapeRadius", &ParticleSystem::shapeRadius);
  c.Member("shapeAngle", &ParticleSystem::shapeAngle);
  c.Member("shapeBox", &ParticleSystem::shapeBox);
  c.Member("shapeSprite", &ParticleSystem::shapeSprite);
  c.Member("sprite", &ParticleSystem::sprite);
  c.Member("randomSeed", &ParticleSystem::randomSeed);
  c.Member("collision", &ParticleSystem::collision);
  c.Member("bounce", &ParticleSystem::bounce);
  c.Member("slide", &ParticleSystem::slide);
}

// ---- member formats ------------------------------------------------------------------------

Value MemberTraits<MinMax>::Write(MinMax v) {
  // Equal ends collapse to a single number, a form that Read accepts as well.
  return v.min == v.max ? Value(v.min) : Value(Value::Array{v.min, v.max});
}
bool MemberTraits<MinMax>::Read(const Value& v, MinMax& out, std::string& error) {
  if (v.IsNumber()) {
    out = MinMax(static_cast<float>(v.AsDouble()));
    return true;
  }
  float f[2];
  if (!ReadFloats(v, f, 2, 2, error)) {
    error = "expected a number or [min, max]";
    return false;
  }
  out = MinMax(f[0], f[1]);
  return true;
}

Value MemberTraits<MinMaxColor>::Write(const MinMaxColor& v) {
  if (v.min == v.max) return MemberTraits<Color>::Write(v.min);
  return Value(Value::Array{MemberTraits<Color>::Write(v.min), MemberTraits<Color>::Write(v.max)});
}
// Testing the first element keeps an array of two plain numbers from being taken for a range.
// Results go to locals first, so a failed read leaves `out` untouched.
bool MemberTraits<MinMaxColor>::Read(const Value& v, MinMaxColor& out, std::string& error) {
  // [colour, colour] is a range; anything else is one colour.
  if (v.IsArray() && v.Size() == 2 && !v.AsArray()[0].IsNumber()) {
    Color a, b;
    if (!MemberTraits<Color>::Read(v.AsArray()[0], a, error) || !MemberTraits<Color>::Read(v.AsArray()[1], b, error))
      return false;
    out = MinMaxColor(a, b);
    return true;
  }
  Color c;
  if (!MemberTraits<Color>::Read(v, c, error)) return false;
  out = MinMaxColor(c);
  return true;
}

Value MemberTraits<ParticleBurst>::Write(const ParticleBurst& b) {
  Value v = Value::MakeObject();
  v.Set("time", b.time);
  v.Set("count", MemberTraits<MinMax>::Write(b.count));
  v.Set("cycles", b.cycles);
  v.Set("interval", b.interval);
  return v;
}
// Absent keys keep the defaults of ParticleBurst. `out` is assigned only once everything has
// parsed, so an error leaves the old burst whole.
bool MemberTraits<ParticleBurst>::Read(const Value& v, ParticleBurst& out, std::string& error) {
  if (!v.IsObject()) {
    error = "expected {\"time\", \"count\", \"cycles\", \"interval\"}";
    return false;
  }
  ParticleBurst b;
  double d;
  if (const Value* x = v.Find("time")) {
    if (!ReadNumber(*x, d, error)) return false;
    b.time = static_cast<float>(d);
  }
  if (const Value* x = v.Find("count"); x && !MemberTraits<MinMax>::Read(*x, b.count, error)) return false;
  if (const Value* x = v.Find("cycles")) {
    if (!ReadNumber(*x, d, error)) return false;
    // Negative counts become 0, which Simulate takes as endless if there is an interval and as one
    // firing per loop if not.
    b.cycles = std::max(0, static_cast<int>(d));
  }
  if (const Value* x = v.Find("interval")) {
    if (!ReadNumber(*x, d, error)) return false;
    b.interval = std::max(0.0f, static_cast<float>(d));
  }
  out = b;
  return true;
}

namespace {
// Accepts an exact name or its index in the table, so "Cone" and 2 both select the third shape.
// The error for anything else lists the valid names.
template <class E, size_t N>
bool ReadNamed(const Value& v, E& out, const char* const (&names)[N], std::string& error) {
  if (v.IsString())
    for (size_t i = 0; i < N; ++i)
      if (v.AsString() == names[i]) {
        out = static_cast<E>(i);
        return true;
      }
  if (v.IsInt() && v.AsInt() >= 0 && v.AsInt() < static_cast<int64_t>(N)) {
    out = static_cast<E>(v.AsInt());
    return true;
  }
  error = (v.IsString() ? "\"" + v.AsString() + "\" is not" : std::string("expected")) + " one of";
  for (auto* n : names) error += std::string(" ") + n;
  return false;
}
// The order must match the enumerators' values: Write indexes these tables with the enum, and
// ReadNamed casts the index back.
const char* const kShapeNames[] = {"Point", "Circle", "Cone", "Box", "Sprite"};
const char* const kSpaceNames[] = {"Local", "World"};
}  // namespace

Value MemberTraits<ParticleShape>::Write(ParticleShape v) { return Value(kShapeNames[static_cast<int>(v)]); }
bool MemberTraits<ParticleShape>::Read(const Value& v, ParticleShape& out, std::string& error) {
  return ReadNamed(v, out, kShapeNames, error);
}
Value MemberTraits<SimulationSpace>::Write(SimulationSpace v) { return Value(kSpaceNames[static_cast<int>(v)]); }
bool MemberTraits<SimulationSpace>::Read(const Value& v, SimulationSpace& out, std::string& error) {
  return ReadNamed(v, out, kSpaceNames, error);
}

// ---- simulation ----------------------------------------------------------------------------

void ParticleSystem::OnCreate() {
  // Unseeded systems take theirs from the scene's stream, so a replay draws the same particles.
  rng_.Seed(randomSeed ? randomSeed : scene().random().NextU32());
  // Lets Play and EmitAt seed the generator themselves when they run first.
  seeded_ = true;
}

void ParticleSystem::OnStart() {
  if (playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnFrame() {
  // Live particles keep moving after Stop, so the hook may sleep only when none are left.
  if (playing_ || !particles_.empty()) Simulate(time().deltaTime);
  else SleepHook(kHookFrame);  // nothing to move until it plays or emits again
}

void ParticleSystem::Play(bool withChildren) {
  if (withChildren) {
    // Passing false keeps each system from walking its own children again.
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>()) p->Play(false);
    return;
  }
  if (!seeded_) OnCreate();
  // Calling Play on a system that is already playing keeps its clock, emission debts and burst
  // counts; only a stopped one starts afresh.
  if (!playing_) {
    time_ = 0;
    rateDebt_ = distanceDebt_ = 0;
    hasLastPosition_ = false;
    burstCyclesDone_.assign(bursts.size(), 0);
  }
  playing_ = emitting_ = true;
  WakeHook(kHookFrame);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  if (withChildren) {
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false, clear);
    return;
  }
  // Without `clear`, the particles already out live on until their lifetimes end.
  playing_ = emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren) {
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) p->Clear(false);
    return;
  }
  particles_.clear();
}

float ParticleSystem::Random01() { return rng_.Value(); }
// Equal ends draw no random number, so a fixed setting does not advance the stream that later
// values come from.
float ParticleSystem::Range(MinMax m) { return m.min == m.max ? m.min : mathf::LerpUnclamped(m.min, m.max, Random01()); }
Color ParticleSystem::Range(const MinMaxColor& m) { return m.min == m.max ? m.min : Color::Lerp(m.min, m.max, Random01()); }

void ParticleSystem::Emit(int count) {
  Vec2 here = transform().position().xy();
  EmitAt(count, here, here);
}

// Emits up to `count` particles, spaced between `from` and `to` when these differ. With a count of
// 4 they sit at 0.25, 0.5, 0.75 and 1 of the way, so the last is at `to` and none is at `from`.
void ParticleSystem::EmitAt(int count, Vec2 from, Vec2 to) {
  if (count <= 0) return;
  if (!seeded_) OnCreate();
  // OnFrame puts its hook to sleep when idle, so a direct Emit must wake it or the new particles
  // would not move.
  WakeHook(kHookFrame);
  Affine2 world = transform().WorldMatrix();
  float rotation = transform().rotation();
  for (int i = 0; i < count; ++i) {
    // Particles over the limit are dropped, not saved for a later frame.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Affine2 m = world;
    if (from != to) {  // spread along the path moved this frame
      Vec2 at = Vec2::Lerp(from, to, (i + 1.0f) / count);
      m.tx = at.x;
      m.ty = at.y;
    }
    Spawn(m, rotation);
  }
}

// Picks a start point and direction in the object's space from the shape, then fills in the rest.
// The order of random draws is part of the result: changing it changes what a given seed produces.
void ParticleSystem::Spawn(const Affine2& world, float rotation) {
  Vec2 pos, dir{0, 1};
  auto randomDir = [&] {
    float a = Random01() * 2 * kPi;
    return Vec2{std::cos(a), std::sin(a)};
  };
  switch (shape) {
    case ParticleShape::Point: dir = randomDir(); break;
    case ParticleShape::Circle: {
      dir = randomDir();
      // The square root spreads points evenly over the disc: a draw of 0.25 gives half the radius,
      // and that inner circle holds a quarter of the area.
      pos = dir * (shapeRadius * std::sqrt(Random01()));
      break;
    }
    case ParticleShape::Cone:
      pos = {(Random01() * 2 - 1) * shapeRadius, 0};
      // The angle is measured to either side of up, so the full spread is twice shapeAngle.
      dir = Vec2{0, 1}.Rotated((Random01() * 2 - 1) * shapeAngle);
      break;
    case ParticleShape::Box:
      pos = {(Random01() - 0.5f) * shapeBox.x, (Random01() - 0.5f) * shapeBox.y};
      break;
    case ParticleShape::Sprite: {
      std::shared_ptr<Sprite> s = shapeSprite;
      // Falls back to the sprite shown by this object's SpriteRenderer. With neither, particles
      // start at the object's origin.
      if (!s)
        if (auto* sr = gameObject().GetComponent<SpriteRenderer>()) s = sr->sprite;
      dir = randomDir();
      if (!s) break;
      // A few tries for an opaque pixel, so a round sprite does not emit from its corners.
      Vec2 mn = s->boundsMin(), size = s->size();
      const Image& img = s->texture()->image();
      // If all eight tries miss, the last position is used anyway.
      for (int tries = 0; tries < 8; ++tries) {
        float fx = Random01(), fy = Random01();
        pos = {mn.x + fx * size.x, mn.y + fy * size.y};
        int px = static_cast<int>(s->rect().x + fx * s->rect().width);
        // fy runs up from the bottom while image rows run down from the top, hence the flip: 0.25
        // in a 100-pixel-high rect at 0 gives row 75.
        int py = static_cast<int>(s->rect().y + (1 - fy) * s->rect().height);
        if (img.empty() || img.Pixel(std::min(px, img.width - 1), std::min(py, img.height - 1)).a > 0.1f) break;
      }
      break;
    }
  }
  Particle p;
  float speed = Range(startSpeed);
  // World particles are placed once, here, and then no longer follow the object. Local ones stay
  // in its space until Render. The object's rotation turns a world velocity, but its scale does
  // not change the speed.
  if (simulationSpace == SimulationSpace::World) {
    p.position = world.Point(pos);
    p.velocity = dir.Rotated(rotation) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  p.size = Range(startSize);
  // The floor keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(1e-3f, Range(startLifetime));
  p.age = 0;
  p.color = Range(startColor);
  p.phase = flicker > 0 ? Random01() * 2 * kPi : 0;
  particles_.push_back(p);
}

// Advances by dt: existing particles move first and expired ones go, which frees room under
// maxParticles before anything is emitted. New particles therefore start at age 0 and first move
// on the next step.
void ParticleSystem::Simulate(float dt) {
  if (dt < 0) dt = 0;
  // Age and move what is there.
  Vec2 g = gravity * gravityModifier;
  // Local velocities are in the object's frame, so gravity is turned into it and still pulls the
  // world's way when the object is rotated.
  if (simulationSpace == SimulationSpace::Local) g = transform().InverseTransformDirection(g);
  const ParticleCollision* ground = collision && simulationSpace == SimulationSpace::World
                                        ? scene().FindSystem<ParticleCollision>()
                                        : nullptr;
  // A collision system with no cast function set counts as no ground.
  if (ground && !ground->cast) ground = nullptr;
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    Vec2 to = p.position + p.velocity * dt;
    ParticleCollision::Hit hit;
    // The particle's lowest point meets the ground, so it rests on the floor, not half in it.
    const float radius = p.size * mathf::LerpUnclamped(1, endSizeFactor, p.age / p.lifetime) * 0.5f;
    const Vec2 foot{0, radius};
    // Both ends are lowered by the radius to trace the foot's path; a particle that does not move
    // skips the cast.
    if (ground && to != p.position && ground->cast(p.position - foot, to - foot, hit)) {
      // Stop on the surface, a hair above it, and turn the speed into a bounce and a slide.
      Vec2 n = hit.normal;
      // `into` is negative when heading into the surface, so subtracting it reflects the speed.
      // Velocity (3, -4) on normal (0, 1) gives -4; with bounce and slide at 0.5 the result is
      // (1.5, 2).
      float into = Vec2::Dot(p.velocity, n);
      Vec2 along = p.velocity - n * into;
      p.velocity = along * slide - n * (into * bounce);
      // Cutting off small speeds lets the bounces die out.
      if (p.velocity.Length() < 0.2f) p.velocity = {};
      p.position = hit.point + n * 0.001f + foot;
      continue;
    }
    p.position = to;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (!emitting_) {
    // Reached once a one-shot has finished emitting; clearing playing_ lets OnFrame sleep.
    if (!looping && particles_.empty()) playing_ = false;
    return;
  }
  Vec2 here = transform().position().xy();
  // Over time.
  rateDebt_ += std::max(0.0f, rateOverTime) * dt;
  // Only whole particles are emitted and the fraction is carried over: a rate of 10 over 0.25 s
  // gives 2.5, so 2 now and 0.5 kept. Without the carry, low rates at short frames would emit
  // nothing.
  int n = static_cast<int>(rateDebt_);
  rateDebt_ -= static_cast<float>(n);
  EmitAt(n, here, here);
  // Over distance.
  if (hasLastPosition_ && rateOverDistance > 0) {
    distanceDebt_ += Vec2::Distance(lastPosition_, here) * rateOverDistance;
    int m = static_cast<int>(distanceDebt_);
    distanceDebt_ -= static_cast<float>(m);
    EmitAt(m, lastPosition_, here);
  }
  // Recorded even when rateOverDistance is 0, so turning it on later does not count the distance
  // moved before.
  lastPosition_ = here;
  hasLastPosition_ = true;
  // Bursts, cycle by cycle, across the loop's wrap if there is one.
  if (burstCyclesDone_.size() != bursts.size()) burstCyclesDone_.resize(bursts.size(), 0);
  time_ += dt;
  // The first pass finishes the current loop and the second starts the next. With duration 1, a
  // clock at 0.9 and dt 0.2, bursts up to 1 fire, then those up to 0.1 of the new loop.
  for (int wraps = 0; wraps < 2; ++wraps) {
    float until = std::min(time_, duration);
    for (size_t i = 0; i < bursts.size(); ++i) {
      const ParticleBurst& b = bursts[i];
      int& done = burstCyclesDone_[i];
      // Endless cycles need a gap between them; without one the burst fires once a loop.
      int limit = b.cycles > 0 ? b.cycles : (b.interval > 0 ? std::numeric_limits<int>::max() : 1);
      // Catches up on every cycle now due. A burst at 0.5 with interval 0.25 fires at 0.5, 0.75
      // and 1; its count is drawn anew each time.
      while (done < limit && b.time + done * b.interval <= until) {
        EmitAt(static_cast<int>(std::lround(Range(b.count))), here, here);
        ++done;
      }
    }
    if (time_ < duration) break;
    if (!looping) {
      // The clock stays at the end, and playing_ stays set while particles remain.
      time_ = duration;
      emitting_ = false;
      break;
    }
    time_ -= duration;
    std::fill(burstCyclesDone_.begin(), burstCyclesDone_.end(), 0);
    // Subtracting a zero duration leaves the clock past the end, so a second pass would fire the
    // same bursts twice in one step.
    if (duration <= 0) break;
  }
}

void ParticleSystem::Render(DrawList& out) {
  if (particles_.empty()) return;
  const Texture* tex = sprite && sprite->texture() ? sprite->texture().get() : Texture::SoftDot().get();
  float u0 = sprite ? sprite->u0() : 0, v0 = sprite ? sprite->v0() : 1;
  float u1 = sprite ? sprite->u1() : 1, v1 = sprite ? sprite->v1() : 0;
  out.SetState(&drawMaterial(), tex, &propertyBlock(), stencilMode());
  bool local = simulationSpace == SimulationSpace::Local;
  // World positions are final already; local ones still need the object's matrix.
  Affine2 m = local ? DrawMatrix() : Affine2{};
  Vertex* q = out.AddQuads(particles_.size());
  // Only the translation is filled in, so the quads stay upright and unscaled whatever the
  // object's rotation and scale.
  Affine2 id{};
  for (const Particle& p : particles_) {
    // Simulate removes particles at the end of their lifetime, so after a step this fraction is
    // below 1.
    float t = p.age / p.lifetime;
    // Two waves of unrelated speeds, so the flicker never settles into a visible beat.
    float waver = flicker > 0 ? flicker * (0.5f + 0.25f * std::sin(p.age * 23 + p.phase) +
                                           0.25f * std::sin(p.age * 37.7f + 3 * p.phase))
                              : 0;
    // waver runs from 0 to flicker, so at flicker 1 the size dips to half at most, while the alpha
    // below can reach 0.
    float half = p.size * mathf::LerpUnclamped(1, endSizeFactor, t) * (1 - 0.5f * waver) * 0.5f;
    Vec2 c = local ? m.Point(p.position) : p.position;
    id.tx = c.x;
    id.ty = c.y;
    WriteQuad(q, id, {-half, -half}, {half, half}, u0, v0, u1, v1);
    Color col = p.color;
    // The factors start at 1 and reach the end tint at the end of life: an end value of 0.5
    // multiplies by 0.75 halfway through.
    col.r *= mathf::LerpUnclamped(1, endTint.r, t);
    col.g *= mathf::LerpUnclamped(1, endTint.g, t);
    col.b *= mathf::LerpUnclamped(1, endTint.b, t);
    col.a *= mathf::LerpUnclamped(1, endAlphaFactor, t) * (1 - waver);
    DrawList::SetColor(q, col);
    q += 4;
  }
}

}  // namespace engine
