#pragma once
// Sound synthesis from a recipe: noise, tones and crackle sources, each with its own envelope
// and filters, mixed, then filtered, driven and given a short reverb tail. Variants of one
// recipe differ by seed: pitch, filter and length wander by the recipe's "vary" amounts.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace soundgen {

struct SoundRecipe {
  std::string folder, name;
  int variants = 1;
  nlohmann::json source;
  // Output names: "soft_1".."soft_3" for variants, else the recipe's name.
  std::vector<std::string> OutputNames() const;
};

bool ParseSoundRecipe(const std::string& name, const nlohmann::json& j, SoundRecipe& out, std::string& error);

// Synthesises variant number `variant` (0-based) as 16-bit samples at 44.1 kHz.
bool Synthesise(const SoundRecipe& recipe, int variant, std::vector<int16_t>& out, std::string& error);

}  // namespace soundgen
