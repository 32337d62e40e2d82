/*
 * Translates object states to and from a CBOR record. In the file, components name their class and
 * members by number, and a class table explains the numbers; writing collects that table while it
 * encodes the states and puts it in front of them. Reading resolves the table against the
 * registered classes first, then checks the numbers in the states against it. A malformed
 * structure fails the whole file, while unknown or unsuitable classes and members are skipped with
 * a warning. The caller's list is filled after the last state has been read, so a failure leaves
 * it empty.
 */
#include "contraptions/ContraptionFile.h"

#include <unordered_map>

#include "physics/Utils.h"
#include "platform/CborReader.h"
#include "platform/CborWriter.h"
#include "platform/ComponentClass.h"
#include "platform/Log.h"

namespace game {

using engine::ComponentClass;
using engine::Log;
using engine::MemberInfo;
using engine::Value;

namespace {

// Written to the file and compared exactly on reading, so changing it would make existing files
// unreadable.
constexpr const char* kFormat = "sandbox contraption";

// ---- writing ------------------------------------------------------------------------------------

struct ClassTable {
  // An entry's position in the list is the number of its class, and a name's position in names is
  // the number of that member within the class.
  struct Entry {
    const ComponentClass* cls;
    std::unordered_map<const MemberInfo*, int64_t> members;
    Value::Array names;
  };
  std::unordered_map<const ComponentClass*, int64_t> index;
  std::vector<Entry> entries;

  int64_t Class(const ComponentClass* cls) {
    // The current size is the next free number and is used if the class is new. The first class
    // gets 0, the second 1, and asking for the first again returns 0.
    auto [it, added] = index.emplace(cls, static_cast<int64_t>(entries.size()));
    if (added) entries.push_back({cls, {}, {}});
    return it->second;
  }
  int64_t Member(int64_t cls, const MemberInfo* m) {
    Entry& e = entries[static_cast<size_t>(cls)];
    // Member numbers start from 0 in each class, and just the members actually written get one.
    auto [it, added] = e.members.emplace(m, static_cast<int64_t>(e.names.size()));
    if (added) e.names.emplace_back(m->name);
    return it->second;
  }
};

// Writes six bare numbers: position x and y, scale x, y and z, rotation. The caller opens the
// array, as a part puts its path in front of them. Reader::Placement() relies on this order.
void Placement(engine::CborWriter& w, const TransformPrototype& t) {
  for (float f : {t.RelativePosition.x, t.RelativePosition.y, t.LocalScale.x, t.LocalScale.y, t.LocalScale.z,
                  t.RelativeRotation})
    w.Float(f);
}

void Components(engine::CborWriter& w, const std::vector<ComponentPrototype>& list, ClassTable& table) {
  size_t n = 0;
  // CBOR arrays give their length before their items, so prototypes without a type are counted out
  // here and skipped again below. The two tests must agree, or the lengths in the file would be
  // wrong.
  for (const ComponentPrototype& p : list) n += p.Type != nullptr;
  w.Array(n);
  for (const ComponentPrototype& p : list) {
    if (!p.Type) continue;
    const int64_t cls = table.Class(p.Type);
    w.Array(4);
    w.Int(cls);
    w.Bool(p.Enabled);
    // Members and values alternate in one flat list: two fields make a length of 4.
    w.Array(p.storedFields.size() * 2);
    for (const auto& [m, v] : p.storedFields) {
      w.Int(table.Member(cls, m));
      w.Write(v);
    }
    // References are flat triples of member number, identity text and component type name, with
    // null where the link has no type. One reference makes a length of 3.
    w.Array(p.storedReferenceFields.size() * 3);
    for (const auto& [m, link] : p.storedReferenceFields) {
      w.Int(table.Member(cls, m));
      w.Text(link.UniqueIdentity.ToString());
      if (link.ComponentType)
        w.Text(link.ComponentType->name());
      else
        w.Null();
    }
  }
}

// ---- reading ------------------------------------------------------------------------------------

struct Reader {
  // Refers to the caller's string, so a reason set deep in the reading reaches the caller without
  // being passed up.
  std::string& error;
  struct ClassEntry {
    const ComponentClass* cls = nullptr;  // null: not ours to make, its components are skipped
    std::string name;
    std::vector<const MemberInfo*> members;  // null where the name is not a member we keep
  };
  // Kept in file order, since components refer to a class by its position here.
  std::vector<ClassEntry> classes;

