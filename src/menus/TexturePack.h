#pragma once
// Texture packs: the records a pack's metadata file holds, and the components that will list
// and apply them. Nothing loads, lists or applies a pack yet; the records keep their shape so a
// pack made for the game stays readable when that comes.
#include <string>
#include <vector>

#include "platform/ComponentClass.h"
#include "platform/Event.h"

namespace game {

struct TexturePack {
  std::string Name, Author, Description;
  std::string Thumbnail;  // a file name beside the metadata
  std::string GameVersion, Version;
  float ResolutionMultiplier = 1;
  std::vector<std::string> Overrides;
  std::string MetaLocation;  // where the metadata was read from; not written
};

// Where packs are looked for.
class TexturepackInitialisationBehaviour : public engine::Component {
  SANDBOX_COMPONENT(TexturepackInitialisationBehaviour)
 public:
  std::string Path = "TexturePacks";
  std::string MetaFileName = "meta.json";
};

struct TexturepackLoader {
  // Raised when the active pack changes (class-wide).
  static engine::Event<TexturePack>& OnPackChange();
};

}  // namespace game
