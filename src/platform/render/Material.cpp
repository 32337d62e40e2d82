/*
 * Supplies shaders, the named values given to them, and materials that pair the two. Loading by
 * path goes through static caches, while the built-in shaders and the default material are single
 * shared instances. Changes to a property block pass through Set or Clear, which keep its hash in
 * step with its entries. Make builds a material in order: shader first, since a failed shader ends
 * the load, then blend mode and values, where a bad entry does not.
 */
#include "platform/render/Material.h"

#include <cstring>

#include "platform/Log.h"
#include "platform/ResourceCache.h"
#include "platform/Resources.h"
#include "platform/render/Texture.h"

namespace engine {

Shader::Shader(std::string name, std::string fragmentSource)
    : name_(std::move(name)), fragment_(std::move(fragmentSource)) {}

std::shared_ptr<Shader> Shader::SpriteDefault() {
  static auto s = std::make_shared<Shader>("Sprites/Default", R"(
void main() {
  fragColor = texture(_MainTex, v_uv) * v_color;
}
)");
  return s;
}

std::shared_ptr<Shader> Shader::MaskWriter() {
  static auto s = std::make_shared<Shader>("Sprites/Mask", R"(
uniform float _AlphaCutoff;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  if (c.a <= _AlphaCutoff) discard;
  fragColor = c;
}
)");
  return s;
}

std::shared_ptr<Shader> Shader::Load(std::string_view resourcePath) {
  static ResourceCache<Shader> cache(
      [](std::string_view path, std::string& error) -> std::shared_ptr<Shader> {
        // A path that does not resolve and a file that cannot be read end the same way, as a null
        // shader with a "not found" message.
        auto file = Resources::Resolve(path, ".frag");
        std::string text;
        if (!file || !Resources::ReadText(*file, text)) {
          error = "Shader \"" + std::string(path) + "\" not found";
          return nullptr;
        }
        return std::make_shared<Shader>(std::string(path), std::move(text));
      },
      {.missLevel = LogLevel::Warning});
  return cache.Get(resourcePath);
}

// ---- property block ------------------------------------------------------------------------

const MaterialPropertyBlock::Entry* MaterialPropertyBlock::Find(std::string_view name) const {
  for (auto& [n, e] : entries_)
    if (n == name) return &e;
  return nullptr;
}

// A value stored under this name with another type counts as absent and yields the fallback.
float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
  const Entry* e = Find(name);
  return e && std::holds_alternative<float>(*e) ? std::get<float>(*e) : fallback;
}

// Replacing in place keeps names unique and leaves an entry where it was first added, even if its
// type changes. That order matters, because both the hash and the comparison walk the entries in
// sequence.
void MaterialPropertyBlock::Set(std::string_view name, Entry e) {
  for (auto& [n, old] : entries_)
    if (n == name) {
      old = std::move(e);
      Rehash();
      return;
    }
  entries_.emplace_back(std::string(name), std::move(e));
  Rehash();
}

void MaterialPropertyBlock::Clear() {
  entries_.clear();
  // Matches what Rehash gives an empty block, so a cleared block equals a new one.
  hash_ = 0;
}

// The hash and size reject most differing blocks cheaply; the walk settles hash collisions. The
// same values added in a different order compare unequal, which costs a shared draw call but not a
// wrong picture.
bool MaterialPropertyBlock::operator==(const MaterialPropertyBlock& o) const {
  if (hash_ != o.hash_ || entries_.size() != o.entries_.size()) return false;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].first != o.entries_[i].first || entries_[i].second != o.entries_[i].second) return false;
  return true;
}

namespace {
// The running hash is passed by reference, so successive calls chain names and values into one
// result.
void Mix(uint64_t& h, const void* data, size_t n) {
  auto* p = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;  // FNV-1a
}
}  // namespace

