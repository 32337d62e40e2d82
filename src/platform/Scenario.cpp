/*
 * Runs text scripts against a Scene, one command per line. Run cuts the text into lines, looks up
 * the first word in the command table and hands the rest to that command as a ScenarioLine, which
 * is consumed from left to right. A command returns false with a message when its line cannot be
 * carried out, and that ends the run; a failed expect is only counted through ReportFailure, and
 * the run goes on. The tables are shared by all scenarios of the process, while object names and
 * the failure count belong to one Scenario. Objects are read and changed as JSON-like Values
 * through ReadField, WriteField and Dump.
 */
#include "platform/Scenario.h"

#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>

#include "platform/ComponentClass.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace engine {

namespace {

// The step length passed for both units of the step command, so "step frames 60" asks for one
// second of game time.
constexpr double kFrame = 1.0 / 60.0;

// One set for the whole process: what AddCommand, AddSubject and AddArgumentParser put here is
// seen by every Scenario, also by ones created earlier.
struct Tables {
  std::map<std::string, Scenario::Command, std::less<>> commands;
  std::map<uint32_t, Scenario::ArgumentParser> parsers;  // by message id
  std::map<std::string, Scenario::Subject, std::less<>> subjects;
};
// Declared ahead because CmdExpect reads the subjects, while the definition below needs CmdExpect
// to fill the commands.
Tables& tables();

// Floats stored in doubles print as 0.10000000149011612; a value that is exactly a float is
// printed as the shortest text of that float instead, so dumps stay readable and diffable.
Value Tidy(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Float: {
      double d = v.AsDouble();
      auto f = static_cast<float>(d);
      // JSON has no text for NaN or infinity, so they become null.
      if (!std::isfinite(d)) return Value();
      // A double that is not exactly a float, such as 0.1, is left alone. This also makes a second
      // Tidy of the same value harmless, as happens to child dumps.
      if (static_cast<double>(f) != d) return v;
      std::ostringstream s;
      s.precision(9);
      // Nine digits are enough for any float, so the loop finds a match by then. 0.1f stops at 6
      // with "0.1"; 16777216 needs 8, because 6 digits give 1.67772e+07, which reads back as
      // 16777200.
      for (int p = 6; p <= 9; ++p) {  // the shortest precision that reads back as the same float
        s.str("");
        s.precision(p);
        s << f;
        if (std::strtof(s.str().c_str(), nullptr) == f) break;
      }
      return Value(std::strtod(s.str().c_str(), nullptr));
    }
    case Value::Kind::Array: {
      Value out = Value::MakeArray();
      for (auto& e : v.AsArray()) out.Push(Tidy(e));
      return out;
    }
    case Value::Kind::Object: {
      Value out = Value::MakeObject();
      for (auto& [k, e] : v.AsObject()) out.Set(k, Tidy(e));
      return out;
    }
    default:
      return v;
  }
}

Value Vec3Value(Vec3 p) { return MemberTraits<Vec3>::Write(p); }

// Describes a reference without following it: null for none, the path for a game object, and the
// owner's path plus the class name for a component. Writing the object itself could recurse
// without end when two objects refer to each other.
Value RefValue(Object* o) {
  if (!o) return Value();
  if (auto* go = dynamic_cast<GameObject*>(o)) return Value(go->Path());
  if (auto* c = dynamic_cast<Component*>(o)) {
    Value v = Value::MakeObject();
    v.Set("object", c->gameObject().Path());
    v.Set("component", c->GetClass().name());
    return v;
  }
  return Value("?");
}

std::string Show(const Value& v) { return Tidy(v).ToJson(); }

// Equality with numbers compared as floats (what members hold), so 0.1 equals 0.1f.
bool SameValue(const Value& a, const Value& b, double tolerance) {
  if (a.IsNumber() && b.IsNumber()) {
    // With a tolerance the comparison is made in doubles and the bound itself still passes. A
    // tolerance of 0 means equality as floats, not as doubles.
    if (tolerance > 0) return std::fabs(a.AsDouble() - b.AsDouble()) <= tolerance;
    // A script's 0.1 and a member's 0.10000000149011612 both narrow to the same float. The price
    // is that whole numbers above 2 to the 24th can match a neighbour: 16777217 equals 16777216
    // here.
    return static_cast<float>(a.AsDouble()) == static_cast<float>(b.AsDouble());
  }
  if (a.IsArray() && b.IsArray()) {
    if (a.Size() != b.Size()) return false;
    for (size_t i = 0; i < a.Size(); ++i)
      if (!SameValue(a.AsArray()[i], b.AsArray()[i], tolerance)) return false;
    return true;
  }
  if (a.IsObject() && b.IsObject()) {
    // The loop looks up only the keys of a, so the size check is what catches keys that only b
    // has.
    if (a.Size() != b.Size()) return false;
    for (auto& [k, e] : a.AsObject()) {
      const Value* o = b.Find(k);
      if (!o || !SameValue(e, *o, tolerance)) return false;
    }
    return true;
  }
  return a == b;
}

// Gives the command an error that quotes the script's text. Empty text gets its own message;
// callers for which a value is optional have to test for that before calling.
bool ParseJson(const std::string& text, Value& out, std::string& error) {
  if (text.empty()) {
    error = "a JSON value is missing";
    return false;
  }
  std::string e;
  if (!Value::ParseJson(text, out, e)) {
    error = "bad JSON value '" + text + "': " + e;
    return false;
  }
  return true;
}

