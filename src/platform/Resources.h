#pragma once
// Read-only content by resource path: "Prefabs/BigZap" names content/Prefabs/BigZap.json,
// "Sprites/Crate" names content/Sprites/Crate.png. Loaded once and shared.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Template.h"
#include "platform/Value.h"

namespace engine {

class Resources {
 public:
  // The content folder: FindContentRoot() until set (--content-dir, tests). Empty when there is
  // none, and then nothing resolves.
  static void SetContentRoot(std::filesystem::path root);
  static const std::filesystem::path& ContentRoot();
  // Where the content lies for a program: <prefix>/bin/sandbox reads <prefix>/share/sandbox/content.
  // A build folder has the same layout, its share/sandbox linking to the source tree.
  static std::filesystem::path ContentRootBeside(const std::filesystem::path& executable);
  // ContentRootBeside(the running program) when that folder exists, else empty.
  static std::filesystem::path FindContentRoot();

  // Resolves a resource path with the given extension. Empty when the path tries to leave the
  // content folder (absolute, "..") or the file does not exist.
  static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath, std::string_view extension);
  // Every resource directly inside a folder, without extensions, sorted by name.
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);

  static bool ReadText(const std::filesystem::path& file, std::string& out);
  // JSON under content/, cached. Null on failure, with the reason in error or, when error is
  // null, logged (once per path).
  static const Value* LoadJson(std::string_view resourcePath, std::string* error = nullptr);
  // Object templates, cached. Errors name file, object and member, and go where LoadJson's go.
  static const Template* LoadTemplate(std::string_view resourcePath, std::string* error = nullptr);
  // Empties every resource cache (sprites, sounds, materials... not only this class's), found
  // paths and missing ones alike.
  static void ClearCache();
};

// A data asset read from its JSON file by T::FromValue(const Value&, T&, std::string& error).
// Null with the reason: "<kind> '<path>' cannot be loaded: ..." or "<path>: <what was wrong>".
template <class T>
std::shared_ptr<T> ReadJsonAsset(std::string_view resourcePath, std::string_view kind, std::string& error) {
  std::string why;
  const Value* json = Resources::LoadJson(resourcePath, &why);
  if (!json) {
    error = std::string(kind) + " '" + std::string(resourcePath) + "' cannot be loaded" +
            (why.empty() ? "" : ": " + why);
    return nullptr;
  }
  auto asset = std::make_shared<T>();
  if (!T::FromValue(*json, *asset, why)) {
    error = std::string(resourcePath) + ": " + why;
    return nullptr;
  }
  return asset;
}

}  // namespace engine