void MaterialPropertyBlock::Rehash() {
  uint64_t h = 14695981039346656037ull;
  for (auto& [n, e] : entries_) {
    Mix(h, n.data(), n.size());
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float> || std::is_same_v<T, Vec4>) Mix(h, &v, sizeof v);
          else if constexpr (std::is_same_v<T, std::vector<Vec4>>) Mix(h, v.data(), v.size() * sizeof(Vec4));
          else {
            // Textures are hashed by address, in line with how shared pointers compare: two
            // textures with equal pixels still count as different.
            const void* p = v.get();
            Mix(h, &p, sizeof p);
          }
        },
        e);
  }
  hash_ = entries_.empty() ? 0 : (h | 1);  // never 0 for a non-empty block
}

// ---- material ------------------------------------------------------------------------------

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : shader_(shader ? std::move(shader) : Shader::SpriteDefault()), name_(std::move(name)) {}

std::shared_ptr<Material> Material::Default() {
  static auto m = std::make_shared<Material>(Shader::SpriteDefault(), "Sprites/Default");
  return m;
}

namespace {
// Builds the material for a cache miss. Null means the JSON is absent or not an object, or its
// shader failed; in the shader case `missing` is left as it was.
std::shared_ptr<Material> Make(std::string_view resourcePath, std::string& missing) {
  const Value* v = Resources::LoadJson(resourcePath);
  if (!v || !v->IsObject()) {
    missing = "Material \"" + std::string(resourcePath) + "\" not found";
    return nullptr;
  }
  std::shared_ptr<Shader> shader = Shader::SpriteDefault();
  if (const Value* s = v->Find("shader"); s && s->IsString()) {
    shader = Shader::Load(s->AsString());
    if (!shader) return nullptr;
  }
  auto m = std::make_shared<Material>(shader, std::string(resourcePath));
  std::string error;
  // An unknown blend value is reported and the material stays on Alpha, the member's default.
  if (const Value* b = v->Find("blend")) {
    if (b->IsString() && b->AsString() == "Additive")
      m->blend = BlendMode::Additive;
    else if (!b->IsString() || b->AsString() != "Alpha")
      Log::Warning("Material \"" + std::string(resourcePath) + "\": blend is \"Alpha\" or \"Additive\"");
  }
  if (const Value* f = v->Find("floats"); f && f->IsObject())
    for (auto& [k, x] : f->AsObject())
      if (x.IsNumber()) m->values().SetFloat(k, static_cast<float>(x.AsDouble()));
  if (const Value* f = v->Find("vectors"); f && f->IsObject())
    for (auto& [k, x] : f->AsObject()) {
      // Two to four numbers are accepted and zeros fill the rest, so [1, 2] becomes (1, 2, 0, 0).
      float q[4] = {0, 0, 0, 0};
      if (ReadFloats(x, q, 2, 4, error)) m->values().SetVector(k, {q[0], q[1], q[2], q[3]});
      else Log::Warning("Material \"" + std::string(resourcePath) + "\" vector " + k + ": " + error);
    }
  // A texture that fails to load is left out, and the material still loads without it.
  if (const Value* f = v->Find("textures"); f && f->IsObject())
    for (auto& [k, x] : f->AsObject())
      if (x.IsString())
        if (auto t = Texture::Load(x.AsString())) m->values().SetTexture(k, t);
  return m;
}
}  // namespace

std::shared_ptr<Material> Material::Load(std::string_view resourcePath) {
  // The default material's own name is accepted here, so a material written by name reads back as
  // the same shared instance.
  if (resourcePath.empty() || resourcePath == "Sprites/Default") return Default();
  static ResourceCache<Material> cache(Make, {.missLevel = LogLevel::Warning});
  return cache.Get(resourcePath);
}

// Make names a material after its resource path, so the name is enough to load it again. A null
// pointer is written as an empty Value.
Value MemberTraits<std::shared_ptr<Material>>::Write(const std::shared_ptr<Material>& m) {
  return m ? Value(m->name()) : Value();
}

bool MemberTraits<std::shared_ptr<Material>>::Read(const Value& v, std::shared_ptr<Material>& out,
                                                    std::string& error) {
  return ReadResourcePath(v, out, error, "material", [](const std::string& path, std::string& why) {
    auto m = Material::Load(path);
    if (!m) why = "no material \"" + path + "\"";
    return m;
  });
}

}  // namespace engine
