/*
 * Maps a contraption name to its files, reads and writes them, and unpacks the archive of
 * ready-made ones. The path helpers return an empty optional for a name that is not clean, so
 * callers that have tested the name dereference the result directly. Two layouts coexist, and
 * which one applies is decided anew on each call by looking for files on disk; no state is kept in
 * memory. Listing goes by metadata files, so a save writes that file last.
 */
#include "contraptions/ContraptionSerialiser.h"

#include <algorithm>
#include <system_error>

#include "contraptions/ContraptionFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Value.h"
#include "platform/ZipArchive.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "world/NotificationControllerBehaviour.h"

namespace game {

namespace fs = std::filesystem;
using engine::Files;
using engine::Log;
using engine::Value;

namespace {

// The extension is appended as text, which keeps a name with a dot in it whole: "Car 1.2" gives
// "Car 1.2.vorp", where replace_extension would drop the ".2".
std::optional<fs::path> Child(const fs::path& folder, std::string_view name, const char* extension) {
  if (!ContraptionSerialiser::IsCleanName(name)) return std::nullopt;
  return folder / (std::string(name) + extension);
}

std::optional<fs::path> FolderOf(std::string_view name) {
  if (!ContraptionSerialiser::IsCleanName(name)) return std::nullopt;
  return ContraptionSerialiser::GameDataPath() / std::string(name);
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Flat first (older saves keep writing where they are), else the folder layout.
std::optional<fs::path> PreferFlat(std::string_view name, const char* extension) {
  auto flat = Child(ContraptionSerialiser::GameDataPath(), name, extension);
  if (!flat) return std::nullopt;
  if (Exists(*flat)) return flat;
  // This path is returned even when nothing is there yet, which is how a first save gets its
  // target. FolderOf cannot be empty here, as Child has just accepted the same name.
  return Child(*FolderOf(name), name, extension);
}

// Checks the size twice: before reading, so that an oversized file is not loaded, and after, as
// the size query can fail or the file can grow in between. The limit itself is allowed: with
// 65536, a file of 65536 bytes passes and one of 65537 is refused.
bool ReadBounded(const fs::path& file, size_t limit, std::string& out, std::string& error) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (!ec && size > limit) {
    error = file.string() + ": larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  if (Files::ReadRegularFile(file, out, &error) != Files::ReadResult::Ok) return false;
  if (out.size() > limit) {
    error = file.string() + ": larger than " + std::to_string(limit) + " bytes";
    return false;
  }
  return true;
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos; }

}  // namespace

fs::path ContraptionSerialiser::GameDataPath() { return Files::DataFolder() / "Contraptions"; }

std::string ContraptionSerialiser::CleanName(std::string_view typed) {
  std::string clean = Files::SafeFileName(typed, "");
  return clean;
}

// A name is clean when cleaning it would change nothing, so one rule serves both functions.
// Callers refuse an unclean name instead of altering it, since the altered name could belong to
// another contraption.
bool ContraptionSerialiser::IsCleanName(std::string_view name) {
  return !name.empty() && Files::SafeFileName(name, "") == name;
}

std::optional<fs::path> ContraptionSerialiser::ObjectPath(std::string_view name) {
  return PreferFlat(name, kObjectExtension);
}

std::optional<fs::path> ContraptionSerialiser::MetaDataPath(std::string_view name) {
  return PreferFlat(name, kMetaDataExtension);
}

// Looks in the folder first, the reverse of PreferFlat, because SaveThumbnail writes there even
// when the other files are flat. With no picture in the folder the flat path is returned
// unchecked, and reading it reports a missing file.
std::optional<fs::path> ContraptionSerialiser::ThumbnailPath(std::string_view name) {
  auto folder = FolderOf(name);
  if (!folder) return std::nullopt;
  auto inFolder = Child(*folder, name, kThumbnailExtension);
  if (Exists(*inFolder)) return inFolder;
  return Child(GameDataPath(), name, kThumbnailExtension);
}

bool ContraptionSerialiser::IsLegacyStructure(std::string_view name) {
  auto flat = Child(GameDataPath(), name, kMetaDataExtension);
  return flat && Exists(*flat);
}

// isLocal is written as text, not as a JSON boolean, and ParseMetaData insists on that. The keys
// here and in its table must match.
std::string ContraptionSerialiser::MetaDataJson(const ContraptionMetaData& meta) {
  Value v = Value::MakeObject();
  v.Set("Name", meta.Name);
  v.Set("DisplayName", meta.DisplayName);
  v.Set("Version", meta.Version);
  v.Set("isLocal", meta.isLocal);
  return v.ToJson();
}

bool ContraptionSerialiser::ParseMetaData(std::string_view text, ContraptionMetaData& out,
                                          std::string& error) {
  if (text.size() > kMaxMetaDataBytes) {
    error = "larger than a metadata record can be";
    return false;
  }
  Value v;
  if (!Value::ParseJson(text, v, error)) return false;
  if (!v.IsObject()) {
    error = "not a record";
    return false;
  }
  // The fields go into a local record that is moved to out at the very end, so a refused text
  // leaves out untouched.
  ContraptionMetaData meta;
  struct Field {
    const char* key;
    std::string* out;
  } fields[] = {{"Name", &meta.Name},
                {"DisplayName", &meta.DisplayName},
                {"Version", &meta.Version},
                {"isLocal", &meta.isLocal}};
  for (const Field& f : fields) {
    const Value* value = v.Find(f.key);
    // Absent and null fields keep their defaults, but a value of another type, such as "isLocal":
    // true, refuses the whole record.
    if (!value || value->IsNull()) continue;
    if (!value->IsString()) {
      error = std::string("\"") + f.key + "\" is not text";
      return false;
    }
    *f.out = value->AsString();
  }
  // Name builds the paths when a contraption is loaded or removed, so a record whose name is not
  // clean must not get into the list.
  if (!IsCleanName(meta.Name)) {
    error = "\"Name\" is missing or not a plain file name";
    return false;
  }
  if (IsBlank(meta.DisplayName)) meta.DisplayName = meta.Name;
  out = std::move(meta);
  return true;
}

std::vector<ContraptionMetaData> ContraptionSerialiser::GetAllContraptions() {
  std::vector<ContraptionMetaData> found;
  const fs::path root = GameDataPath();
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return found;
  try {
    size_t seen = 0;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (it.depth() > 1) it.disable_recursion_pending();  // saves sit at most one folder down
      if (!it->is_regular_file(ec) || it->path().extension() != kMetaDataExtension) continue;
      // Broken files count too, so the work is bounded and not just the result: with 10000
      // allowed, the 10001st metadata file ends the scan.
      if (++seen > kMaxListed) {
        Log::Warning("Error while getting contraption metadata");
        Log::Warning("more than " + std::to_string(kMaxListed) + " files; the rest are not listed");
        break;
      }
      std::string text, error;
      ContraptionMetaData meta;
      if (!ReadBounded(it->path(), kMaxMetaDataBytes, text, error) || !ParseMetaData(text, meta, error)) {
        Log::Warning("Invalid JSON file found\n" + it->path().string());
        Log::Warning(error);
        continue;
      }
      found.push_back(std::move(meta));
    }
    if (ec) {
      Log::Warning("Error while getting contraption metadata");
      Log::Warning(ec.message());
    }
  } catch (const std::exception& e) {
    Log::Warning("Error while getting contraption metadata");
    Log::Warning(e.what());
  }
  // The unique call below removes only neighbours, so the sort must come first. Being stable, it
  // keeps equal names in the order the scan met them, and the first one stays. Order is by
  // character code: "Zebra" comes before "apple".
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
  // One entry a name, even when both layouts hold one.
  found.erase(
      std::unique(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.Name == b.Name; }),
      found.end());
  return found;
}