// Cuts at the first dot, and neither side may be empty: "Health.max" gives "Health" and "max",
// while ".max" and "Health." are errors. The two views point into the text behind field and are
// valid only as long as it is.
bool SplitField(std::string_view field, std::string_view& cls, std::string_view& member, std::string& error) {
  size_t dot = field.find('.');
  if (dot == std::string_view::npos || dot == 0 || dot + 1 == field.size()) {
    error = "expected Component.Member, got '" + std::string(field) + "'";
    return false;
  }
  cls = field.substr(0, dot);
  member = field.substr(dot + 1);
  return true;
}

// ---- the built-in commands -------------------------------------------------------------------

bool CmdSpawn(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string path;
  if (!line.Word(path, "a resource path", error)) return false;
  std::string loadError;
  const Template* t = Resources::LoadTemplate(path, &loadError);
  if (!t) {
    error = "cannot spawn '" + path + "': " + loadError;
    return false;
  }
  // The template's own placement holds unless the line overrides it. "at" replaces x and y only,
  // so z still comes from the template.
  Vec3 pos = t->root.position;
  float rot = t->root.rotation;
  std::string name;
  // The options may come in any order, and a repeated one overrides the earlier. Each pass
  // consumes at least one word or returns, so the loop ends.
  while (!line.AtEnd()) {
    if (line.Accept("at")) {
      Vec2 at;
      if (!line.Point(at, error, "after 'at'")) return false;
      pos.x = at.x;
      pos.y = at.y;
    } else if (line.Accept("rot")) {
      double r;
      if (!line.Number(r, "degrees after 'rot'", error)) return false;
      rot = static_cast<float>(r);
    } else if (line.Accept("as")) {
      if (!line.Word(name, "a name after 'as'", error)) return false;
    } else {
      error = "unexpected '" + line.Word() + "' (expected 'at', 'rot' or 'as')";
      return false;
    }
  }
  // Nothing is created before the whole line has been read, so a mistake in an option leaves the
  // scene as it was.
  GameObject* go = s.scene().Instantiate(*t, pos, rot);
  if (!name.empty()) s.SetName(name, *go);
  return true;
}

// Reads an object name and looks it up the way every command does. On true, go is not null, and
// callers use it without another check.
bool FindTarget(Scenario& s, ScenarioLine& line, GameObject*& go, std::string& error) {
  std::string name;
  if (!line.Word(name, "an object name", error)) return false;
  go = s.FindObject(name);
  if (!go) {
    error = "no object '" + name + "'";
    return false;
  }
  return true;
}

bool CmdSend(Scenario& s, ScenarioLine& line, std::string& error) {
  GameObject* go;
  std::string message;
  if (!FindTarget(s, line, go, error) || !line.Word(message, "a message name", error)) return false;
  std::string json = line.Rest();
  Value v;
  // The argument is optional: without one, v stays null and MakeArgument decides what that means
  // for this message.
  if (!json.empty() && !ParseJson(json, v, error)) return false;
  // Only declared messages: a misspelled name would otherwise go out and be heard by nobody.
  MessageId id = MessageId::Find(message);
  if (!id.valid()) {
    error = "unknown message '" + message + "'";
    return false;
  }
  ScenarioArgument arg;
  if (!s.MakeArgument(id, v, arg, error)) return false;
  go->Send(id, arg.arg(), Receiver::Required);  // an unheard message is logged
  return true;
}

bool CmdSet(Scenario& s, ScenarioLine& line, std::string& error) {
  GameObject* go;
  std::string field;
  if (!FindTarget(s, line, go, error) || !line.Word(field, "Component.Member", error)) return false;
  Value v;
  // Unlike send, set needs a value, so an empty rest is an error here; clearing a reference takes
  // a written null.
  if (!ParseJson(line.Rest(), v, error)) return false;
  return s.WriteField(*go, field, v, error);
}

bool CmdStep(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string unit;
  if (!line.Word(unit, "'frames' or 'seconds'", error)) return false;
  double n;
  if (!line.Number(n, "a count", error)) return false;
  if (!line.AtEnd()) {
    error = "unexpected '" + line.Word() + "' after the count";
    return false;
  }
  if (unit == "frames") {
    // The range is checked before the cast to int, since converting a double that does not fit is
    // undefined. 2.5 fails the floor test; 0 is allowed.
    if (n < 0 || n > 1e7 || n != std::floor(n)) {
      error = "frames must be a whole number from 0 to 10000000";
      return false;
    }
    s.scene().RunFrames(static_cast<int>(n), kFrame);
  } else if (unit == "seconds") {
    if (n < 0 || n > 1e5) {
      error = "seconds must be from 0 to 100000";
      return false;
    }
    s.scene().RunSeconds(n, kFrame);
  } else {
    error = "expected 'frames' or 'seconds', got '" + unit + "'";
    return false;
  }
  return true;
}

// A script that sets a preference means it to last: one that could not be written stops it.
bool Saved(Preferences& p, const std::string& key, std::string& error) {
  // With nothing unsaved, Save is not called and the command succeeds. saveError is read only
  // after a Save that failed.
  if (!p.HasUnsavedChanges() || p.Save()) return true;
  error = "the preference '" + key + "' could not be saved: " + p.saveError();
  return false;
}

