/*
 * Judges a saved contraption by its text fields and keeps one ContraptionLink inside a scene
 * system, so each scene has its own.
 */
#include "catalog/ContraptionLink.h"

#include <cctype>

#include "platform/Scene.h"

namespace game {

bool ContraptionMetaData::IsLocal() const {
  static constexpr std::string_view kTrue = "true";
  // Equal length is checked first so the loop stays inside both strings; "True" and "TRUE" both
  // pass.
  if (isLocal.size() != kTrue.size()) return false;
  for (size_t i = 0; i < kTrue.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(isLocal[i])) != kTrue[i]) return false;
  return true;
}

bool ContraptionMetaData::IsCurrentVersion() const { return Version == kGameVersion; }

namespace {
struct SceneContraptionLink : engine::SceneSystem {
  explicit SceneContraptionLink(engine::Scene&) {}
  ContraptionLink link;
};
}  // namespace

ContraptionLink& ContraptionLink::Current(engine::Scene& scene) {
  return scene.System<SceneContraptionLink>().link;
}

}  // namespace game
