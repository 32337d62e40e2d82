#pragma once
// Headless scenarios: a line script that drives a Scene with no window (spawn templates, send
// messages, set members, step time, set preferences, dump objects as JSON, check values).
// The format is described in docs/scenarios.md. Game code adds commands and message-argument
// parsers; the runner knows nothing of the game.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/Math.h"
#include "platform/Message.h"
#include "platform/Object.h"
#include "platform/Value.h"

namespace engine {

class Scene;
class GameObject;
class Component;

// A message argument made from script text: owns its value, lends it to the send.
class ScenarioArgument {
 public:
  ScenarioArgument() = default;
  template <class T>
  static ScenarioArgument Of(T value) {
    ScenarioArgument a;
    auto owned = std::make_shared<T>(std::move(value));
    a.arg_ = MessageArg::Of(*owned, typeid(T).name());
    a.storage_ = std::move(owned);
    return a;
  }
  const MessageArg& arg() const { return arg_; }

 private:
  std::shared_ptr<const void> storage_;
  MessageArg arg_;
};

// The words of one script line after the command name.
class ScenarioLine {
 public:
  ScenarioLine(std::string_view rest, int number) : rest_(rest), number_(number) {}
  int number() const { return number_; }
  bool AtEnd() const;
  // The next word: bare, or in double quotes when it holds spaces. Empty at the end.
  std::string Word();
  // Like Word, but false (with an error naming what was expected) when the line ended.
  bool Word(std::string& out, std::string_view what, std::string& error);
  bool Number(double& out, std::string_view what, std::string& error);
  // Two numbers, x then y (named "x <after>" and "y <after>" in an error).
  bool Point(Vec2& out, std::string& error, std::string_view after = {});
  // Whatever is left, trimmed (a JSON value, say).
  std::string Rest();
  // True (and consumed) when the next word is exactly this one.
  bool Accept(std::string_view word);

 private:
  void SkipSpace();
  std::string_view rest_;
  int number_;
};

class Scenario {
 public:
  // A command gets the runner and the rest of its line; returns false with an error to stop
  // the script (exit code 2).
  using Command = std::function<bool(Scenario&, ScenarioLine&, std::string& error)>;
  // Turns the JSON argument of a "send" into the record the message's handlers take.
  using ArgumentParser = std::function<bool(const Value&, ScenarioArgument& out, std::string& error)>;

  // Reads what "expect <subject> ..." checks: takes its own words from the line (up to the
  // comparison), sets the value and a name for it in failure messages.
  using Subject = std::function<bool(Scenario&, ScenarioLine&, Value& out, std::string& what, std::string& error)>;

  static constexpr int kOk = 0;
  static constexpr int kExpectFailed = 1;
  static constexpr int kScriptError = 2;

  Scenario(Scene& scene, std::ostream& out, std::ostream& err);
  ~Scenario();

  // Runs a script; returns kOk, kExpectFailed (all lines ran, some checks failed) or
  // kScriptError (stopped at the first malformed line).
  int RunFile(const std::filesystem::path& file);
  int Run(std::string_view text, std::string_view source = "script");

  static void AddCommand(std::string name, Command command);
  // Reads the JSON argument of a "send" of this message into its record.
  template <class A>
  static void AddArgumentParser(
      const Message<A>& message,
      std::type_identity_t<std::function<bool(const Value&, A& out, std::string& error)>> parse) {
    AddArgumentParser(message.id(), [parse](const Value& v, ScenarioArgument& out, std::string& error) {
      A record{};
      if (!parse(v, record, error)) return false;
      out = ScenarioArgument::Of(std::move(record));
      return true;
    });
  }
  static void AddSubject(std::string name, Subject subject);

  // ---- for commands ----
  Scene& scene() { return scene_; }
  std::ostream& out() { return out_; }
  std::ostream& err() { return err_; }
  // A name given with "as" (optionally followed by "/child/path"), else a scene path.
  GameObject* FindObject(std::string_view name) const;
  void SetName(std::string name, GameObject& object);
  // Finds "Component.Member"'s component on the object (by class name, base classes included).
  static Component* FindComponent(GameObject& object, std::string_view className);
  // The dump of one object and its children, members through the member lists.
  Value Dump(GameObject& object) const;
  // A field of an object: "Transform.position", "GameObject.active", "Class.Member".
  bool ReadField(GameObject& object, std::string_view field, Value& out, std::string& error) const;
  bool WriteField(GameObject& object, std::string_view field, const Value& value, std::string& error);
  bool MakeArgument(MessageId message, const Value& json, ScenarioArgument& out, std::string& error) const;
  // Counts a failed check: the script goes on, the exit code becomes kExpectFailed.
  void ReportFailure(int line, const std::string& text);
  const std::string& source() const { return source_; }

 private:
  bool ReadWholeField(GameObject& object, std::string_view field, Value& out, std::string& error) const;
  bool WriteWholeField(GameObject& object, std::string_view field, const Value& value, std::string& error);

  static void AddArgumentParser(MessageId message, ArgumentParser parser);
  Scene& scene_;
  std::ostream& out_;
  std::ostream& err_;
  std::map<std::string, Handle<GameObject>, std::less<>> names_;
  std::string source_;
  int failures_ = 0;
};

}  // namespace engine