bool CmdPref(Scenario&, ScenarioLine& line, std::string& error) {
  std::string type, key;
  if (!line.Word(type, "int, float or string", error) || !line.Word(key, "a preference key", error))
    return false;
  Preferences& p = Preferences::Main();
  if (type == "int" || type == "float") {
    double n;
    if (!line.Number(n, "a number", error)) return false;
    if (!line.AtEnd()) {
      error = "unexpected '" + line.Word() + "' after the value";
      return false;
    }
    if (type == "int") {
      // The bounds are those of a 32-bit int and are exact as doubles, so the cast below always
      // fits.
      if (n != std::floor(n) || n < -2147483648.0 || n > 2147483647.0) {
        error = "an int preference needs a whole number";
        return false;
      }
      p.SetInt(key, static_cast<int>(n));
    } else {
      p.SetFloat(key, static_cast<float>(n));
    }
    return Saved(p, key, error);
  }
  if (type == "string") {
    std::string text = line.Rest();
    // Other text is stored as it stands: "pref string title big crate" stores "big crate", trimmed
    // by Rest. Only a leading quote switches to JSON, and then the whole rest must be one JSON
    // string.
    if (!text.empty() && text.front() == '"') {  // a JSON string, for spaces at the ends or escapes
      Value v;
      if (!ParseJson(text, v, error)) return false;
      if (!v.IsString()) {
        error = "expected a text value";
        return false;
      }
      text = v.AsString();
    }
    p.SetString(key, text);
    return Saved(p, key, error);
  }
  error = "expected int, float or string, got '" + type + "'";
  return false;
}