  bool Fail(std::string why) {
    error = std::move(why);
    return false;
  }
  // Also takes the null pointer of a missing field, which is reported as not being text. The
  // length is checked in bytes before the copy is made.
  bool Text(const Value* v, std::string& out, const char* what) {
    if (!v || !v->IsString()) return Fail(std::string(what) + " is not text");
    if (v->AsString().size() > ContraptionFile::kMaxNameBytes)
      return Fail(std::string(what) + " is too long");
    out = v->AsString();
    return true;
  }
  static bool Float(const Value& v, float& out) {
    if (!v.IsNumber()) return false;
    const double d = v.AsDouble();
    // NaN fails both comparisons, so testing for the range and negating the result turns it away
    // together with the infinities.
    if (!(d > -1e9 && d < 1e9)) return false;  // no NaN, nothing past where the world ends
    out = static_cast<float>(d);
    return true;
  }
  // The numbers start at position first: 0 for a root, which has six elements, and 1 for a part,
  // which has its path in front and so seven.
  bool Placement(const Value& v, size_t first, TransformPrototype& out) {
    if (!v.IsArray() || v.Size() != first + 6) return Fail("a placement is not six numbers");
    const auto& a = v.AsArray();
    float f[6];
    for (size_t i = 0; i < 6; ++i)
      if (!Float(a[first + i], f[i])) return Fail("a placement holds something other than a number");
    out = {{f[0], f[1]}, {f[2], f[3], f[4]}, f[5]};
    return true;
  }

  bool Classes(const Value* v) {
    if (!v || !v->IsArray()) return Fail("the class table is missing");
    if (v->Size() > ContraptionFile::kMaxClasses) return Fail("the class table is too large");
    for (const Value& c : v->AsArray()) {
      if (!c.IsArray() || c.Size() != 2 || !c.AsArray()[1].IsArray())
        return Fail("a class entry is malformed");
      ClassEntry e;
      if (!Text(&c.AsArray()[0], e.name, "a class name")) return false;
      const ComponentClass* cls = engine::ComponentRegistry::Find(e.name);
      // Only classes a snapshot takes may come back: no engine component, no helper.
      if (cls && !cls->CanCreate()) cls = nullptr;
      const Value& names = c.AsArray()[1];
      // The names are numbered without repeats when written, so a known class cannot need more of
      // them than it has members. An unknown class offers no such count and gets a fixed limit
      // below.
      if (cls && names.Size() > cls->members().size())
        return Fail("class " + e.name + " lists more members than it has");
      if (!cls && names.Size() > 4096) return Fail("class " + e.name + " lists too many members");
      for (const Value& n : names.AsArray()) {
        std::string name;
        if (!Text(&n, name, "a member name")) return false;
        const MemberInfo* m = cls ? cls->FindMember(name) : nullptr;
        if (cls && !m) Log::Warning("Contraption file: " + e.name + " has no member " + name + "; skipped");
        // Obsolete names are still read (older files), only never written.
        if (m && (m->flags & (engine::kMemberSkip | engine::kMemberNonSerialised))) {
          Log::Warning("Contraption file: " + e.name + "." + name + " is not kept in snapshots; skipped");
          m = nullptr;
        }
        // Skipped members are added as null to keep the numbering: if the second of three names is
        // unknown, the third must still be number 2.
        e.members.push_back(m);
      }
      if (!cls) Log::Warning("Contraption file: unknown component " + e.name + "; its data is skipped");
      e.cls = cls;
      // Unknown classes are added as well, with a null class, so that the numbers of the classes
      // after them do not shift.
      classes.push_back(std::move(e));
    }
    return true;
  }

  // The sign is tested before the cast to unsigned, which would turn a negative number into a huge
  // one. With an empty table no index passes.
  bool Index(const Value& v, size_t size, size_t& out, const char* what) {
    if (!v.IsInt() || v.AsInt() < 0 || static_cast<uint64_t>(v.AsInt()) >= size)
      return Fail(std::string(what) + " index is out of range");
    out = static_cast<size_t>(v.AsInt());
    return true;
  }

