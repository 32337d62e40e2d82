/*
 * Turns JSON or a live object tree into a Template, and a Template back into JSON or live objects.
 * Reading is strict and stops at the first error, while spawning logs a bad member and carries on.
 * References inside a tree travel as paths from its root, and they are resolved only after the
 * whole tree is built, because a member may point at an object created later. Spawning therefore
 * has a fixed order: build, place the root, set references, make live.
 */
#include "platform/Template.h"

#include "platform/ComponentClass.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace engine {

namespace {

// Checks JSON and copies it into the template structs. A method that meets a problem sets error
// and returns false, and its callers pass the false straight up, so the message that remains comes
// from where the problem was found.
struct Reader {
  const std::string& source;
  std::string& error;

  bool Fail(const std::string& where, const std::string& what) {
    error = source + ": " + where + ": " + what;
    return false;
  }

  bool ReadVec3(const Value& v, Vec3& out, const std::string& where, const char* key) {
    std::string e;
    if (!MemberTraits<Vec3>::Read(v, out, e)) return Fail(where, std::string("'") + key + "': " + e);
    return true;
  }

  bool ReadRef(const Value& v, TemplateRef& out, const std::string& where) {
    // Null means no target. An empty path is different: it names the template's root.
    if (v.IsNull()) {
      out = {};
      return true;
    }
    if (!v.IsString()) return Fail(where, "expected a path inside the template, got " + std::string(v.KindName()));
    out.isNull = false;
    out.path = v.AsString();
    return true;
  }

  bool ReadComponent(const Value& v, TemplateComponent& out, const std::string& objectPath) {
    if (!v.IsObject()) return Fail("object '" + objectPath + "'", "a component must be a JSON object");
    const Value* type = v.Find("type");
    if (!type || !type->IsString()) return Fail("object '" + objectPath + "'", "a component has no \"type\"");
    out.cls = ComponentRegistry::Find(type->AsString());
    std::string where = "object '" + objectPath + "', component " + type->AsString();
    if (!out.cls) return Fail(where, "unknown component class");
    if (!out.cls->CanCreate()) return Fail(where, "component class cannot be created");
    auto scratch = out.cls->Create();  // to check each value's type now, not at spawn time
    for (auto& [key, value] : v.AsObject()) {
      if (key == "type") continue;
      if (key == "enabled") {
        if (!value.IsBool()) return Fail(where, "'enabled' must be true or false");
        out.members.Set(key, value);
        continue;
      }
      const MemberInfo* m = out.cls->FindMember(key);
      std::string mwhere = where + ", member '" + key + "'";
      if (!m) return Fail(mwhere, "unknown member");
      if (m->flags & kMemberSkip) return Fail(mwhere, "member cannot be set from data");
      if (m->isReference) {
        // Only the shape is checked here. Whether a path leads anywhere is found out in
        // Scene::Instantiate, once the objects exist.
        std::vector<TemplateRef> refs;
        if (m->isReferenceList) {
          if (!value.IsArray()) return Fail(mwhere, "expected an array of paths");
          for (auto& e : value.AsArray()) {
            refs.emplace_back();
            if (!ReadRef(e, refs.back(), mwhere)) return false;
          }
        } else {
          refs.emplace_back();
          if (!ReadRef(value, refs.back(), mwhere)) return false;
        }
        out.refs.emplace_back(key, std::move(refs));
        continue;
      }
      std::string e;
      // The scratch instance only proves that the value converts. The raw value is what gets
      // stored, and Build calls set again on each real component.
      if (!m->set(*scratch, value, e)) return Fail(mwhere, e);
      out.members.Set(key, value);
    }
    return true;
  }