// A script is outside input: what it writes stays below the folder it was run from.
bool InsideWorkingFolder(const std::string& file) {
  // "out/a.json" passes. "/tmp/a.json" fails for its root, "../a.json" for the "..", and "out/"
  // for having no file name.
  std::filesystem::path p(file);
  if (p.empty() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return p.has_filename() && p.filename() != ".";
}

// Writes the named objects, or the whole scene when none is named, as one JSON array. The array is
// built completely before the output is opened, so an unknown name produces no partial dump.
bool CmdDump(Scenario& s, ScenarioLine& line, std::string& error) {
  std::vector<GameObject*> objects;
  std::string file;
  bool all = true;
  while (!line.AtEnd()) {
    std::string w = line.Word();
    if (!w.empty() && w.front() == '>') {
      // Takes both "> out.json" and ">out.json". The file name must come last on the line.
      file = w.size() > 1 ? w.substr(1) : line.Word();
      if (file.empty()) {
        error = "a file name is missing after '>'";
        return false;
      }
      if (!line.AtEnd()) {
        error = "unexpected '" + line.Word() + "' after the file name";
        return false;
      }
      break;
    }
    all = false;
    GameObject* go = s.FindObject(w);
    if (!go) {
      error = "no object '" + w + "'";
      return false;
    }
    objects.push_back(go);
  }
  // Roots are enough, as Dump goes down into the children itself.
  if (all) objects = s.scene().roots();
  Value list = Value::MakeArray();
  for (GameObject* go : objects)
    if (!go->IsBeingDestroyed()) list.Push(s.Dump(*go));
  std::string text = list.ToJson(2) + "\n";
  if (file.empty()) {
    s.out() << text << std::flush;
    return true;
  }
  if (!InsideWorkingFolder(file)) {
    error = "'" + file + "': a dump is written inside the working folder (a relative path without '..')";
    return false;
  }
  std::string e;
  if (!Files::WriteAtomically(Files::WorkingFolder() / file, text, &e)) {
    error = "cannot write the dump: " + e;
    return false;
  }
  return true;
}

// "has": the text holds the expected text, or the list holds an element that equals it (or,
// for texts, holds it).
bool Has(const Value& actual, const Value& expected) {
  // Two texts are compared as a substring search, so an empty expected text is found in any text.
  if (actual.IsString() && expected.IsString())
    return actual.AsString().find(expected.AsString()) != std::string::npos;
  if (actual.IsArray())
    for (auto& e : actual.AsArray())
      if (SameValue(e, expected, 0) || Has(e, expected)) return true;
  return false;
}

// The comparison and expected value at the end of an expect line, checked against `actual`.
bool Compare(Scenario& s, ScenarioLine& line, const std::string& what, const Value& actual, std::string& error) {
  // The result tells whether the line could be read, not whether the check held. A check that does
  // not hold is reported to the scenario and still returns true, so the script continues.
  std::string op;
  if (!line.Word(op, "a comparison (==, !=, <, <=, >, >=, ~=, has)", error)) return false;
  std::string rest;
  if ((op == "true" || op == "false") && line.AtEnd()) {
    rest = op;  // "expect ui Pause visible true": a bare truth means ==
    op = "==";
  } else {
    rest = line.Rest();
  }
  double tolerance = 1e-3;
  // For "~= 1.5 within 0.25" the rest is "1.5 within 0.25": w is 3, the tolerance is the text from
  // 3 + 8 = 11, and the rest is cut back to "1.5". The last " within " counts, and other
  // comparisons leave the word in their value.
  if (size_t w = rest.rfind(" within "); op == "~=" && w != std::string::npos) {
    std::string tol = rest.substr(w + 8);
    char* end = nullptr;
    tolerance = std::strtod(tol.c_str(), &end);
    // The whole text must be a number. Writing the test as not >= 0 also refuses NaN, which a
    // plain < 0 would let through.
    if (end == tol.c_str() || *end != '\0' || !(tolerance >= 0)) {
      error = "bad tolerance '" + tol + "'";
      return false;
    }
    rest.resize(w);
  }
  Value expected;
  if (!ParseJson(rest, expected, error)) return false;
  bool ok;
  if (op == "==")
    ok = SameValue(actual, expected, 0);
  else if (op == "!=")
    ok = !SameValue(actual, expected, 0);
  else if (op == "~=")
    ok = SameValue(actual, expected, tolerance);
  else if (op == "has")
    ok = Has(actual, expected);
  else if (op == "<" || op == "<=" || op == ">" || op == ">=") {
    // Order is defined for numbers only, so any other kind is a script error and ends the run
    // instead of counting as a failed check.
    if (!actual.IsNumber() || !expected.IsNumber()) {
      error = op + " needs numbers; " + what + " is " + Show(actual);
      return false;
    }
    double a = actual.AsDouble(), b = expected.AsDouble();
    ok = op == "<" ? a < b : op == "<=" ? a <= b : op == ">" ? a > b : a >= b;
  } else {
    error = "unknown comparison '" + op + "'";
    return false;
  }
  if (!ok) {
    std::string text = "expected " + what + " " + op + " " + Show(expected) + ", got " + Show(actual);
    if (actual.IsNumber() && expected.IsNumber()) {
      std::ostringstream d;
      d << " (difference " << actual.AsDouble() - expected.AsDouble() << ")";
      text += d.str();
    }
    s.ReportFailure(line.number(), text);
  }
  return true;
}

bool CmdExpect(Scenario& s, ScenarioLine& line, std::string& error) {
  std::string name, field;
  if (!line.Word(name, "an object name", error)) return false;
  // A subject the game registered ("ui", "contextmenu", ...) reads its own words.
  if (auto it = tables().subjects.find(name); it != tables().subjects.end()) {
    Value actual;
    std::string what = name;
    // Copied, so a subject that registers its own name again does not replace the function while
    // it is running. A registered subject also wins over an object of the same name.
    Scenario::Subject subject = it->second;
    // The subject consumes its own words and must leave the comparison on the line for Compare. It
    // may also change what, the text that names the value in a failure message.
    if (!subject(s, line, actual, what, error)) return false;
    return Compare(s, line, what, actual, error);
  }
  if (!line.Word(field, "Component.Member or exists", error)) return false;
  // A missing object is not an error yet, because "exists" has to be able to answer false. The
  // other fields check go further down.
  GameObject* go = s.FindObject(name);
  if (field == "exists") {
    // "expect crate exists false": an object being destroyed counts as gone.
    std::string word;
    if (!line.Word(word, "true or false", error)) return false;
    if (word != "true" && word != "false") {
      error = "expected true or false after exists, got '" + word + "'";
      return false;
    }
    // Only a mismatch is reported: a found object with "false", or none with "true".
    if ((go != nullptr) != (word == "true"))
      s.ReportFailure(line.number(), "expected " + name + (word == "true" ? " to exist" : " to be gone"));
    return true;
  }
  if (!go) {
    error = "no object '" + name + "'";
    return false;
  }
  Value actual;
  if (!s.ReadField(*go, field, actual, error)) return false;
  return Compare(s, line, field, actual, error);
}

bool CmdSeed(Scenario& s, ScenarioLine& line, std::string& error) {
  double n;
  if (!line.Number(n, "a seed", error)) return false;
  // The upper bound is 2 to the 53rd. Beyond it a double no longer holds every whole number, so
  // the seed used could differ from the one written.
  if (n < 0 || n != std::floor(n) || n > 9007199254740992.0) {
    error = "a seed is a whole number from 0 up";
    return false;
  }
  s.scene().random().Seed(static_cast<uint64_t>(n));
  return true;
}

bool CmdDestroy(Scenario& s, ScenarioLine& line, std::string& error) {
  GameObject* go;
  // FindObject passes over objects being destroyed, so destroying one again before it is gone is
  // reported as "no object".
  if (!FindTarget(s, line, go, error)) return false;
  s.scene().Destroy(go);
  return true;
}

Tables& tables() {
  // Built on the first call rather than at program start, so AddCommand and its siblings work even
  // from another file's static initialisers. The built-in commands are in place before any
  // registration, which can therefore replace them.
  static Tables t = [] {
    Tables b;
    b.commands["spawn"] = CmdSpawn;
    b.commands["send"] = CmdSend;
    b.commands["set"] = CmdSet;
    b.commands["step"] = CmdStep;
    b.commands["pref"] = CmdPref;
    b.commands["dump"] = CmdDump;
    b.commands["expect"] = CmdExpect;
    b.commands["destroy"] = CmdDestroy;
    b.commands["seed"] = CmdSeed;
    return b;
  }();
  return t;
}

}  // namespace

// ---- ScenarioLine ---------------------------------------------------------------------------

