#pragma once
// Particles: emission over time and over distance, bursts, random start values, shapes
// (point, circle, cone, box, sprite area), gravity, world or local simulation, play / stop /
// clear with children. Simulated in scaled time each frame, drawn as tinted quads in one batch.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace engine {

// A constant (min == max) or a random value between two.
struct MinMax {
  float min = 0, max = 0;
  constexpr MinMax() = default;
  constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
  constexpr MinMax(float a, float b) : min(a), max(b) {}
  constexpr bool operator==(const MinMax&) const = default;
};

struct MinMaxColor {
  Color min = Color::White(), max = Color::White();
  constexpr MinMaxColor() = default;
  constexpr MinMaxColor(Color c) : min(c), max(c) {}  // NOLINT
  constexpr MinMaxColor(Color a, Color b) : min(a), max(b) {}
  constexpr bool operator==(const MinMaxColor&) const = default;
};

struct ParticleBurst {
  float time = 0;
  MinMax count = 30;
  int cycles = 1;  // 0 repeats for as long as the system emits
  float interval = 0.01f;
  constexpr bool operator==(const ParticleBurst&) const = default;
};

enum class ParticleShape { Point, Circle, Cone, Box, Sprite };
enum class SimulationSpace { Local, World };

template <> struct MemberTraits<MinMax> {
  static const char* Name() { return "number or range"; }
  static Value Write(MinMax v);
  static bool Read(const Value& v, MinMax& out, std::string& error);
};
template <> struct MemberTraits<MinMaxColor> {
  static const char* Name() { return "colour or colour range"; }
  static Value Write(const MinMaxColor& v);
  static bool Read(const Value& v, MinMaxColor& out, std::string& error);
};
template <> struct MemberTraits<ParticleBurst> {
  static const char* Name() { return "burst"; }
  static Value Write(const ParticleBurst& v);
  static bool Read(const Value& v, ParticleBurst& out, std::string& error);
};
template <> struct MemberTraits<ParticleShape> {
  static const char* Name() { return "particle shape"; }
  static Value Write(ParticleShape v);
  static bool Read(const Value& v, ParticleShape& out, std::string& error);
};
template <> struct MemberTraits<SimulationSpace> {
  static const char* Name() { return "simulation space"; }
  static Value Write(SimulationSpace v);
  static bool Read(const Value& v, SimulationSpace& out, std::string& error);
};

// What world-space particles that collide run into: the scene's solid ground, as whoever knows
// the shapes (the physics layer is not seen from here) answers it. `cast` tells whether the move
// from `from` to `to` meets something, and where and with which surface normal.
class ParticleCollision : public SceneSystem {
 public:
  explicit ParticleCollision(Scene&) {}
  struct Hit {
    Vec2 point, normal;
  };
  std::function<bool(Vec2 from, Vec2 to, Hit& hit)> cast;
};

class ParticleSystem : public Renderer {
  SANDBOX_COMPONENT(ParticleSystem)
 public:
  // Main.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  MinMax startLifetime = 5;
  MinMax startSpeed = 5;
  MinMax startSize = 1;
  MinMaxColor startColor;
  float gravityModifier = 0;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  int maxParticles = 1000;
  // Over each particle's life the size and alpha go from 1 to these factors.
  float endSizeFactor = 1;
  float endAlphaFactor = 1;
  // Over each particle's life its colour is tinted from white to this (a flame cools from
  // yellow-white to red; the alpha is left to endAlphaFactor), and it flickers: its brightness and size waver
  // by up to this share.
  Color endTint = Color::White();
  float flicker = 0;
  // Emission.
  float rateOverTime = 10;
  float rateOverDistance = 0;
  std::vector<ParticleBurst> bursts;
  // Shape. Cone and box emit along the object's up; circle outward; point and sprite every way.
  ParticleShape shape = ParticleShape::Cone;
  float shapeRadius = 1;
  float shapeAngle = 25;  // degrees either side of up
  Vec2 shapeBox{1, 1};
  std::shared_ptr<Sprite> shapeSprite;  // null: the SpriteRenderer's sprite on the same object
  // Look.
  std::shared_ptr<Sprite> sprite;  // null: a soft round dot
  uint32_t randomSeed = 0;         // 0 picks a fresh seed
  // Collision (world space only): particles bounce off the scene's ground and come to rest on it,
  // keeping `bounce` of their speed into the surface and `slide` of their speed along it.
  bool collision = false;
  float bounce = 0.3f;
  float slide = 0.6f;

  // Gravity the modifier scales; the physics layer may set the world's.
  static Vec2 gravity;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  void Emit(int count);
  // Runs the simulation by dt seconds now (what each frame does with scaled time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float systemTime() const { return time_; }

  struct Particle {
    Vec2 position, velocity;
    float size, lifetime, age;
    Color color;
    float phase = 0;  // where in its flicker the particle starts
  };
  const std::vector<Particle>& particles() const { return particles_; }

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void Render(DrawList& out) override;

 private:
  void EmitAt(int count, Vec2 worldFrom, Vec2 worldTo);
  void Spawn(const Affine2& world, float rotation);
  float Range(MinMax m);
  Color Range(const MinMaxColor& m);
  float Random01();

  std::vector<Particle> particles_;
  Random rng_;  // small: a scene holds thousands of idle systems
  bool playing_ = false, emitting_ = false, seeded_ = false;
  float time_ = 0;
  float rateDebt_ = 0, distanceDebt_ = 0;
  Vec2 lastPosition_{};
  bool hasLastPosition_ = false;
  std::vector<int> burstCyclesDone_;
};

}  // namespace engine