  bool ReadNode(const Value& v, TemplateNode& out, const std::string& parentPath) {
    if (!v.IsObject()) return Fail("object under '" + parentPath + "'", "expected a JSON object");
    // Unknown keys are refused, so a misspelt "postion" fails the load rather than leaving the
    // default in place. "$comment" is accepted and ignored.
    for (auto& [key, value] : v.AsObject()) {
      static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "$comment"};
      bool ok = false;
      for (auto* k : known) ok = ok || key == k;
      if (!ok) return Fail("object under '" + parentPath + "'", "unknown key '" + key + "'");
    }
    if (const Value* n = v.Find("name")) {
      if (!n->IsString()) return Fail("object under '" + parentPath + "'", "'name' must be text");
      out.name = n->AsString();
    }
    // Used in error texts, and starts with the root's own name, as in "Tank/Gun". Paths in
    // references start below the root, so the same object is "Gun" there.
    std::string path = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    std::string where = "object '" + path + "'";
    if (const Value* t = v.Find("tag")) {
      if (!t->IsString()) return Fail(where, "'tag' must be text");
      out.tag = t->AsString();
    }
    if (const Value* l = v.Find("layer")) {
      if (l->IsString()) {
        out.layer = Layers::NameToLayer(l->AsString());
        if (out.layer < 0) return Fail(where, "unknown layer '" + l->AsString() + "'");
      } else if (l->IsInt() && l->AsInt() >= 0 && l->AsInt() < Layers::kCount) {
        out.layer = static_cast<int>(l->AsInt());
      } else {
        return Fail(where, "'layer' must be a layer name or a number from 0 to 31");
      }
    }
    if (const Value* a = v.Find("active")) {
      if (!a->IsBool()) return Fail(where, "'active' must be true or false");
      out.active = a->AsBool();
    }
    if (const Value* p = v.Find("position"); p && !ReadVec3(*p, out.position, where, "position")) return false;
    if (const Value* s = v.Find("scale"); s && !ReadVec3(*s, out.scale, where, "scale")) return false;
    if (const Value* r = v.Find("rotation")) {
      if (!r->IsNumber()) return Fail(where, "'rotation' must be a number of degrees");
      out.rotation = static_cast<float>(r->AsDouble());
    }
    if (const Value* cs = v.Find("components")) {
      if (!cs->IsArray()) return Fail(where, "'components' must be an array");
      for (auto& c : cs->AsArray()) {
        out.components.emplace_back();
        if (!ReadComponent(c, out.components.back(), path)) return false;
      }
    }
    if (const Value* ch = v.Find("children")) {
      if (!ch->IsArray()) return Fail(where, "'children' must be an array");
      for (auto& c : ch->AsArray()) {
        out.children.emplace_back();
        if (!ReadNode(c, out.children.back(), path)) return false;
      }
    }
    return true;
  }
};

// Writes the form ReadNode accepts. Tag, layer, active and children are left out at their
// defaults, since reading a node without them gives the same result.
Value NodeToValue(const TemplateNode& n) {
  Value v = Value::MakeObject();
  v.Set("name", n.name);
  if (!n.tag.empty()) v.Set("tag", n.tag);
  if (n.layer != 0) {
    const std::string& ln = Layers::LayerToName(n.layer);
    v.Set("layer", ln.empty() ? Value(n.layer) : Value(ln));
  }
  if (!n.active) v.Set("active", false);
  v.Set("position", MemberTraits<Vec3>::Write(n.position));
  v.Set("rotation", n.rotation);
  v.Set("scale", MemberTraits<Vec3>::Write(n.scale));
  Value comps = Value::MakeArray();
  for (auto& c : n.components) {
    Value cv = Value::MakeObject();
    cv.Set("type", c.cls->name());
    for (auto& [k, m] : c.members.AsObject()) cv.Set(k, m);
    for (auto& [k, refs] : c.refs) {
      const MemberInfo* mi = c.cls->FindMember(k);
      // The JSON form cannot express a live object outside the tree, so an external reference is
      // written as null and does not survive a round trip.
      auto one = [](const TemplateRef& r) { return r.isNull || r.external ? Value() : Value(r.path); };
      // A list member stays an array even when it is empty or has one entry, because ReadComponent
      // refuses anything else for it.
      if (mi && mi->isReferenceList) {
        Value a = Value::MakeArray();
        for (auto& r : refs) a.Push(one(r));
        cv.Set(k, a);
      } else {
        cv.Set(k, refs.empty() ? Value() : one(refs[0]));
      }
    }
    comps.Push(std::move(cv));
  }
  v.Set("components", std::move(comps));
  if (!n.children.empty()) {
    Value ch = Value::MakeArray();
    for (auto& c : n.children) ch.Push(NodeToValue(c));
    v.Set("children", std::move(ch));
  }
  return v;
}

