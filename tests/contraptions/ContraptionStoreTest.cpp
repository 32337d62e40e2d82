// The store on disk: names that cannot leave the folder, files that cannot be trusted, both
// layouts, and saves that die halfway.
#include <algorithm>
#include <fstream>
#include <regex>

#include "catalog/ContraptionLink.h"
#include "circuitry/ButtonBehaviour.h"
#include "contraptions/ContraptionFile.h"
#include "contraptions/ContraptionFixture.h"
#include "weapons/FirearmBehaviour.h"

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Value;
using game::ContraptionSerialiser;
using game::ContraptionStore;

namespace {

// Creates missing parent folders and replaces an existing file. The temporary stream closes at the
// end of its statement, so the bytes can be read back by the next call.
void WriteFile(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the test that asked for it.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Bytes(const Value& v) {
  auto b = v.ToCbor();
  return std::string(b.begin(), b.end());
}

}  // namespace

// Adds the steps that most of the store tests share: saving a one-brick contraption, listing what
// the store finds, and naming the folder where a save is expected.
class ContraptionStoreTest : public ContraptionFixture {
 protected:
  // Saves one brick under the typed name; the name the store used.
  std::string SaveBrick(const std::string& typed) {
    GameObject* brick = Spawn("Brick", {0, 1});
    scene->RunFrames(1);
    std::string failure;
    std::string name = ContraptionStore::Save(*scene, {brick}, {0, 0}, typed, &failure);
    EXPECT_FALSE(name.empty()) << failure;
    // The brick leaves the scene once it is saved, so a later root count or load does not meet it.
    scene->Destroy(brick);
    scene->RunFrames(1);
    return name;
  }
  // Keeps the order in which the serialiser lists them; a test that does not care about order
  // sorts the result itself.
  std::vector<std::string> Listed() const {
    std::vector<std::string> names;
    for (const auto& m : ContraptionSerialiser::GetAllContraptions()) names.push_back(m.Name);
    return names;
  }
  fs::path Folder(const std::string& name) const { return root / "data" / "Contraptions" / name; }
};

// Each case goes through a full round of save, list, load and remove. The store is empty again at
// the end of a round, which is why the next one can demand an exact file list.
TEST_F(ContraptionStoreTest, TypedNamesBecomeOneFolderInsideTheStore) {
  struct Case {
    std::string typed;
    std::string expected;  // a pattern for the name used
  } cases[] = {
      {"", "Contraption [0-9]{4}"},
      {"   ", "Contraption [0-9]{4}"},
      {"../x", "x"},
      {"a/b", "ab"},
      {"..\\..\\evil", "evil"},
      {std::string(300, 'w'), std::string(200, 'w')},
      {"Crane", "Crane"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string name = SaveBrick(c.typed);
    // regex_match must cover the whole name, so "../x" would not pass for the pattern "x".
    // Stopping here also keeps a bad name out of the paths built below.
    ASSERT_TRUE(std::regex_match(name, std::regex(c.expected))) << name;
    // A typed "../x" must give exactly x/x.json, x/x.png and x/x.vorp, in the sorted order of
    // FilesBelow.
    const std::string prefix = name + "/" + name;
    EXPECT_EQ(FilesBelow(root / "data" / "Contraptions"),
              (std::vector<std::string>{prefix + ".json", prefix + ".png", prefix + ".vorp"}));
    // Looks at the whole temporary folder, not just the store, so a file written beside it is
    // noticed. The preferences file is the one other thing expected there.
    for (const std::string& f : FilesBelow(root))
      EXPECT_TRUE(f.starts_with("data/Contraptions/") || f.starts_with("data/preferences.")) << f;
    // The message shows the text as typed, even where the folder name differs: "../x" is announced
    // although the store uses "x". Only blank input is announced under the generated name.
    EXPECT_TRUE(Notified("<b>" + (c.typed.find_first_not_of(' ') == std::string::npos ? name : c.typed) +
                         "</b> saved succesfully"));
    EXPECT_EQ(Listed(), std::vector<std::string>{name});
    std::vector<GameObject*> made;
    std::string error;
    ASSERT_TRUE(ContraptionStore::Load(*scene, name, {5, 1}, false, made, error)) << error;
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->name, "Brick");
    game::ContraptionMetaData meta;
    meta.Name = name;
    EXPECT_TRUE(ContraptionSerialiser::RemoveContraption(meta));
    EXPECT_TRUE(FilesBelow(root / "data" / "Contraptions").empty());
    scene->Destroy(made[0]);
    scene->RunFrames(1);
  }
  // Saving twice under one name replaces it: listed once, the metadata exactly as written.
  SaveBrick("Crane");
  SaveBrick("Crane");
  EXPECT_EQ(Listed(), std::vector<std::string>{"Crane"});
  // Compared byte for byte, so key order and the quoted "false" are part of the format. A writer
  // that reorders the keys fails here.
  EXPECT_EQ(ReadFile(Folder("Crane") / "Crane.json"),
            R"({"Name":"Crane","DisplayName":"Crane","Version":"1.6","isLocal":"false"})");
}

TEST_F(ContraptionStoreTest, NamesFromOutsideReachNothingOutsideTheStore) {
  // A real contraption gives "Crane/../../victim" an existing folder to climb out of; from there
  // the path leads to victim in the data folder.
  SaveBrick("Crane");
  // Files a path trick would reach: beside the data folder and in the data folder itself.
  WriteFile(root / "victim.json", "{}");
  WriteFile(root / "victim.vorp", "x");
  WriteFile(root / "victim.png", "x");
  WriteFile(root / "data" / "victim.json", "{}");
  const auto before = FilesBelow(root);
  // The absolute name is a case of its own because std::filesystem drops the left side when an
  // absolute path is appended to it. The empty name and the dots would stand for the store folder
  // itself or its parent.
  for (std::string name : {"../victim", "../../victim", "/tmp/victim", "Crane/../../victim", "", ".", ".."}) {
    SCOPED_TRACE(name);
    game::ContraptionMetaData meta;
    meta.Name = name;
    EXPECT_FALSE(ContraptionSerialiser::RemoveContraption(meta));
    game::ContraptionMetaData read;
    game::ObjectStates states;
    std::string error;
    EXPECT_FALSE(ContraptionSerialiser::LoadContraption(name, read, states, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ContraptionSerialiser::SaveContraption(name, name, {}, error));
  }
  // One comparison covers both directions: a victim that was deleted and a file that a refused
  // save left behind would each change the list.
  EXPECT_EQ(FilesBelow(root), before);
}

// Every case replaces the object file of an intact contraption with one damaged version and loads
// it twice, first directly for the reason and then through the catalog link for the player's
// message. Neither may leave an object in the scene.
TEST_F(ContraptionStoreTest, ADamagedObjectFileBuildsNothingAndSaysSo) {
  const std::string name = SaveBrick("Crane");
  const fs::path objectFile = Folder(name) / (name + ".vorp");
  const std::string good = ReadFile(objectFile);
  Value deep = Value::MakeArray();
  // Wraps the empty array 300 times, giving 301 levels of nesting in a file that is otherwise
  // well-formed CBOR.
  for (int i = 0; i < 300; ++i) deep = Value(Value::Array{deep});
  Value parsed;
  std::string error;
  ASSERT_TRUE(Value::ParseCbor(std::vector<uint8_t>(good.begin(), good.end()), parsed, error)) << error;
  // Starts from the parsed good file and changes one thing, so a refusal can be put down to that
  // change and not to broken encoding.
  auto edited = [&](const std::function<void(Value&)>& edit) {
    Value v = parsed;
    edit(v);
    return Bytes(v);
  };
  // Leads to the first component entry of the first object. Slot 0 of an entry is an index into
  // the class table, and slot 2 lists member indexes, each followed by its value. The lookups are
  // unchecked and rely on the brick's file having these parts.
  auto firstComponent = [](Value& v) -> Value::Array& {
    return v.Find("ObjectStates")->AsArray()[0].Find("RootComponentData")->AsArray()[0].AsArray();
  };
  // The garbage case passes its length of 11 because it contains a zero byte, where a plain C
  // string would end. The size and object-count cases go exactly one past their limits.
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"garbage", std::string("\x9f\xff\x00\x13garbage", 11)},
      {"empty", ""},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"oversized", std::string(game::ContraptionFile::kMaxFileBytes + 1, '\0')},
      {"nested too deep", Bytes(deep)},
      {"another kind of file", edited([](Value& v) { v.Set("Format", "picture"); })},
      {"a newer format", edited([](Value& v) { v.Set("FormatVersion", 99); })},
      {"a class index past the table", edited([&](Value& v) { firstComponent(v)[0] = Value(1000); })},
      {"a member index past the table", edited([&](Value& v) {
         firstComponent(v)[2] = Value(Value::Array{Value(4000), Value(1)});
       })},
      {"a negative index", edited([&](Value& v) { firstComponent(v)[0] = Value(-1); })},
      {"a placement that is not a number", edited([](Value& v) {
         v.Find("ObjectStates")->AsArray()[0].Set("Root", Value(Value::Array{1, 2, "x", 4, 5, 6}));
       })},
      {"a position at infinity", edited([](Value& v) {
         // 1e300 is still finite as a double but becomes infinite when narrowed to a float, so a
         // check made only before the conversion would miss it.
         v.Find("ObjectStates")->AsArray()[0].Set("Root", Value(Value::Array{1e300, 2, 1, 1, 1, 0}));
       })},
      {"too many objects", edited([](Value& v) {
         Value::Array many(game::ContraptionFile::kMaxStates + 1, v.Find("ObjectStates")->AsArray()[0]);
         v.Set("ObjectStates", Value(std::move(many)));
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(objectFile, c.bytes);
    game::NotificationControllerBehaviour::backlog().clear();
    // Taken before both loads, so the comparison after them catches objects that were half built
    // and then abandoned.
    const size_t roots = LiveRoots();
    std::vector<GameObject*> made;
    std::string why;
    EXPECT_FALSE(ContraptionStore::Load(*scene, name, {0, 5}, false, made, why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(made.empty());
    // Through the catalog's door the player is told.
    game::ContraptionMetaData meta;
    meta.Name = meta.DisplayName = name;
    EXPECT_TRUE(game::ContraptionLink::Current(*scene).Spawn(meta, false, {0, 5}).empty());
    EXPECT_TRUE(Notified("<b>Crane</b> loaded with errors"));
    EXPECT_EQ(LiveRoots(), roots);
    // Nothing else of the contraption is lost.
    EXPECT_EQ(Listed(), std::vector<std::string>{name});
  }
}

// In contrast to structural damage, a well-formed file naming classes or members that may not be
// used still loads; just those entries are dropped.
TEST_F(ContraptionStoreTest, UnknownAndForbiddenPartsOfAFileAreSkippedNotObeyed) {
  const std::string name = SaveBrick("Crane");
  const fs::path objectFile = Folder(name) / (name + ".vorp");
  const std::string good = ReadFile(objectFile);
  Value v;
  std::string error;
  ASSERT_TRUE(Value::ParseCbor(std::vector<uint8_t>(good.begin(), good.end()), v, error)) << error;
  // The brick's first class becomes one a file may never make, another becomes a class nobody
  // has, and a member name is one that does not exist.
  Value& classes = *v.Find("Classes");
  ASSERT_GE(classes.Size(), 1u);
  // New classes go at the end of the table because components refer to classes by index; inserting
  // earlier would shift the existing references.
  classes.AsArray().push_back(Value(
      Value::Array{Value("SerialiseInstructions"), Value(Value::Array{Value("OriginalSpawnableAsset")})}));
  classes.AsArray().push_back(Value(Value::Array{Value("NoSuchBehaviour"), Value(Value::Array{Value("X")})}));
  auto& list = v.Find("ObjectStates")->AsArray()[0].Find("RootComponentData")->AsArray();
  // Two classes were just appended, so with n before them the size is n + 2. The forbidden class
  // sits at n and the unknown one at n + 1.
  const int64_t forbidden = static_cast<int64_t>(classes.Size()) - 2;
  list.push_back(Value(Value::Array{forbidden, true, Value(Value::Array{0, "Anvil"}), Value::MakeArray()}));
  list.push_back(Value(Value::Array{forbidden + 1, true, Value(Value::Array{0, 5}), Value::MakeArray()}));
  // Appended last for the same reason: the member indexes already in the file keep their meaning.
  classes.AsArray()[0].AsArray()[1].Push(Value("NoSuchMember"));
  WriteFile(objectFile, Bytes(v));
  std::vector<GameObject*> made;
  ASSERT_TRUE(ContraptionStore::Load(*scene, name, {0, 5}, false, made, error)) << error;
  ASSERT_EQ(made.size(), 1u);
  auto instructions = made[0]->GetComponents<game::SerialiseInstructions>();
  // One component, still saying "Brick", shows both that the file's entry did not add a second one
  // and that its "Anvil" did not overwrite the first.
  ASSERT_EQ(instructions.size(), 1u);
  EXPECT_EQ(instructions[0]->OriginalSpawnableAsset, "Brick");
  EXPECT_TRUE(Logged("unknown component NoSuchBehaviour"));
  EXPECT_TRUE(Logged("has no member NoSuchMember"));
}

// Each bad file has a single fault, and none of them may stop the listing from reaching the good
// ones.
TEST_F(ContraptionStoreTest, MetadataFilesAreReadWithCare) {
  SaveBrick("Crane");
  const fs::path store = root / "data" / "Contraptions";
  WriteFile(store / "Broken" / "Broken.json", "{\"Name\": ");
  WriteFile(store / "List.json", "[1, 2]");
  WriteFile(store / "Nameless.json", R"({"DisplayName":"x"})");
  WriteFile(store / "Escape.json", R"({"Name":"../../victim"})");
  // isLocal is a real boolean here, while the store writes it as a string; the type mismatch alone
  // keeps the entry out of the list.
  WriteFile(store / "Typed.json", R"({"Name":"Typed","isLocal":false})");
  WriteFile(store / "Huge.json", std::string(ContraptionSerialiser::kMaxMetaDataBytes + 1, ' '));
  // Other key order, an unknown key and a missing DisplayName are all tolerated.
  WriteFile(store / "Plain" / "Plain.json",
            R"({"isLocal":"false","Version":"1.5","Name":"Plain","Extra":[1]})");
  const auto all = ContraptionSerialiser::GetAllContraptions();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].Name, "Crane");
  EXPECT_EQ(all[1].Name, "Plain");
  EXPECT_EQ(all[1].DisplayName, "Plain") << "listed under its name when it has no display name";
  EXPECT_TRUE(Logged("Invalid JSON file found\n" + (store / "Broken" / "Broken.json").string()));
  EXPECT_TRUE(Logged("Invalid JSON file found\n" + (store / "Escape.json").string()));

  // Another version's save warns and still loads.
  fs::copy_file(Folder("Crane") / "Crane.vorp", store / "Plain" / "Plain.vorp");
  std::vector<GameObject*> made;
  std::string error;
  // The objects are Crane's, saved by the current version, so the 1.5 in the warning can only come
  // from Plain.json.
  ASSERT_TRUE(ContraptionStore::Load(*scene, "Plain", {0, 5}, false, made, error)) << error;
  EXPECT_EQ(made.size(), 1u);
  EXPECT_TRUE(Notified("Game version mismatch. This might cause problems."));
  EXPECT_TRUE(Logged("Attempt to load save from 1.5 into 1.6"));
}

// Turns a normal save into the flat layout, with the three files directly in the store, and
// expects thumbnail, load and removal to work on them there.
TEST_F(ContraptionStoreTest, FlatSavesAreReadWrittenAndRemovedWhereTheyAre) {
  SaveBrick("Crane");
  const fs::path store = root / "data" / "Contraptions";
  for (const char* ext : {".json", ".vorp", ".png"})
    fs::rename(Folder("Crane") / (std::string("Crane") + ext), store / (std::string("Crane") + ext));
  // fs::remove throws on a folder that is not empty, so this also confirms that the save consisted
  // of just the three files moved above.
  fs::remove(Folder("Crane"));
  EXPECT_TRUE(ContraptionSerialiser::IsLegacyStructure("Crane"));
  EXPECT_EQ(ContraptionSerialiser::ThumbnailPath("Crane"), store / "Crane.png");
  EXPECT_NE(ContraptionSerialiser::LoadThumbnail("Crane"), nullptr);
  std::vector<GameObject*> made;
  std::string error;
  ASSERT_TRUE(ContraptionStore::Load(*scene, "Crane", {0, 5}, false, made, error)) << error;
  EXPECT_EQ(made.size(), 1u);

  // A removal with a file missing removes nothing.
  fs::rename(store / "Crane.png", root / "Crane.png");
  game::ContraptionMetaData meta;
  meta.Name = "Crane";
  EXPECT_FALSE(ContraptionSerialiser::RemoveContraption(meta));
  EXPECT_TRUE(Logged("Attempt to delete contraption that doesn't exist: Crane"));
  EXPECT_EQ(FilesBelow(store), (std::vector<std::string>{"Crane.json", "Crane.vorp"}));
  // With the picture back the same removal succeeds, so the missing file was the only reason for
  // the refusal.
  fs::rename(root / "Crane.png", store / "Crane.png");
  EXPECT_TRUE(ContraptionSerialiser::RemoveContraption(meta));
  EXPECT_TRUE(FilesBelow(store).empty());
}

TEST_F(ContraptionStoreTest, ASaveKilledBeforeItsRenameLeavesTheOldContraption) {
  SaveBrick("Crane");
  const fs::path folder = Folder("Crane");
  const std::string oldObject = ReadFile(folder / "Crane.vorp");
  // What a save killed between writing and renaming leaves: its whole temporary files beside
  // the old ones, which are untouched.
  WriteFile(folder / "Crane.vorp.tmp4242", oldObject.substr(0, oldObject.size() / 3));
  WriteFile(folder / "Crane.json.tmp4242", R"({"Name":"Crane","Displ)");
  // Crane is listed once, so the half-written .json.tmp4242 is not taken for metadata.
  EXPECT_EQ(Listed(), std::vector<std::string>{"Crane"});
  std::vector<GameObject*> made;
  std::string error;
  ASSERT_TRUE(ContraptionStore::Load(*scene, "Crane", {0, 5}, false, made, error)) << error;
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->name, "Brick");
}

TEST_F(ContraptionStoreTest, TheShippedContraptionsLandOnceOnAFirstStartAndWork) {
  // Undoes the fixture's setting of 2, which marks the archive as unpacked, so that Initialise
  // behaves as on a first start.
  engine::Preferences::Main().SetInt("copyZipFile", 0);
  ContraptionSerialiser::Initialise();
  EXPECT_EQ(engine::Preferences::Main().GetInt("copyZipFile", 0), 2);
  EXPECT_FALSE(fs::exists(root / "data" / "Contraptions.mz")) << "the copy of the archive is left behind";
  std::vector<std::string> names = Listed();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Crate tower", "Gun rack", "Metronome light show", "Minefield",
                                             "Seesaw", "Sentry", "Timed bomb", "Tripwire"}));
  // x grows by 15 before each use, so the eight contraptions stand from -45 to 60, apart from each
  // other and on the floor.
  float x = -60;
  for (const auto& meta : ContraptionSerialiser::GetAllContraptions()) {
    SCOPED_TRACE(meta.Name);
    EXPECT_EQ(meta.Version, "1.6");
    EXPECT_NE(ContraptionSerialiser::LoadThumbnail(meta.Name), nullptr);
    std::vector<GameObject*> made;
    std::string error;
    EXPECT_TRUE(ContraptionStore::Load(*scene, meta.Name, {x += 15, 0}, false, made, error)) << error;
    EXPECT_FALSE(made.empty());
  }
  // Has to come after the loop, since it covers the log of all the loads together. A contraption
  // can load and still have lost a part.
  EXPECT_FALSE(Logged("Error deserialising"));

  // The gun rack works as built: its button fires every gun on the beam.
  std::vector<GameObject*> rack;
  std::string error;
  // A second rack, clear of the row above. Its own list keeps the guns of the first one out of the
  // count.
  ASSERT_TRUE(ContraptionStore::Load(*scene, "Gun rack", {70, 0}, false, rack, error)) << error;
  scene->RunSeconds(1);
  std::vector<game::FirearmBehaviour*> guns;
  game::ButtonBehaviour* button = nullptr;
  for (GameObject* o : rack) {
    // At most one gun is taken from each object, so the three expected below are on three separate
    // objects.
    if (auto* gun = o->GetComponentInChildren<game::FirearmBehaviour>()) guns.push_back(gun);
    if (auto* b = o->GetComponentInChildren<game::ButtonBehaviour>()) button = b;
  }
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(guns.size(), 3u);
  // The button stays held while half a second passes, giving the signal time to reach the guns and
  // each of them time to fire.
  button->HoldDown(true);
  scene->RunSeconds(0.5);
  for (const auto* gun : guns) EXPECT_GE(gun->bulletsFired, 1) << gun->gameObject().name;

  // A later start does not bring back one the player removed.
  game::ContraptionMetaData seesaw;
  seesaw.Name = "Seesaw";
  ASSERT_TRUE(ContraptionSerialiser::RemoveContraption(seesaw));
  // The preference is still 2 from the first call, so the archive is not unpacked again and the
  // removed folder stays gone.
  ContraptionSerialiser::Initialise();
  EXPECT_TRUE(Logged("Contraptions Zip Already Exist"));
  EXPECT_FALSE(fs::exists(Folder("Seesaw")));
}