bool ContraptionSerialiser::SaveContraption(const std::string& name, const std::string& displayName,
                                            const ObjectStates& states, std::string& error) {
  if (!IsCleanName(name)) {
    error = "\"" + name + "\" cannot be used as a file name";
    return false;
  }
  ContraptionMetaData meta;
  meta.Name = name;
  meta.DisplayName = IsBlank(displayName) ? name : displayName;
  meta.Version = kGameVersion;
  meta.isLocal = "false";
  // Needed before the writes, since ObjectPath and MetaDataPath point into this folder when no
  // flat file exists.
  if (!Files::EnsureFolder(*FolderOf(name), &error)) return false;
  const std::vector<uint8_t> bytes = ContraptionFile::EncodeBytes(states);
  const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The object file goes first: if this write fails, a new contraption has no metadata and so is
  // not listed, and an existing one keeps its old record.
  if (!Files::WriteAtomically(*ObjectPath(name), data, &error)) return false;
  return Files::WriteAtomically(*MetaDataPath(name), MetaDataJson(meta), &error);
}

bool ContraptionSerialiser::SaveThumbnail(const engine::Image& picture, const std::string& name,
                                          std::string& error) {
  if (!IsCleanName(name)) {
    error = "\"" + name + "\" cannot be used as a file name";
    return false;
  }
  if (picture.empty()) {
    error = "the thumbnail of " + name + " is empty";
    return false;
  }
  const fs::path folder = *FolderOf(name);
  if (!Files::EnsureFolder(folder, &error)) return false;
  const std::vector<uint8_t> png = picture.EncodePng();
  if (png.empty()) {
    error = "the thumbnail of " + name + " could not be encoded";
    return false;
  }
  return Files::WriteAtomically(*Child(folder, name, kThumbnailExtension),
                                std::string_view(reinterpret_cast<const char*>(png.data()), png.size()),
                                &error);
}