// Index path from root to o ("#0/#2"), or empty optional when o is not under root.
bool IndexPath(GameObject& root, GameObject* o, std::string& out) {
  // Indices are gathered from o upwards and written in reverse: for the first child of root's
  // third child, idx is {0, 2} and out becomes "#2/#0". When o is root itself the path is empty. A
  // false result leaves out untouched.
  std::vector<int> idx;
  for (GameObject* cur = o; cur; cur = cur->parent()) {
    if (cur == &root) {
      out.clear();
      for (auto it = idx.rbegin(); it != idx.rend(); ++it) {
        if (!out.empty()) out += "/";
        out += "#" + std::to_string(*it);
      }
      return true;
    }
    if (!cur->parent()) return false;
    idx.push_back(cur->transform().GetSiblingIndex());
  }
  return false;
}

// A reference may hold an object or one of its components; both are located by the owning object.
// Other kinds give null, which CaptureNode treats as outside the tree.
GameObject* OwnerOf(Object* o) {
  if (auto* go = dynamic_cast<GameObject*>(o)) return go;
  if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
  return nullptr;
}

void CaptureNode(GameObject& root, GameObject& go, TemplateNode& n) {
  n.name = go.name;
  n.tag = go.tag;
  n.layer = go.layer;
  n.active = go.activeSelf();
  n.position = go.transform().localPosition();
  n.rotation = go.transform().localRotation();
  n.scale = go.transform().localScale();
  for (auto& c : go.components()) {
    if (c->IsBeingDestroyed()) continue;
    TemplateComponent tc;
    tc.cls = &c->GetClass();
    if (!c->enabled()) tc.members.Set("enabled", false);
    for (auto& m : tc.cls->members()) {
      // ReadComponent refuses only kMemberSkip, so JSON may set the other two kinds although a
      // capture leaves them out.
      if (m.flags & (kMemberSkip | kMemberNonSerialised | kMemberObsolete)) continue;
      if (m.isReference) {
        std::vector<TemplateRef> refs;
        for (Object* target : m.getRefs(*c)) {
          TemplateRef r;
          if (target) {
            r.isNull = false;
            GameObject* owner = OwnerOf(target);
            // A target inside the tree becomes a path, so a copied tank refers to its own copied
            // barrel. One outside the tree is kept as the same live object, shared by the copies.
            if (owner && IndexPath(root, owner, r.path)) {
              r.external = false;
            } else {
              r.external = true;
              r.object = target;
            }
          }
          refs.push_back(std::move(r));
        }
        tc.refs.emplace_back(m.name, std::move(refs));
      } else {
        tc.members.Set(m.name, m.get(*c));
      }
    }
    n.components.push_back(std::move(tc));
  }
  for (GameObject* child : go.children())
    if (!child->IsBeingDestroyed()) {
      n.children.emplace_back();
      CaptureNode(root, *child, n.children.back());
    }
}

}  // namespace

bool Template::FromValue(const Value& v, const std::string& source, Template& out, std::string& error) {
  out.source = source;
  // Clears what an earlier load left, since ReadNode appends to the lists and skips absent keys.
  // After a failure, out holds the part read so far.
  out.root = {};
  Reader r{source, error};
  return r.ReadNode(v, out.root, "");
}

Value Template::ToValue() const { return NodeToValue(root); }

Template Template::Capture(GameObject& root) {
  Template t;
  t.source = "copy of " + root.name;
  CaptureNode(root, root, t.root);
  return t;
}

// ---- instantiation -------------------------------------------------------------------------

