#include "platform/render/Bloom.h"

#include <algorithm>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace engine {
namespace {

// Box-averages taps x taps source pixels into one, each tap counted only for its part above
// the threshold (so a lone bright pixel still glows after the size is halved).
const char* kDownsample = R"(
uniform vec4 _Source;  // xy: one source pixel in uv; z: taps along each side
uniform float _Threshold;
void main() {
  int n = int(_Source.z);
  float mid = (_Source.z - 1.0) * 0.5;
  vec3 sum = vec3(0.0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      vec3 c = texture(_MainTex, v_uv + (vec2(float(i), float(j)) - mid) * _Source.xy).rgb;
      float b = max(c.r, max(c.g, c.b));
      sum += c * clamp((b - _Threshold) / max(1.0 - _Threshold, 0.0001), 0.0, 1.0);
    }
  }
  fragColor = vec4(sum / float(n * n), 1.0);
}
)";

// Nine-tap Gaussian along one axis, in five smooth samples.
const char* kBlur = R"(
uniform vec4 _Step;  // xy: one pixel along the blur's axis, in uv
void main() {
  vec3 c = texture(_MainTex, v_uv).rgb * 0.2270270270;
  vec2 a = _Step.xy * 1.3846153846, b = _Step.xy * 3.2307692308;
  c += (texture(_MainTex, v_uv + a).rgb + texture(_MainTex, v_uv - a).rgb) * 0.3162162162;
  c += (texture(_MainTex, v_uv + b).rgb + texture(_MainTex, v_uv - b).rgb) * 0.0702702703;
  fragColor = vec4(c, 1.0);
}
)";

const char* kCopy = R"(
void main() {
  fragColor = texture(_MainTex, v_uv);
}
)";

// Drawn additively: the light goes onto the colour, the picture's alpha stays as it was.
const char* kAdd = R"(
uniform float _Intensity;
void main() {
  fragColor = vec4(texture(_MainTex, v_uv).rgb * _Intensity, 1.0);
}
)";

const std::shared_ptr<Shader>& Downsample() {
  static auto s = std::make_shared<Shader>("Hidden/BloomDownsample", kDownsample);
  return s;
}
const std::shared_ptr<Shader>& Blur() {
  static auto s = std::make_shared<Shader>("Hidden/BloomBlur", kBlur);
  return s;
}
const std::shared_ptr<Shader>& Copy() {
  static auto s = std::make_shared<Shader>("Hidden/BloomCopy", kCopy);
  return s;
}
const std::shared_ptr<Shader>& Add() {
  static auto s = std::make_shared<Shader>("Hidden/BloomAdd", kAdd);
  return s;
}

constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Covers the bound viewport, uv 0..1 bottom-up like every device picture.
void FullScreen(const Shader& shader, uint32_t texture, const MaterialPropertyBlock* values, BlendMode blend) {
  static const Vertex quad[4] = {
      {-1, -1, 0, 0, 255, 255, 255, 255},
      {1, -1, 1, 0, 255, 255, 255, 255},
      {1, 1, 1, 1, 255, 255, 255, 255},
      {-1, 1, 0, 1, 255, 255, 255, 255},
  };
  DrawCommand cmd;
  cmd.shader = &shader;
  cmd.texture = texture;
  cmd.materialValues = values;
  cmd.viewProjection = kIdentity;
  cmd.blend = blend;
  Graphics::Device().Draw(cmd, quad, 1);
}

}  // namespace

// One reduced size: the glow, and a second picture for the blur's first half.
struct BloomPass::Level {
  int width, height;
  RenderTexture glow, scratch;
  Level(int w, int h) : width(w), height(h), glow(w, h, true), scratch(w, h, true) {}
};

BloomPass::BloomPass() = default;
BloomPass::~BloomPass() = default;

void BloomPass::Release() {
  for (auto& l : levels_) l.reset();
}

void BloomPass::Apply(uint32_t source, int width, int height, uint32_t target, bool copySource,
                      const BloomSettings& s) {
  GraphicsDevice& device = Graphics::Device();
  if (device.IsNull() || width <= 0 || height <= 0) return;

  // Fancy: a half and a quarter of the size; fast: a quarter only.
  const int first = s.fast ? 1 : 0;
  for (int i = 0; i < 2; ++i) {
    if (i < first) {
      levels_[i].reset();
      continue;
    }
    int div = 2 << i;
    int w = std::max(1, width / div), h = std::max(1, height / div);
    if (!levels_[i] || levels_[i]->width != w || levels_[i]->height != h) levels_[i] = std::make_unique<Level>(w, h);
  }

  MaterialPropertyBlock values;
  uint32_t from = source;
  int fromW = width, fromH = height;
  for (int i = first; i < 2; ++i) {
    Level& l = *levels_[i];
    // The first level reads the picture (and keeps only what is bright); the next one halves
    // the glow of the level before it.
    int taps = i == first ? (s.fast ? 4 : 2) : 2;
    values.Clear();
    values.SetVector("_Source", {1.0f / fromW, 1.0f / fromH, static_cast<float>(taps), 0});
    values.SetFloat("_Threshold", i == first ? s.threshold : 0.0f);
    device.BindTarget(l.glow.DeviceTarget());
    device.SetViewport(0, 0, l.width, l.height);
    FullScreen(*Downsample(), from, &values, BlendMode::Replace);

    values.Clear();
    values.SetVector("_Step", {1.0f / l.width, 0, 0, 0});
    device.BindTarget(l.scratch.DeviceTarget());
    FullScreen(*Blur(), l.glow.DeviceTexture(), &values, BlendMode::Replace);
    values.Clear();
    values.SetVector("_Step", {0, 1.0f / l.height, 0, 0});
    device.BindTarget(l.glow.DeviceTarget());
    FullScreen(*Blur(), l.scratch.DeviceTexture(), &values, BlendMode::Replace);

    from = l.glow.DeviceTexture();
    fromW = l.width;
    fromH = l.height;
  }

  device.BindTarget(target);
  device.SetViewport(0, 0, width, height);
  if (copySource) FullScreen(*Copy(), source, nullptr, BlendMode::Replace);
  values.Clear();
  values.SetFloat("_Intensity", s.intensity);
  for (int i = first; i < 2; ++i) FullScreen(*Add(), levels_[i]->glow.DeviceTexture(), &values, BlendMode::Additive);
  device.BindTarget(0);
}

}  // namespace engine
