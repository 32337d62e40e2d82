/*
 * Loads JSON files, lists recipe files and reads single values with a fallback. File errors come
 * back as a false result with a message, and a missing or mistyped value quietly becomes the
 * caller's default.
 */
#include "common/Json.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tools {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot open " + file.string();
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    // The assignment happens only after a successful parse, so out keeps its old value on failure.
    out = nlohmann::json::parse(text.str());
  } catch (const nlohmann::json::exception& e) {
    error = file.string() + ": " + e.what();
    return false;
  }
  return true;
}

std::vector<std::filesystem::path> ListRecipes(const std::filesystem::path& folder,
                                               const std::vector<std::string>& skip) {
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  // With the error code overload, a folder that can't be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const auto& p = entry.path();
    if (!entry.is_regular_file() || p.extension() != ".json") continue;
    const std::string stem = p.stem().string();
    if (stem.empty() || stem[0] == '_') continue;
    // Names in skip are compared without their extension: "palette", not "palette.json".
    if (std::find(skip.begin(), skip.end(), stem) != skip.end()) continue;
    files.push_back(p);
  }
  // Directory order is unspecified; sorting makes runs repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

double Num(const nlohmann::json& j, const char* key, double fallback) {
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  // Integers count as numbers, but a quoted "2" gives the fallback.
  return (it != j.end() && it->is_number()) ? it->get<double>() : fallback;
}

std::string Str(const nlohmann::json& j, const char* key, const std::string& fallback) {
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  return (it != j.end() && it->is_string()) ? it->get<std::string>() : fallback;
}

bool Flag(const nlohmann::json& j, const char* key, bool fallback) {
  if (!j.is_object()) return fallback;
  auto it = j.find(key);
  // Only true and false count; 0 or 1 gives the fallback.
  return (it != j.end() && it->is_boolean()) ? it->get<bool>() : fallback;
}

}  // namespace tools