namespace {
// A component whose references wait until the whole tree exists. data points into the template,
// which must stay alive and unchanged until the references are set.
struct PendingRefs {
  Component* component;
  const TemplateComponent* data;
};

// Works depth first: the object, its components with their plain members, then its children.
// Reference members are only queued in refs for the caller to resolve.
GameObject* Build(Scene& scene, const Template& t, const TemplateNode& n, GameObject* parent,
                  std::vector<PendingRefs>& refs, const std::function<GameObject*(std::string, GameObject*)>& make) {
  GameObject* go = make(n.name, parent);
  go->tag = n.tag;
  go->layer = n.layer;
  go->transform().SetLocalPosition(n.position);
  go->transform().SetLocalRotation(n.rotation);
  go->transform().SetLocalScale(n.scale);
  if (!n.active) go->SetActive(false);
  go->ReserveComponents(n.components.size());
  for (auto& tc : n.components) {
    Component* c = go->AddComponent(*tc.cls);
    if (!c) continue;
    for (auto& [key, value] : tc.members.AsObject()) {
      if (key == "enabled") {
        c->SetEnabled(value.AsBool());
        continue;
      }
      const MemberInfo* m = tc.cls->FindMember(key);
      std::string e;
      if (!m || !m->set) {
        Log::Error(t.source + ": object '" + go->Path() + "', component " + tc.cls->name() + ", member '" + key + "': unknown member");
      } else if (!m->set(*c, value, e)) {
        Log::Error(t.source + ": object '" + go->Path() + "', component " + tc.cls->name() + ", member '" + key + "': " + e);
      }
    }
    if (!tc.refs.empty()) refs.push_back({c, &tc});
  }
  for (auto& child : n.children) Build(scene, t, child, go, refs, make);
  return go;
}
}  // namespace

}  // namespace engine

namespace engine {

// Lives here rather than in Scene.cpp: it is the only user of the template format.
GameObject* Scene::Instantiate(const Template& t, Vec3 position, float rotation, GameObject* parent) {
  std::vector<PendingRefs> refs;
  auto make = [this](std::string name, GameObject* p) {
    auto* go = new GameObject(*this, std::move(name));
    Register(go);
    go->SetParentInternal(p, -1);  // not live yet: no hooks while the tree is assembled
    return go;
  };
  GameObject* root = Build(*this, t, t.root, parent, refs, make);
  // Replaces the root placement Build took from the template. These are world values, so x 12
  // under an unrotated, unscaled parent at x 10 gives local x 2. The template's scale stays.
  root->transform().SetPositionAndRotation(position, rotation);
  for (auto& pr : refs) {
    for (auto& [key, list] : pr.data->refs) {
      const MemberInfo* m = pr.data->cls->FindMember(key);
      if (!m || !m->isReference) continue;
      std::vector<Object*> targets;
      for (auto& r : list) {
        Object* target = nullptr;
        if (r.external) {
          target = r.object.Get();
        } else if (!r.isNull) {
          GameObject* at = r.path.empty() ? root : root->FindChild(r.path);
          if (!at) {
            Log::Error(t.source + ": object '" + pr.component->gameObject().Path() + "', component " + pr.data->cls->name() +
                       ", member '" + key + "': no object at path '" + r.path + "'");
          } else {
            // A path names an object, not a component; pick finds on that object what the member
            // can refer to.
            target = m->pick(*at);
            if (!target)
              Log::Error(t.source + ": object '" + pr.component->gameObject().Path() + "', component " + pr.data->cls->name() +
                         ", member '" + key + "': '" + r.path + "' has no component of the referenced type");
          }
        }
        // Null goes in for a failed entry too, so the others keep their places: a bad middle one
        // of three gives {a, null, c}.
        targets.push_back(target);
      }
      m->setRefs(*pr.component, targets);
    }
  }
  // Comes last, so the tree goes live with its members, placement and references already set.
  MakeLive(*root);
  return root;
}

GameObject* Scene::Instantiate(const Template& t) { return Instantiate(t, t.root.position, t.root.rotation, nullptr); }

GameObject* Scene::Instantiate(GameObject& original, Vec3 position, float rotation, GameObject* parent) {
  // t has to outlive the nested call, as the pending references point into it. The copy goes under
  // the parent given here, whatever the original's is.
  Template t = Template::Capture(original);
  return Instantiate(t, position, rotation, parent);
}

}  // namespace engine