  // Reads one object's or part's component list. Structural errors return false and end the whole
  // reading, while a component or member that cannot be used here is left out and the rest goes
  // on.
  bool Components(const Value& v, bool (*captures)(const ComponentClass&),
                  std::vector<ComponentPrototype>& out) {
    if (!v.IsArray()) return Fail("a component list is not a list");
    if (v.Size() > ContraptionFile::kMaxComponents) return Fail("an object has too many components");
    for (const Value& c : v.AsArray()) {
      if (!c.IsArray() || c.Size() != 4) return Fail("a component is malformed");
      const auto& a = c.AsArray();
      size_t ci;
      if (!Index(a[0], classes.size(), ci, "a class")) return false;
      if (!a[1].IsBool() || !a[2].IsArray() || !a[3].IsArray()) return Fail("a component is malformed");
      const ClassEntry& e = classes[ci];
      const auto& fields = a[2].AsArray();
      const auto& refs = a[3].AsArray();
      // Checked before the loops, which read two or three items at a time and would otherwise run
      // past the end of the list. It also comes before the skip, so a malformed component fails
      // the file even if its class is unknown.
      if (fields.size() % 2 != 0 || refs.size() % 3 != 0)
        return Fail("a component's member list is malformed");
      // No warning here, because Classes() gave one for this class when it read the table.
      if (!e.cls) continue;
      if (!captures(*e.cls)) {
        Log::Warning("Contraption file: " + e.name + " is not taken into snapshots; skipped");
        continue;
      }
      ComponentPrototype p;
      p.Type = e.cls;
      p.Enabled = a[1].AsBool();
      for (size_t i = 0; i < fields.size(); i += 2) {
        size_t mi;
        if (!Index(fields[i], e.members.size(), mi, "a member")) return false;
        const MemberInfo* m = e.members[mi];
        if (!m) continue;
        // A plain value needs a member that is no reference, has a setter and is of a type that
        // can be serialised; otherwise just this value is dropped and the component stays.
        if (m->isReference || !m->set || !Utils::IsSerialisableType(m->typeName)) {
          Log::Warning("Contraption file: " + e.name + "." + m->name + " is not a plain member; skipped");
          continue;
        }
        p.storedFields.emplace_back(m, fields[i + 1]);
      }
      for (size_t i = 0; i < refs.size(); i += 3) {
        size_t mi;
        if (!Index(refs[i], e.members.size(), mi, "a member")) return false;
        const MemberInfo* m = e.members[mi];
        if (!m) continue;
        ComponentReferenceLink link;
        // The order of the tests matters: the identity is parsed last, when its item is known to
        // be text, and parsing also fills in the link.
        if (!m->isReference || m->isReferenceList || !refs[i + 1].IsString() ||
            !UniqueId::Parse(refs[i + 1].AsString(), link.UniqueIdentity)) {
          Log::Warning("Contraption file: " + e.name + "." + m->name + " is not a reference; skipped");
          continue;
        }
        // The writer stores null for a link without a component type; the link then keeps its
        // initial value.
        if (refs[i + 2].IsString())
          link.ComponentType = engine::ComponentRegistry::Find(refs[i + 2].AsString());
        p.storedReferenceFields.emplace_back(m, link);
      }
      out.push_back(std::move(p));
    }
    return true;
  }