// states is emptied at once, but meta is filled only on success. A true result does not promise
// objects: a caller that needs them must pass damage and check it, as ContraptionStore::Load does.
bool ContraptionSerialiser::LoadContraption(const std::string& name, ContraptionMetaData& meta,
                                            ObjectStates& states, std::string& error,
                                            const engine::Scene* notifyIn, std::string* damage) {
  states.clear();
  auto metaPath = MetaDataPath(name);
  auto objectPath = ObjectPath(name);
  if (!metaPath || !objectPath) {
    error = "\"" + name + "\" is not a contraption name";
    return false;
  }
  std::string text;
  if (!ReadBounded(*metaPath, kMaxMetaDataBytes, text, error)) return false;
  ContraptionMetaData read;
  if (!ParseMetaData(text, read, error)) {
    error = metaPath->string() + ": " + error;
    return false;
  }
  if (!read.IsCurrentVersion()) {
    if (notifyIn)
      NotificationControllerBehaviour::Show(*notifyIn, "Game version mismatch. This might cause problems.");
    Log::Warning("Attempt to load save from " + read.Version + " into " + kGameVersion);
  }
  std::string bytes;
  if (!ReadBounded(*objectPath, ContraptionFile::kMaxFileBytes, bytes, error)) return false;
  std::string why;
  if (!ContraptionFile::DecodeBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), states, why)) {
    Log::Warning("Error deserialising " + name);
    Log::Warning(why);
    states.clear();
    if (damage) *damage = why;
  }
  meta = std::move(read);
  return true;
}

// A refused name, a failed read and data that does not decode to a picture all end at the same log
// lines, each with its own reason in error.
std::shared_ptr<engine::Texture> ContraptionSerialiser::LoadThumbnail(const std::string& name) {
  std::string error;
  auto path = ThumbnailPath(name);
  engine::Image image;
  std::string bytes;
  if (!path) {
    error = "\"" + name + "\" is not a contraption name";
  } else if (ReadBounded(*path, kMaxThumbnailBytes, bytes, error)) {
    if (engine::Image::DecodePng(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image,
                                 &error) &&
        !image.empty())
      return std::make_shared<engine::Texture>(std::move(image), true, name);
    error = "Thumbnail data for " + name + " is unreadable" + (error.empty() ? "" : ": " + error);
  }
  Log::Warning("Error while loading thumbnail for " + name);
  Log::Warning(error);
  return engine::Texture::Load("Sprites/UI/ErrorWhileLoadingThumbnail");
}

