#pragma once
// A shader plus values. Per-renderer values live in a MaterialPropertyBlock on the renderer:
// renderers with no block (the common case) or with equal blocks share a draw call; a renderer
// whose block differs from its neighbour's starts a new one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/Math.h"
#include "platform/MemberTraits.h"
#include "platform/render/GraphicsDevice.h"

namespace engine {

class Texture;

struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

// Fragment shaders are written against a fixed interface: in vec2 v_uv; in vec4 v_color;
// uniform sampler2D _MainTex; out vec4 fragColor. The version line is added at run time
// (desktop GL 3.3 core or GLES 3.0), so sources stay inside the GLES 3.0 subset.
class Shader {
 public:
  Shader(std::string name, std::string fragmentSource);
  const std::string& name() const { return name_; }
  const std::string& fragmentSource() const { return fragment_; }

  static std::shared_ptr<Shader> SpriteDefault();
  // Writes only the stencil; pixels below the alpha cut-off are dropped.
  static std::shared_ptr<Shader> MaskWriter();
  // content/<path>.frag, cached.
  static std::shared_ptr<Shader> Load(std::string_view resourcePath);

  // Device program cache (owned by the device that made it).
  mutable uint32_t program = 0;
  mutable uint32_t programGeneration = 0;
  mutable bool failed = false;

 private:
  std::string name_, fragment_;
};

class MaterialPropertyBlock {
 public:
  using Entry = std::variant<float, Vec4, std::vector<Vec4>, std::shared_ptr<Texture>>;

  void SetFloat(std::string_view name, float v) { Set(name, v); }
  void SetVector(std::string_view name, Vec4 v) { Set(name, v); }
  void SetColor(std::string_view name, Color c) { Set(name, Vec4{c.r, c.g, c.b, c.a}); }
  void SetVectorArray(std::string_view name, std::vector<Vec4> v) { Set(name, std::move(v)); }
  void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Set(name, std::move(t)); }
  const Entry* Find(std::string_view name) const;
  float GetFloat(std::string_view name, float fallback = 0) const;
  void Clear();

  bool empty() const { return entries_.empty(); }
  // Content hash for batching: equal values give equal hashes.
  uint64_t hash() const { return hash_; }
  bool operator==(const MaterialPropertyBlock& o) const;
  const std::vector<std::pair<std::string, Entry>>& entries() const { return entries_; }

 private:
  void Set(std::string_view name, Entry e);
  void Rehash();
  std::vector<std::pair<std::string, Entry>> entries_;
  uint64_t hash_ = 0;
};

class Material {
 public:
  explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
  const std::shared_ptr<Shader>& shader() const { return shader_; }
  const std::string& name() const { return name_; }
  MaterialPropertyBlock& values() { return values_; }
  const MaterialPropertyBlock& values() const { return values_; }
  BlendMode blend = BlendMode::Alpha;

  static std::shared_ptr<Material> Default();
  // content/<path>.json: {"shader": "Shaders/Glow", "blend": "Additive", "floats": {...},
  // "vectors": {...}, "textures": {...}}, or the name of a built-in ("Sprites/Default"). Cached.
  static std::shared_ptr<Material> Load(std::string_view resourcePath);

 private:
  std::shared_ptr<Shader> shader_;
  std::string name_;
  MaterialPropertyBlock values_;
};

// Materials as members: written as their resource path.
template <>
struct MemberTraits<std::shared_ptr<Material>> {
  static const char* Name() { return "material"; }
  static Value Write(const std::shared_ptr<Material>& m);
  static bool Read(const Value& v, std::shared_ptr<Material>& out, std::string& error);
};

}  // namespace engine