  // Reads one object. All five fields must be present, even when the object has no parts, in which
  // case the writer stores empty lists.
  bool State(const Value& v, ObjectState& s, bool (*captures)(const ComponentClass&)) {
    if (!v.IsObject()) return Fail("an object state is not a record");
    if (!Text(v.Find("SpawnableAssetName"), s.SpawnableAssetName, "an asset name")) return false;
    const Value* root = v.Find("Root");
    if (!root) return Fail("an object has no placement");
    if (!Placement(*root, 0, s.Root)) return false;
    const Value* children = v.Find("Children");
    const Value* rootData = v.Find("RootComponentData");
    const Value* childData = v.Find("ChildComponentData");
    if (!children || !children->IsArray() || !rootData || !childData || !childData->IsArray())
      return Fail("an object state is incomplete");
    // Both part lists are limited before anything is read from them.
    if (children->Size() > ContraptionFile::kMaxParts || childData->Size() > ContraptionFile::kMaxParts)
      return Fail("an object has too many parts");
    for (const Value& c : children->AsArray()) {
      // The size is tested here although Placement() tests it too, because the path is taken from
      // the first item before that call.
      if (!c.IsArray() || c.Size() != 7) return Fail("a part placement is malformed");
      std::string path;
      if (!Text(&c.AsArray()[0], path, "a part path")) return false;
      TransformPrototype t;
      if (!Placement(c, 1, t)) return false;
      s.Children.emplace_back(std::move(path), t);
    }
    if (!Components(*rootData, captures, s.RootComponentData)) return false;
    for (const Value& c : childData->AsArray()) {
      if (!c.IsArray() || c.Size() != 2) return Fail("a part's components are malformed");
      std::string path;
      if (!Text(&c.AsArray()[0], path, "a part path")) return false;
      std::vector<ComponentPrototype> list;
      if (!Components(c.AsArray()[1], captures, list)) return false;
      s.ChildComponentData.emplace_back(std::move(path), std::move(list));
    }
    return true;
  }
};

// Applies the snapshot's own choice of classes to reading, so a component listed in a file is
// taken in just when a snapshot would have captured its class.
bool CapturesClass(const ComponentClass& cls) { return ObjectState::IsClassToSerialise(cls); }

}  // namespace

std::vector<uint8_t> ContraptionFile::EncodeBytes(const ObjectStates& states) {
  // The states first, into a body of their own: the class table they fill goes before them.
  ClassTable table;
  engine::CborWriter body;
  size_t count = 0;
  // Null states are left out of the count and skipped in the loop, so the announced length matches
  // what follows.
  for (const auto& s : states) count += s != nullptr;
  body.Array(count);
  for (const auto& s : states) {
    if (!s) continue;
    // The number of keys is announced up front: adding a field below means raising this 5, and
    // State() must learn to read it.
    body.Map(5);
    body.Text("SpawnableAssetName");
    body.Text(s->SpawnableAssetName);
    body.Text("Root");
    body.Array(6);
    Placement(body, s->Root);
    body.Text("Children");
    body.Array(s->Children.size());
    for (const auto& [path, t] : s->Children) {
      body.Array(7);
      body.Text(path);
      Placement(body, t);
    }
    body.Text("RootComponentData");
    Components(body, s->RootComponentData, table);
    body.Text("ChildComponentData");
    body.Array(s->ChildComponentData.size());
    for (const auto& [path, prototypes] : s->ChildComponentData) {
      body.Array(2);
      body.Text(path);
      Components(body, prototypes, table);
    }
  }
  engine::CborWriter w;
  // The fourth entry is ObjectStates, whose key is written last and whose value is the finished
  // body.
  w.Map(4);
  w.Text("Format");
  w.Text(kFormat);
  w.Text("FormatVersion");
  w.Int(kFormatVersion);
  w.Text("Classes");
  w.Array(table.entries.size());
  for (const auto& e : table.entries) {
    w.Array(2);
    w.Text(e.cls->name());
    w.Array(e.names.size());
    for (const Value& n : e.names) w.Write(n);
  }
  w.Text("ObjectStates");
  std::vector<uint8_t> out = w.Take();
  // A CBOR value is complete in itself, so the body's bytes can follow the key directly and become
  // its value.
  out.insert(out.end(), body.bytes().begin(), body.bytes().end());
  return out;
}

// Checks the marker and the version before anything else, as the layout of the rest depends on
// them. Versions from 1 up to the current one are accepted, newer ones refused.
bool ContraptionFile::Decode(const Value& file, ObjectStates& out, std::string& error) {
  out.clear();
  error.clear();
  const Value* format = file.IsObject() ? file.Find("Format") : nullptr;
  if (!format || !format->IsString() || format->AsString() != kFormat) {
    error = "not a contraption file";
    return false;
  }
  const Value* version = file.Find("FormatVersion");
  if (!version || !version->IsInt() || version->AsInt() < 1 || version->AsInt() > kFormatVersion) {
    error = "a contraption file of a format this game does not know";
    return false;
  }
  Reader r{error, {}};
  // Must come before the states, whose components are looked up in the table this fills.
  if (!r.Classes(file.Find("Classes"))) return false;
  const Value* states = file.Find("ObjectStates");
  if (!states || !states->IsArray()) {
    error = "the file holds no object states";
    return false;
  }
  // Limited before the reserve below, so the count in a file cannot ask for an unbounded amount of
  // memory.
  if (states->Size() > kMaxStates) {
    error = "the file holds too many objects";
    return false;
  }
  ObjectStates result;
  result.reserve(states->Size());
  for (const Value& v : states->AsArray()) {
    auto s = std::make_shared<ObjectState>();
    // One unreadable object fails the whole file; those read before it are dropped with the local
    // list.
    if (!r.State(v, *s, &CapturesClass)) return false;
    result.push_back(std::move(s));
  }
  out = std::move(result);
  return true;
}

bool ContraptionFile::DecodeBytes(const std::vector<uint8_t>& bytes, ObjectStates& out, std::string& error) {
  out.clear();
  // The size is checked before parsing, so an oversized file costs no parsing work.
  if (bytes.size() > kMaxFileBytes) {
    error = "the file is larger than a contraption can be";
    return false;
  }
  Value v;
  if (!engine::CborReader::Parse(bytes, v, error)) {
    // Puts the parser's own reason behind a prefix, which tells bytes that are not valid CBOR from
    // a valid record that Decode() refuses.
    error = "unreadable: " + error;
    return false;
  }
  return Decode(v, out, error);
}

}  // namespace game