void ScenarioLine::SkipSpace() {
  while (!rest_.empty() && (rest_.front() == ' ' || rest_.front() == '\t')) rest_.remove_prefix(1);
}

// Only looks and consumes nothing. Trailing spaces and tabs count as the end, which is also how
// Run recognises blank lines.
bool ScenarioLine::AtEnd() const {
  for (char c : rest_)
    if (c != ' ' && c != '\t') return false;
  return true;
}

// Takes the next word, or a quoted one that may hold spaces. It returns empty text both at the end
// of the line and for "", so callers that must tell these apart use the overload below or ask
// AtEnd first.
std::string ScenarioLine::Word() {
  SkipSpace();
  std::string out;
  if (!rest_.empty() && rest_.front() == '"') {
    // There are no escapes inside quotes. For "a b" followed by x, end is 4, the word is the 3
    // characters after the opening quote, and 5 are removed.
    size_t end = rest_.find('"', 1);
    // A quote that is never closed runs to the end of the line. The min below then keeps the
    // removal within the text, as end + 1 would be one too many.
    if (end == std::string_view::npos) end = rest_.size();
    out = std::string(rest_.substr(1, end - 1));
    rest_.remove_prefix(std::min(end + 1, rest_.size()));
    return out;
  }
  size_t end = 0;
  while (end < rest_.size() && rest_[end] != ' ' && rest_[end] != '\t') ++end;
  out = std::string(rest_.substr(0, end));
  rest_.remove_prefix(end);
  return out;
}

// The form for required words: what is put into the message as the thing that was expected. On
// false, out must not be used.
bool ScenarioLine::Word(std::string& out, std::string_view what, std::string& error) {
  if (AtEnd()) {
    error = "expected " + std::string(what);
    return false;
  }
  out = Word();
  if (out.empty()) {
    error = "expected " + std::string(what) + ", got an empty name";
    return false;
  }
  return true;
}

bool ScenarioLine::Number(double& out, std::string_view what, std::string& error) {
  std::string w;
  if (!Word(w, what, error)) return false;
  char* end = nullptr;
  out = std::strtod(w.c_str(), &end);
  // The whole word has to be a finite number: "12px" stops at the p, "abc" reads nothing, and
  // "1e999" overflows to infinity. All three are refused, though out has already been written.
  if (end == w.c_str() || *end != '\0' || !std::isfinite(out)) {
    error = "expected " + std::string(what) + ", got '" + w + "'";
    return false;
  }
  return true;
}