bool ContraptionSerialiser::RemoveContraption(const ContraptionMetaData& meta) {
  const std::string& name = meta.Name;
  if (!IsCleanName(name)) {
    Log::Warning("Attempt to delete contraption that doesn't exist: " + name);
    return false;
  }
  // The layout is settled once, before anything is deleted, because IsLegacyStructure would answer
  // differently as soon as the flat metadata, first in the list below, is gone.
  const bool legacy = IsLegacyStructure(name);
  const fs::path folder = legacy ? GameDataPath() : *FolderOf(name);
  const fs::path files[] = {*Child(folder, name, kMetaDataExtension), *Child(folder, name, kObjectExtension),
                            *Child(folder, name, kThumbnailExtension)};
  for (const fs::path& f : files)
    if (!Exists(f)) {
      Log::Warning("Attempt to delete contraption that doesn't exist: " + name);
      return false;
    }
  std::error_code ec;
  bool ok = true;
  for (const fs::path& f : files) {
    if (!fs::remove(f, ec)) {
      Log::Warning("Cannot remove " + f.string() + ": " + ec.message());
      ok = false;
    }
  }
  // In the flat layout the folder is Contraptions itself, shared by the other saves, so it is left
  // alone. A contraption's folder that still holds other files stays as well.
  if (!legacy && fs::is_empty(folder, ec)) fs::remove(folder, ec);
  return ok;
}

bool ContraptionSerialiser::ConvertToDirectoryBased(const ContraptionMetaData& meta, std::string& error) {
  if (!IsCleanName(meta.Name)) {
    error = "\"" + meta.Name + "\" is not a contraption name";
    return false;
  }
  if (!IsLegacyStructure(meta.Name)) return true;
  const fs::path folder = *FolderOf(meta.Name);
  if (!Files::EnsureFolder(folder, &error)) return false;
  for (const char* ext : {kMetaDataExtension, kThumbnailExtension, kObjectExtension}) {
    const fs::path from = *Child(GameDataPath(), meta.Name, ext);
    if (!Exists(from)) continue;
    std::error_code ec;
    fs::rename(from, *Child(folder, meta.Name, ext), ec);
    if (ec) {
      error = from.string() + ": " + ec.message();
      return false;
    }
  }
  return true;
}

// ---- the first-run archive ----------------------------------------------------------------------

fs::path ContraptionSerialiser::ContraptionsZipPath() {
  return engine::Resources::ContentRoot() / "Contraptions.mz";
}

void ContraptionSerialiser::Initialise() {
  // UnZip writes the 2 after a successful unpack. With another value, including the default 0, the
  // archive is processed again on the next start.
  if (engine::Preferences::Main().GetInt("copyZipFile", 0) == 2) {
    Log::Warning("Contraptions Zip Already Exist >>>>>>>>>");
    return;
  }
  ProcessZipFile();
}

bool ContraptionSerialiser::ProcessZipFile() {
  const fs::path source = ContraptionsZipPath();
  if (!Exists(source)) {
    Log::Info("Contraptions Zip file not exist");
    return false;
  }
  std::string error;
  // Works on a copy because UnZip deletes the archive it is given. A copy left by a failed attempt
  // is overwritten.
  const fs::path copy = Files::DataFolder() / "Contraptions.mz";
  std::error_code ec;
  fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
  if (ec) error = ec.message();
  if (!ec && UnZip(copy, Files::DataFolder(), error)) return true;
  Log::Warning("Process Zip Exception : " + error);
  return false;
}

bool ContraptionSerialiser::UnZip(const fs::path& zipFilePath, fs::path unZipDir, std::string& error) {
  if (zipFilePath.empty()) {
    error = "The compressed file cannot be empty!";
    return false;
  }
  if (!Exists(zipFilePath)) {
    error = "Compressed file : " + zipFilePath.string() + " does not exist!";
    return false;
  }
  if (unZipDir.empty()) unZipDir = zipFilePath.parent_path();
  std::string why;
  engine::ZipResult result;
  if (!engine::ZipArchive::Unpack(zipFilePath, unZipDir, why, &result)) {
    error = "Unzip ---->\n" + why;
    return false;
  }
  std::error_code ec;
  // Reached only once the unpacking has worked: a failure above leaves both the archive and the
  // preference as they were, so the next start tries again. A failed removal is not reported, and
  // the preference is set regardless.
  fs::remove(zipFilePath, ec);
  engine::Preferences::Main().SetInt("copyZipFile", 2);
  return true;
}

}  // namespace game
