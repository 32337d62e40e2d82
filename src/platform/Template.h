#pragma once
// An object template: an object tree with each component's member values. Loaded from JSON
// files under content/ (see Resources) or captured from a live object for cloning.
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Value.h"

namespace engine {

class ComponentClass;
class GameObject;

// A reference held by a member: a path inside the same template ("" is the template's root,
// "Body/Arm" a descendant, "#2" the third child), or an object outside it (kept as it is).
struct TemplateRef {
  bool isNull = true;
  bool external = false;
  std::string path;
  Handle<Object> object;
};

struct TemplateComponent {
  const ComponentClass* cls = nullptr;
  Value members = Value::MakeObject();  // plain members by name
  std::vector<std::pair<std::string, std::vector<TemplateRef>>> refs;  // reference members
};

struct TemplateNode {
  std::string name = "Object";
  std::string tag;
  int layer = 0;
  bool active = true;
  Vec3 position{};
  float rotation = 0;
  Vec3 scale{1, 1, 1};
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
};

struct Template {
  std::string source;  // file or resource path, for error texts
  TemplateNode root;

  // Reads the JSON form. Errors name the file, the object and the member.
  static bool FromValue(const Value& v, const std::string& source, Template& out, std::string& error);
  Value ToValue() const;
  // Captures a live object tree: members through the member lists, references inside the tree
  // as paths, references outside it as they are.
  static Template Capture(GameObject& root);
};

}  // namespace engine
