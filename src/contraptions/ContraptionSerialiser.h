#pragma once
// The player's saved contraptions on disk: per contraption an object file (.vorp), a metadata
// record (.json) and a thumbnail (.png), in Contraptions/NAME/ below the data folder (or, as
// older saves have it, side by side in Contraptions/). Every path is built from a cleaned name,
// so nothing is read, written or removed outside that folder, and every file is written beside
// its target and renamed over it, so a save that dies halfway leaves the previous one whole.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/ContraptionLink.h"
#include "contraptions/ObjectState.h"

namespace engine {
struct Image;
class Texture;
}  // namespace engine

namespace game {

struct ContraptionSerialiser {
  static constexpr const char* kObjectExtension = ".vorp";
  static constexpr const char* kMetaDataExtension = ".json";
  static constexpr const char* kThumbnailExtension = ".png";
  static constexpr size_t kMaxMetaDataBytes = 64 * 1024;
  static constexpr size_t kMaxThumbnailBytes = 16u << 20;
  static constexpr size_t kMaxListed = 10000;

  // The data folder's Contraptions/.
  static std::filesystem::path GameDataPath();

  // The file and folder name for a typed name: separators, parent references, control and
  // other refused characters removed, the length bounded. Empty when nothing usable is left.
  static std::string CleanName(std::string_view typed);
  // Whether a name (from a metadata file, from a script) may be used as it stands.
  static bool IsCleanName(std::string_view name);

  // Paths of one contraption's files, by the layout that holds it: the flat file wins for the
  // object and metadata files, the folder's for the thumbnail. Empty for a name not clean.
  static std::optional<std::filesystem::path> ObjectPath(std::string_view name);
  static std::optional<std::filesystem::path> MetaDataPath(std::string_view name);
  static std::optional<std::filesystem::path> ThumbnailPath(std::string_view name);
  static bool IsLegacyStructure(std::string_view name);

  static std::string MetaDataJson(const ContraptionMetaData& meta);
  static bool ParseMetaData(std::string_view text, ContraptionMetaData& out, std::string& error);

  // Every readable metadata file below the folder, once per name, by name.
  static std::vector<ContraptionMetaData> GetAllContraptions();

  // Writes the object file and then the metadata. The name must be clean.
  static bool SaveContraption(const std::string& name, const std::string& displayName,
                              const ObjectStates& states, std::string& error);
  static bool SaveThumbnail(const engine::Image& picture, const std::string& name, std::string& error);

  // Reads the metadata (a version other than ours is logged and shown, and loading goes on) and
  // the object file. A missing or unreadable file fails; an object file that does not decode
  // gives the metadata with no states, logged (and the reason in damage).
  static bool LoadContraption(const std::string& name, ContraptionMetaData& meta, ObjectStates& states,
                              std::string& error, const engine::Scene* notifyIn = nullptr,
                              std::string* damage = nullptr);
  // The picture, or the built-in error picture when it cannot be read.
  static std::shared_ptr<engine::Texture> LoadThumbnail(const std::string& name);

  // Removes the three files (and the contraption's folder once empty) when all three exist;
  // else removes nothing and logs. True when removed.
  static bool RemoveContraption(const ContraptionMetaData& meta);
  // The ready-made contraptions shipped with the game, unpacked into the data folder on the
  // first start (the preference "copyZipFile" becomes 2 once that has worked).
  static std::filesystem::path ContraptionsZipPath();
  static void Initialise();
  static bool ProcessZipFile();
  // Unpacks into unZipDir (the archive's folder when empty); entries are kept inside it.
  static bool UnZip(const std::filesystem::path& zipFilePath, std::filesystem::path unZipDir,
                    std::string& error);

  // Moves a flat contraption's files into its own folder.
  static bool ConvertToDirectoryBased(const ContraptionMetaData& meta, std::string& error);
};

}  // namespace game
