/*
 * Registers the two path members by name and holds the single pack-change event, which is created
 * on the first call to OnPackChange and shared by its callers.
 */
#include "menus/TexturePack.h"

namespace game {

SANDBOX_DEFINE_COMPONENT(TexturepackInitialisationBehaviour)
void TexturepackInitialisationBehaviour::Describe(engine::ClassBuilder<TexturepackInitialisationBehaviour>& c) {
  c.Member("Path", &TexturepackInitialisationBehaviour::Path);
  c.Member("MetaFileName", &TexturepackInitialisationBehaviour::MetaFileName);
}

engine::Event<TexturePack>& TexturepackLoader::OnPackChange() {
  static engine::Event<TexturePack> e;
  return e;
}

}  // namespace game
