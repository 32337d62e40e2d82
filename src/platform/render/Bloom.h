#pragma once
// Bloom: the bright parts of a picture, blurred at reduced size and added back, so fire, sparks
// and glowing metal bleed light into what is around them. Fancy blurs at a half and a quarter of
// the size; fast only at a quarter. A picture with nothing above the threshold is left exactly
// as it was.
#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture;

struct BloomSettings {
  bool enabled = false;
  bool fast = false;
  float threshold = 0.85f;  // brightest channel from which a pixel starts to glow
  float intensity = 1.5f;   // how much of each blurred level is added back
  bool operator==(const BloomSettings&) const = default;
};

class BloomPass {
 public:
  BloomPass();
  ~BloomPass();
  BloomPass(const BloomPass&) = delete;
  BloomPass& operator=(const BloomPass&) = delete;

  // Reads the colour texture `source` (width x height) and draws into `target` (0 is the
  // window): the source itself first when copySource (target is another picture), then the
  // glow added on top. With copySource false the target must already hold the source.
  void Apply(uint32_t source, int width, int height, uint32_t target, bool copySource, const BloomSettings& s);

  // Frees the reduced-size pictures (bloom turned off).
  void Release();

 private:
  struct Level;
  std::unique_ptr<Level> levels_[2];
};

}  // namespace engine