// Reads two separate words, as in "at 3 4.5". The text in after only completes the message, giving
// "expected x after 'at'". The point is written only when both numbers were read.
bool ScenarioLine::Point(Vec2& out, std::string& error, std::string_view after) {
  const std::string tail = after.empty() ? "" : " " + std::string(after);
  double x, y;
  if (!Number(x, "x" + tail, error) || !Number(y, "y" + tail, error)) return false;
  out = {static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// Takes everything left, trimmed at both ends, and leaves the line empty, so it has to be the last
// read. Quotes stay in place, which is what lets the JSON parser see a string.
std::string ScenarioLine::Rest() {
  SkipSpace();
  std::string out(rest_);
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  rest_ = {};
  return out;
}

bool ScenarioLine::Accept(std::string_view word) {
  SkipSpace();
  if (rest_.substr(0, word.size()) != word) return false;
  // The match must end at a space, a tab or the end of the line, so "as" does not take the start
  // of "aspect". Without a match only leading blanks are gone, and the next option can be tried.
  if (rest_.size() > word.size() && rest_[word.size()] != ' ' && rest_[word.size()] != '\t') return false;
  rest_.remove_prefix(word.size());
  return true;
}

// ---- Scenario -------------------------------------------------------------------------------

Scenario::Scenario(Scene& scene, std::ostream& out, std::ostream& err)
    : scene_(scene), out_(out), err_(err) {}
Scenario::~Scenario() = default;

// A name that is already taken is replaced without notice, the built-in ones included. Commands
// run by Run see the change from the next line on.
void Scenario::AddCommand(std::string name, Command command) {
  tables().commands[std::move(name)] = std::move(command);
}

void Scenario::AddSubject(std::string name, Subject subject) {
  tables().subjects[std::move(name)] = std::move(subject);
}

// Stored under the id's value, so each message has at most one parser, and a later one replaces
// it.
void Scenario::AddArgumentParser(MessageId message, ArgumentParser parser) {
  tables().parsers[message.value()] = std::move(parser);
}

int Scenario::RunFile(const std::filesystem::path& file) {
  std::string text, why;
  if (!Files::ReadText(file, text, &why)) {
    err_ << why << "\n";
    return kScriptError;
  }
  return Run(text, file.string());
}

int Scenario::Run(std::string_view text, std::string_view source) {
  // The source name and the failure count start afresh with each run. Names given with SetName are
  // kept, so a second script on the same Scenario can still use those of the first.
  source_ = std::string(source);
  failures_ = 0;
  int number = 0;
  while (!text.empty()) {
    size_t nl = text.find('\n');
    std::string_view raw = text.substr(0, nl);
    // The last line may lack a newline: nl is then npos, raw is all of the text, and the rest
    // becomes empty, which ends the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    // Counted before anything is skipped, so messages give the line as an editor shows it, blank
    // lines and comments included.
    ++number;
    // Files with CRLF line ends would otherwise carry the \r into the last word.
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    ScenarioLine line(raw, number);
    if (line.AtEnd()) continue;
    std::string name = line.Word();
    if (name.front() == '#') continue;
    std::string error;
    auto it = tables().commands.find(name);
    if (it == tables().commands.end()) {
      error = "unknown command '" + name + "'";
    } else {
      Command cmd = it->second;  // a command may add commands
      if (cmd(*this, line, error)) continue;
    }
    err_ << source_ << ":" << number << ": " << error << "\n";
    // A script error ends the run at once and takes precedence over failed checks, whose messages
    // have already been printed.
    return kScriptError;
  }
  if (failures_ > 0) {
    err_ << source_ << ": " << failures_ << (failures_ == 1 ? " check" : " checks") << " failed\n";
    return kExpectFailed;
  }
  return kOk;
}

// The only place that counts a failed check. It does not stop the script; Run turns a count above
// zero into kExpectFailed at the end.
void Scenario::ReportFailure(int line, const std::string& text) {
  ++failures_;
  err_ << source_ << ":" << line << ": " << text << "\n";
}

GameObject* Scenario::FindObject(std::string_view name) const {
  // Only the part before the first slash is tried as a given name. "crate/Lid/Hinge" looks up
  // "crate" in names_ and asks that object for the child "Lid/Hinge". Without a slash, the whole
  // text is the name.
  size_t slash = name.find('/');
  auto it = names_.find(name.substr(0, slash));
  if (it != names_.end()) {
    GameObject* go = it->second.Get();
    // A given name hides scene objects of the same name even after its own object is gone. The
    // result is then null, not another object that happens to match.
    if (!go || go->IsBeingDestroyed()) return nullptr;
    return slash == std::string_view::npos ? go : go->FindChild(name.substr(slash + 1));
  }
  // No given name matched, so the scene searches for the full text, slashes included.
  GameObject* go = scene_.Find(name);
  return go && !go->IsBeingDestroyed() ? go : nullptr;
}

// Giving a name a second time moves it to the new object.
void Scenario::SetName(std::string name, GameObject& object) { names_[std::move(name)] = &object; }

// Finds a component by class name with an optional index, and returns null for a malformed index
// as well as for no match. The pointer is still owned by the object.
Component* Scenario::FindComponent(GameObject& object, std::string_view className) {
  // "AudioSource#1" is the second component of that class, counted in the object's order.
  size_t index = 0;
  if (size_t hash = className.find('#'); hash != std::string_view::npos) {
    std::string_view digits = className.substr(hash + 1);
    // Four digits at most, all of them decimal, so stoul can neither throw nor overflow.
    if (digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
      return nullptr;
    index = std::stoul(std::string(digits));
    className = className.substr(0, hash);
  }
  const ComponentClass* wanted = ComponentRegistry::Find(className);
  for (auto& c : object.components()) {
    if (c->IsBeingDestroyed()) continue;
    // For a registered class, components of derived classes match and are counted too. A name the
    // registry does not know can match only exactly.
    if (wanted ? c->GetClass().IsA(*wanted) : c->GetClass().name() == className)
      if (index-- == 0) return c.get();
  }
  return nullptr;
}

// Builds the Value of one object and, by recursion, of its children. Components and children being
// destroyed are left out, and tag, layer and children appear only when there is something to show,
// so a reader must not rely on those keys.
Value Scenario::Dump(GameObject& go) const {
  Value v = Value::MakeObject();
  v.Set("name", go.name);
  v.Set("path", go.Path());
  v.Set("active", go.activeSelf());
  if (!go.tag.empty()) v.Set("tag", go.tag);
  if (go.layer != 0) v.Set("layer", go.layer);
  Transform& t = go.transform();
  Value tv = Value::MakeObject();
  tv.Set("position", Vec3Value(t.position()));
  tv.Set("rotation", t.rotation());
  tv.Set("scale", Vec3Value(t.lossyScale()));
  // The first three values are in world terms. The local ones are added only below a parent.
  if (go.parent()) {
    tv.Set("localPosition", Vec3Value(t.localPosition()));
    tv.Set("localRotation", t.localRotation());
    tv.Set("localScale", Vec3Value(t.localScale()));
  }
  v.Set("transform", std::move(tv));
  Value comps = Value::MakeArray();
  for (auto& c : go.components()) {
    if (c->IsBeingDestroyed()) continue;
    Value cv = Value::MakeObject();
    cv.Set("type", c->GetClass().name());
    cv.Set("enabled", c->enabled());
    Value members = Value::MakeObject();
    for (auto& m : c->GetClass().members()) {
      if (m.flags & kMemberObsolete) continue;  // an old name of a member dumped under its own
      if (m.isReference) {
        auto refs = m.getRefs(*c);
        if (m.isReferenceList) {
          Value a = Value::MakeArray();
          for (Object* o : refs) a.Push(RefValue(o));
          members.Set(m.name, std::move(a));
        } else {
          // A single reference is the first entry of the same list form; an empty list is written
          // as null.
          members.Set(m.name, RefValue(refs.empty() ? nullptr : refs[0]));
        }
      } else if (m.get) {
        members.Set(m.name, m.get(*c));
      }
    }
    cv.Set("members", std::move(members));
    comps.Push(std::move(cv));
  }
  v.Set("components", std::move(comps));
  Value kids = Value::MakeArray();
  for (GameObject* child : go.children())
    if (!child->IsBeingDestroyed()) kids.Push(Dump(*child));
  if (kids.Size()) v.Set("children", std::move(kids));
  // One pass over the finished tree shortens the floats of every transform and member in it.
  return Tidy(v);
}

namespace {
// "Transform.position.y": the last part names one component of a vector field.
int VectorIndex(std::string_view field, std::string_view& whole) {
  size_t first = field.find('.');
  size_t dot = field.rfind('.');
  if (first == std::string_view::npos || dot == first || dot + 2 != field.size()) return -1;
  static constexpr std::string_view kNames = "xyzw";
  size_t i = kNames.find(field.back());
  if (i == std::string_view::npos) return -1;
  whole = field.substr(0, dot);
  return static_cast<int>(i);
}
}  // namespace

bool Scenario::ReadField(GameObject& go, std::string_view field, Value& out, std::string& error) const {
  std::string_view whole;
  if (int i = VectorIndex(field, whole); i >= 0) {
    Value v;
    if (!ReadWholeField(go, whole, v, error)) return false;
    // The name alone does not prove a vector: a plain number has no elements, and one with two
    // elements has no z.
    if (!v.IsArray() || static_cast<size_t>(i) >= v.Size()) {
      error = std::string(whole) + " has no component '" + std::string(1, field.back()) + "'";
      return false;
    }
    out = v.AsArray()[static_cast<size_t>(i)];
    return true;
  }
  return ReadWholeField(go, field, out, error);
}

// Setting one element reads the whole vector, exchanges that element and writes it all back, since
// setters take whole values.
bool Scenario::WriteField(GameObject& go, std::string_view field, const Value& v, std::string& error) {
  std::string_view whole;
  if (int i = VectorIndex(field, whole); i >= 0) {
    Value all;
    if (!ReadWholeField(go, whole, all, error)) return false;
    if (!all.IsArray() || static_cast<size_t>(i) >= all.Size()) {
      error = std::string(whole) + " has no component '" + std::string(1, field.back()) + "'";
      return false;
    }
    if (!v.IsNumber()) {
      error = std::string(field) + ": expected a number";
      return false;
    }
    Value changed = Value::MakeArray();
    // Setting y to 5 on [1, 2, 3] gives [1, 5, 3].
    for (size_t k = 0; k < all.Size(); ++k) changed.Push(k == static_cast<size_t>(i) ? v : all.AsArray()[k]);
    return WriteWholeField(go, whole, changed, error);
  }
  return WriteWholeField(go, field, v, error);
}

bool Scenario::ReadWholeField(GameObject& go, std::string_view field, Value& out, std::string& error) const {
  std::string_view cls, member;
  if (!SplitField(field, cls, member, error)) return false;
  // Transform and GameObject are handled by name before any component is searched, so these two
  // names do not reach FindComponent.
  if (cls == "Transform") {
    Transform& t = go.transform();
    if (member == "position")
      out = Vec3Value(t.position());
    else if (member == "rotation")
      out = Value(t.rotation());
    else if (member == "scale")
      out = Vec3Value(t.lossyScale());
    else if (member == "localPosition")
      out = Vec3Value(t.localPosition());
    else if (member == "localRotation")
      out = Value(t.localRotation());
    else if (member == "localScale")
      out = Vec3Value(t.localScale());
    else {
      error = "Transform has no '" + std::string(member) + "'";
      return false;
    }
    return true;
  }
  if (cls == "GameObject") {
    if (member == "active")
      out = Value(go.activeSelf());
    else if (member == "activeInHierarchy")
      out = Value(go.activeInHierarchy());
    else if (member == "name")
      out = Value(go.name);
    else if (member == "tag")
      out = Value(go.tag);
    else if (member == "layer")
      out = Value(go.layer);
    else if (member == "childCount")
      out = Value(static_cast<int>(go.children().size()));
    else {
      error = "GameObject has no '" + std::string(member) + "'";
      return false;
    }
    return true;
  }
  Component* c = FindComponent(go, cls);
  if (!c) {
    error = go.Path() + " has no component " + std::string(cls);
    return false;
  }
  // Answered before the member table, so a class member that is itself called "enabled" cannot be
  // reached this way.
  if (member == "enabled") {
    out = Value(c->enabled());
    return true;
  }
  const MemberInfo* m = c->GetClass().FindMember(member);
  if (!m) {
    error = std::string(cls) + " has no member '" + std::string(member) + "'";
    return false;
  }
  if (m->isReference) {
    auto refs = m->getRefs(*c);
    if (m->isReferenceList) {
      out = Value::MakeArray();
      for (Object* o : refs) out.Push(RefValue(o));
    } else {
      out = RefValue(refs.empty() ? nullptr : refs[0]);
    }
  } else {
    out = m->get(*c);
  }
  // Shortening matters to the ordered comparisons, which work in doubles: a member holding 0.1f
  // comes out as 0.1 and passes "<= 0.1", while 0.10000000149011612 would not.
  out = Tidy(out);
  return true;
}

bool Scenario::WriteWholeField(GameObject& go, std::string_view field, const Value& v, std::string& error) {
  std::string_view cls, member;
  if (!SplitField(field, cls, member, error)) return false;
  std::string e;
  // Puts the field in front of the message and returns false, so that each check below can report
  // and leave in one statement.
  auto fail = [&](const std::string& what) {
    error = std::string(field) + ": " + what;
    return false;
  };
  if (cls == "Transform") {
    Transform& t = go.transform();
    Vec3 p;
    // "scale" can be read but is not in this list, because the read value is the one combined with
    // the parents. It ends at the refusal below, also when only "scale.x" is set.
    if (member == "position" || member == "localPosition" || member == "localScale") {
      if (!MemberTraits<Vec3>::Read(v, p, e)) return fail(e);
      if (member == "position")
        t.SetPosition(p);
      else if (member == "localPosition")
        t.SetLocalPosition(p);
      else
        t.SetLocalScale(p);
      return true;
    }
    if (member == "rotation" || member == "localRotation") {
      if (!v.IsNumber()) return fail("expected degrees");
      if (member == "rotation")
        t.SetRotation(static_cast<float>(v.AsDouble()));
      else
        t.SetLocalRotation(static_cast<float>(v.AsDouble()));
      return true;
    }
    return fail("not a settable transform field");
  }
  if (cls == "GameObject") {
    if (member == "active") {
      if (!v.IsBool()) return fail("expected true or false");
      go.SetActive(v.AsBool());
    } else if (member == "name" || member == "tag") {
      if (!v.IsString()) return fail("expected text");
      (member == "name" ? go.name : go.tag) = v.AsString();
    } else if (member == "layer") {
      // The range is tested on the Value's own integer before it is narrowed to int, and a number
      // with a fraction is refused by kind.
      if (!v.IsInt() || v.AsInt() < 0 || v.AsInt() > 31) return fail("expected a layer from 0 to 31");
      go.layer = static_cast<int>(v.AsInt());
    } else {
      return fail("not a settable object field");
    }
    return true;
  }
  Component* c = FindComponent(go, cls);
  if (!c) return fail(go.Path() + " has no component " + std::string(cls));
  if (member == "enabled") {
    if (!v.IsBool()) return fail("expected true or false");
    c->SetEnabled(v.AsBool());
    return true;
  }
  const MemberInfo* m = c->GetClass().FindMember(member);
  if (!m) return fail("no such member");
  if (m->isReference) {
    // By object name (as for any command), null for none.
    std::vector<Object*> targets;
    // Resolves one entry into targets or fails with the message already set. Null is a valid entry
    // inside a list too.
    auto one = [&](const Value& r) {
      if (r.IsNull()) {
        targets.push_back(nullptr);
        return true;
      }
      if (!r.IsString()) return fail("a reference is an object name or null");
      GameObject* target = FindObject(r.AsString());
      if (!target) return fail("no object '" + r.AsString() + "'");
      // The member itself picks what it can refer to from the named object; null means the object
      // offers nothing that fits.
      Object* picked = m->pick(*target);
      if (!picked) return fail(r.AsString() + " has nothing of the referenced type");
      targets.push_back(picked);
      return true;
    };
    if (m->isReferenceList) {
      if (!v.IsArray()) return fail("expected an array of object names");
      for (auto& r : v.AsArray())
        if (!one(r)) return false;
    } else if (!one(v)) {
      return false;
    }
    m->setRefs(*c, targets);
    return true;
  }
  if (!m->set(*c, v, e)) return fail(e);
  return true;
}

// Turns the JSON value of a send line into the typed argument handed to the message's receivers. A
// registered parser comes first; without one, the kind of the value decides the type.
bool Scenario::MakeArgument(MessageId message, const Value& v, ScenarioArgument& out,
                            std::string& error) const {
  auto& parsers = tables().parsers;
  if (auto it = parsers.find(message.value()); it != parsers.end()) {
    std::string e;
    // The parser has the last word: when it refuses a value, there is no fallback to the plain
    // conversions below. It is also asked when the line gave no argument, and then sees null.
    if (!it->second(v, out, e)) {
      error = "argument of " + message.name() + ": " + e;
      return false;
    }
    return true;
  }
  // Plain values need no parser.
  switch (v.kind()) {
    case Value::Kind::Null:
      out = {};
      return true;
    case Value::Kind::Bool:
      out = ScenarioArgument::Of(v.AsBool());
      return true;
    case Value::Kind::Int:
      out = ScenarioArgument::Of(static_cast<int>(v.AsInt()));
      return true;
    case Value::Kind::Float:
      out = ScenarioArgument::Of(static_cast<float>(v.AsDouble()));
      return true;
    case Value::Kind::String:
      out = ScenarioArgument::Of(v.AsString());
      return true;
    case Value::Kind::Array: {
      Vec3 p;
      std::string e;
      if (MemberTraits<Vec3>::Read(v, p, e)) {
        // The number of elements decides the type: [1, 2] is sent as the xy part, and three
        // numbers as a Vec3.
        out = v.Size() == 2 ? ScenarioArgument::Of(p.xy()) : ScenarioArgument::Of(p);
        return true;
      }
      break;
    }
    default:
      break;
  }
  // Reached by objects and by arrays that do not read as a vector; messages that take these need a
  // parser from AddArgumentParser.
  error = "no argument parser for message " + message.name() + " takes " + Show(v);
  return false;
}

}  // namespace engine
