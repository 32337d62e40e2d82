#pragma once
// Small JSON helpers shared by the content generators.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools {

// Reads and parses a JSON file; on failure returns false and says why in error.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string& error);

// Every *.json file directly in a folder, sorted, except those whose name starts with an
// underscore or is in skip (shared files such as the palette).
std::vector<std::filesystem::path> ListRecipes(const std::filesystem::path& folder,
                                               const std::vector<std::string>& skip = {});

// Value lookups with a default, tolerant of missing keys and wrong types.
double Num(const nlohmann::json& j, const char* key, double fallback);
std::string Str(const nlohmann::json& j, const char* key, const std::string& fallback);
bool Flag(const nlohmann::json& j, const char* key, bool fallback);

}  // namespace tools
