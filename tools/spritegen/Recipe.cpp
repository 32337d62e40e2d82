/*
 * Turns a JSON recipe into finished pixels. LoadRecipe checks the header and keeps the whole JSON;
 * Render then reads one layer at a time and paints it before reading the next, because blending,
 * clipping and erasing depend on what is already on the canvas. Colours are resolved through a
 * Palette, which must be loaded before Render if the recipe uses colour names. Painting works on a
 * supersampled canvas while shapes are measured in recipe pixels, so samples are scaled down
 * before each distance test.
 */
#include "spritegen/Recipe.h"

#include <stb_perlin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "common/Json.h"
#include "spritegen/Shape.h"

namespace spritegen {
namespace {

// Samples per pixel along each axis, so 16 per output pixel. Render sizes the canvas with it and
// Paint divides by it; the two must agree.
constexpr int kSupersample = 4;

// Needs a different from b, as it divides by their gap. With -1.5 and 1.5, x = 0 gives 0.5.
float Smoothstep(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

Colour Mix(const Colour& a, const Colour& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Unsigned arithmetic wraps by definition, so negative cells and seeds are fine and the same
// inputs repeat the same pattern.
uint32_t Hash(int x, int y, int seed) {
  uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + uint32_t(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Smooth value noise in -1..1.
float ValueNoise(float x, float y, int seed) {
  // Floor rather than truncation keeps cells one unit wide across zero: x = -0.3 falls in cell -1
  // with a fraction of 0.7.
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  const float fx = x - float(ix), fy = y - float(iy);
  // The low 16 bits, 0..65535, map onto -1..1.
  auto v = [&](int a, int b) { return float(Hash(ix + a, iy + b, seed) & 0xffff) / 32767.5f - 1.f; };
  // The eased fractions have zero slope at both ends, which hides the cell borders.
  const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
  const float top = v(0, 0) + (v(1, 0) - v(0, 0)) * sx;
  const float bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * sx;
  return top + (bottom - top) * sy;
}

// The outline colour of a fill: nearly black, but keeping a little of the fill's hue.
Colour OutlineOf(const Colour& fill) {
  return {0.05f + fill.r * 0.22f, 0.045f + fill.g * 0.2f, 0.06f + fill.b * 0.22f, 1.f};
}

// One layer's settings after defaults and colour names are resolved. An amount of zero switches
// its effect off in Paint, so an absent highlight, shade or noise block costs no further distance
// or noise calls.
struct Layer {
  Shape shape;
  Colour fill, gradientTo, outline;
  bool gradient = false, vertical = true, hasOutline = true, clip = false, erase = false;
  float outlineWidth = 2.5f, alpha = 1.f, falloff = 0.f, falloffPower = 1.f;
  float highlightWidth = 0, highlightAmount = 0, shadeWidth = 0, shadeAmount = 0;
  std::string noiseKind;
  float noiseScale = 8, noiseAmount = 0, stretchX = 1, stretchY = 1;
  int noiseSeed = 0;
};

// Expects a freshly made layer, since Shape::Parse appends to its lists. On false, error is set
// and the layer may be half filled.
bool ReadLayer(const nlohmann::json& j, const nlohmann::json& recipe, const Palette& palette, Layer& layer,
               std::string& error) {
  using tools::Flag;
  using tools::Num;
  using tools::Str;
  if (!j.is_object()) {
    error = "a layer must be an object";
    return false;
  }
  if (!layer.shape.Parse(j, error)) return false;
  if (!palette.Parse(Str(j, "fill", "white"), layer.fill, error)) return false;
  if (auto g = j.find("gradient"); g != j.end() && g->is_object()) {
    layer.gradient = true;
    layer.vertical = Str(*g, "dir", "v") != "h";
    if (!palette.Parse(Str(*g, "to", "black"), layer.gradientTo, error)) return false;
  }
  // The layer's own width wins, then the recipe's, then 2.5.
  layer.outlineWidth = float(Num(j, "outlineWidth", Num(recipe, "outlineWidth", 2.5)));
  layer.hasOutline = Flag(recipe, "outline", true);
  // Derived from the fill first, so that a colour text below can replace it while a plain true
  // keeps it.
  layer.outline = OutlineOf(layer.fill);
  if (auto o = j.find("outline"); o != j.end()) {
    if (o->is_boolean()) {
      layer.hasOutline = o->get<bool>();
    } else if (o->is_string()) {
      layer.hasOutline = true;
      if (!palette.Parse(o->get<std::string>(), layer.outline, error)) return false;
    }
  }
  // A width of zero or less wins even over an outline the layer asked for.
  if (layer.outlineWidth <= 0) layer.hasOutline = false;
  layer.alpha = float(Num(j, "alpha", 1));
  layer.falloff = float(Num(j, "falloff", 0));
  layer.falloffPower = float(Num(j, "falloffPower", 1));
  layer.clip = Flag(j, "clip", false);
  layer.erase = Flag(j, "erase", false);
  if (auto h = j.find("highlight"); h != j.end() && h->is_object()) {
    layer.highlightWidth = float(Num(*h, "width", 4));
    layer.highlightAmount = float(Num(*h, "amount", 0.3));
  }
  if (auto s = j.find("shade"); s != j.end() && s->is_object()) {
    layer.shadeWidth = float(Num(*s, "width", 5));
    layer.shadeAmount = float(Num(*s, "amount", 0.25));
  }
  if (auto n = j.find("noise"); n != j.end() && n->is_object()) {
    layer.noiseKind = Str(*n, "kind", "value");
    if (layer.noiseKind != "value" && layer.noiseKind != "perlin") {
      error = "noise kind must be value or perlin";
      return false;
    }
    // The lower limits here and on the stretches keep Paint's divisors above zero.
    layer.noiseScale = std::max(0.5f, float(Num(*n, "scale", 8)));
    layer.noiseAmount = float(Num(*n, "amount", 0.1));
    layer.noiseSeed = int(Num(*n, "seed", 0));
    layer.stretchX = std::max(0.05f, float(Num(*n, "stretchX", 1)));
    layer.stretchY = std::max(0.05f, float(Num(*n, "stretchY", 1)));
  }
  return true;
}

// Visits the samples near the shape, works out coverage first and colour second, and blends.
// Colour steps run in a fixed order: gradient, noise, highlight, shade, outline.
void Paint(const Layer& layer, Canvas& canvas) {
  const Bounds& box = layer.shape.Box();
  const float inv = 1.f / kSupersample;
  const int pw = canvas.Width() / kSupersample, ph = canvas.Height() / kSupersample;
  std::vector<uint8_t> near(size_t(pw) * ph);
  // Distances are (close to) true distances, so a pixel whose centre is well outside the shape
  // has no sample inside it: test once per pixel, not once per sample.
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x)
      near[size_t(y) * pw + x] = layer.shape.Distance({float(x) + 0.5f, float(y) + 0.5f}) < 1.5f;
  for (int sy = 0; sy < canvas.Height(); ++sy) {
    for (int sx = 0; sx < canvas.Width(); ++sx) {
      if (!near[size_t(sy / kSupersample) * pw + sx / kSupersample]) continue;
      // Sample centres in recipe pixels: sx = 5 gives 5.5 / 4 = 1.375.
      const Vec2 p{(float(sx) + 0.5f) * inv, (float(sy) + 0.5f) * inv};
      const float d = layer.shape.Distance(p);
      if (d >= 0) continue;
      float alpha = layer.alpha;
      // Fades in from the edge: with falloff 4, a sample 1 pixel inside gets 0.25, or 0.0625 at
      // power 2.
      if (layer.falloff > 0) alpha *= std::pow(std::clamp(-d / layer.falloff, 0.f, 1.f), layer.falloffPower);
      // Uses the alpha left by earlier layers at this sample, so the layer shows only where
      // something is already painted.
      if (layer.clip) alpha *= canvas.At(sx, sy)[3];
      if (alpha <= 0) continue;
      // Comes after falloff and clip, so holes can have soft edges too; no colour is needed.
      if (layer.erase) {
        canvas.Erase(sx, sy, alpha);
        continue;
      }
      Colour c = layer.fill;
      if (layer.gradient) {
        // The box covers the first copy before rotation, so copies lying beyond it take the
        // clamped end colour. The small minimum avoids dividing by a zero extent.
        const float t = layer.vertical ? (p.y - box.minY) / std::max(1e-3f, box.maxY - box.minY)
                                       : (p.x - box.minX) / std::max(1e-3f, box.maxX - box.minX);
        c = Mix(layer.fill, layer.gradientTo, std::clamp(t, 0.f, 1.f));
      }
      if (layer.noiseAmount != 0) {
        const float nx = p.x / (layer.noiseScale * layer.stretchX),
                    ny = p.y / (layer.noiseScale * layer.stretchY);
        const float n = layer.noiseKind == "perlin"
                            ? stb_perlin_noise3_seed(nx, ny, 0.37f, 0, 0, 0, layer.noiseSeed)
                            : ValueNoise(nx, ny, layer.noiseSeed);
        // Scales brightness around 1: amount 0.2 and noise -0.5 give 0.9. Results above 1 are kept
        // here and clamped in ToRgba8.
        const float k = 1 + layer.noiseAmount * n;
        c.r *= k, c.g *= k, c.b *= k;
      }
      // Light comes from above, a little to the left: a rim band that the shape moved away
      // from the light no longer covers is lit, and the opposite rim is shaded.
      if (layer.highlightAmount > 0) {
        const float w = layer.highlightWidth;
        // Measures from a point w higher and slightly left. With width 4 under a flat top edge, a
        // sample 2 pixels down looks 2 pixels outside and is fully lit, one 4 down gets half, and
        // one 6 down gets none.
        const float t = Smoothstep(-1.5f, 1.5f, layer.shape.Distance({p.x - 0.35f * w, p.y - w}));
        c = Mix(c, {1, 0.98f, 0.92f, c.a}, t * layer.highlightAmount);
      }
      if (layer.shadeAmount > 0) {
        const float w = layer.shadeWidth;
        const float t = Smoothstep(-1.5f, 1.5f, layer.shape.Distance({p.x + 0.35f * w, p.y + w}));
        const float k = 1 - t * layer.shadeAmount;
        // Shading leans towards blue: k = 0.75 scales red by about 0.744, green by 0.75 and blue
        // by 0.78. At k = 1 nothing changes.
        c.r *= k * 0.97f + 0.03f * k * k, c.g *= k, c.b *= std::min(1.f, k * 1.04f);
      }
      // Replaces the colour last, so gradient, noise and light do not tint the line. The band lies
      // inside the edge and therefore never enlarges the shape.
      if (layer.hasOutline && d > -layer.outlineWidth)
        c = {layer.outline.r, layer.outline.g, layer.outline.b, c.a};
      canvas.Blend(sx, sy, c, alpha);
    }
  }
}

}  // namespace

bool Palette::Load(const std::filesystem::path& file, std::string& error) {
  nlohmann::json j;
  if (!tools::ReadJsonFile(file, j, error)) return false;
  if (!j.is_object()) {
    error = "the palette must be an object of name: \"#rrggbb\"";
    return false;
  }
  // Old colours go only once the new file has parsed as an object, so an unreadable file leaves
  // the palette as it was.
  colours_.clear();
  for (auto it = j.begin(); it != j.end(); ++it) {
    Colour c;
    // Entries must be literal colours, not names, so none depends on another having been read
    // first.
    if (!it->is_string() || it->get<std::string>().rfind('#', 0) != 0 ||
        !Parse(it->get<std::string>(), c, error)) {
      error = "palette colour '" + it.key() + "' must be a #rrggbb text";
      return false;
    }
    colours_[it.key()] = c;
  }
  return true;
}

bool Palette::Parse(const std::string& text, Colour& out, std::string& error) const {
  if (!text.empty() && text[0] == '#') {
    const std::string hex = text.substr(1);
    if ((hex.size() != 6 && hex.size() != 8) ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
      error = "bad colour '" + text + "'";
      return false;
    }
    auto byte = [&](size_t i) { return float(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.f; };
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.f};
    return true;
  }
  // Without a modifier op is npos, and substr then takes the whole text as the name. Names
  // containing * or + cannot be looked up.
  const size_t op = text.find_first_of("*+");
  const std::string name = text.substr(0, op);
  auto it = colours_.find(name);
  if (it == colours_.end()) {
    error = "no colour named '" + name + "' in the palette";
    return false;
  }
  out = it->second;
  if (op != std::string::npos) {
    char* end = nullptr;
    const std::string arg = text.substr(op + 1);
    const float k = std::strtof(arg.c_str(), &end);
    // The number must use up the rest of the text, so \"1.2x\" is refused.
    if (arg.empty() || *end != '\0') {
      error = "bad colour modifier in '" + text + "'";
      return false;
    }
    // For a channel of 0.8, *1.5 gives 1.2, capped at 1; for 0.4, +0.25 gives 0.55. Alpha stays as
    // it was in both cases.
    if (text[op] == '*') {
      out.r = std::min(1.f, out.r * k), out.g = std::min(1.f, out.g * k), out.b = std::min(1.f, out.b * k);
    } else {
      out = Mix(out, {1, 1, 1, out.a}, std::clamp(k, 0.f, 1.f));
    }
  }
  return true;
}

std::string Recipe::MetaText() const {
  std::ostringstream s;
  s << "{\"pixelsPerUnit\": " << pixelsPerUnit << ", \"pivot\": [" << pivotX << ", " << pivotY << "]}\n";
  return s.str();
}

// Checks only what is needed to place and size the sprite. Mistakes inside a layer surface later,
// from Render, which reads them out of the kept source.
bool LoadRecipe(const std::filesystem::path& file, Recipe& out, std::string& error) {
  if (!tools::ReadJsonFile(file, out.source, error)) return false;
  const auto& j = out.source;
  out.name = file.stem().string();
  out.folder = tools::Str(j, "folder", "");
  out.width = int(tools::Num(j, "width", 64));
  out.height = int(tools::Num(j, "height", 64));
  out.pixelsPerUnit = tools::Num(j, "pixelsPerUnit", 64);
  if (auto p = j.find("pivot");
      p != j.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number()) {
    out.pivotX = (*p)[0].get<double>(), out.pivotY = (*p)[1].get<double>();
  }
  // Folder names come from our own recipes, but still keep them inside content/Sprites.
  if (out.folder.empty() || out.folder.find("..") != std::string::npos || out.folder[0] == '/') {
    error = file.string() + ": needs a relative \"folder\" inside Sprites";
    return false;
  }
  // The upper limit bounds memory: 2048 x 2048 at 4x is 8192 x 8192 samples of four floats, or 1
  // GiB.
  if (out.width < 1 || out.height < 1 || out.width > 2048 || out.height > 2048) {
    error = file.string() + ": width and height must be 1..2048";
    return false;
  }
  if (!j.contains("layers") || !j["layers"].is_array()) {
    error = file.string() + ": needs a \"layers\" array";
    return false;
  }
  return true;
}

// Needs a recipe that passed LoadRecipe, which guarantees the layers array and sane sizes. On
// failure rgba is left untouched.
bool Render(const Recipe& recipe, const Palette& palette, std::vector<uint8_t>& rgba, std::string& error) {
  Canvas canvas(recipe.width * kSupersample, recipe.height * kSupersample);
  int index = 0;
  for (const auto& lj : recipe.source["layers"]) {
    Layer layer;
    if (!ReadLayer(lj, recipe.source, palette, layer, error)) {
      // The index counts from zero, so \"layer 2\" is the third one in the file.
      error = recipe.Path() + " layer " + std::to_string(index) + ": " + error;
      return false;
    }
    Paint(layer, canvas);
    ++index;
  }
  rgba = canvas.Downsample(kSupersample).ToRgba8();
  return true;
}

}  // namespace spritegen
