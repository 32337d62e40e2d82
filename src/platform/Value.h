#pragma once
// A small dynamic value (null, bool, integer, float, text, array, ordered object). Member lists,
// templates, snapshots and scenario dumps all speak it, so game headers never need a JSON library.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value {
 public:
  using Array = std::vector<Value>;
  using Object = std::vector<std::pair<std::string, Value>>;  // keeps insertion order
  enum class Kind { Null, Bool, Int, Float, String, Array, Object };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(b) {}
  Value(int i) : v_(static_cast<int64_t>(i)) {}
  Value(int64_t i) : v_(i) {}
  Value(uint32_t i) : v_(static_cast<int64_t>(i)) {}
  Value(float f) : v_(static_cast<double>(f)) {}
  Value(double f) : v_(f) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(Array a) : v_(std::move(a)) {}
  Value(Object o) : v_(std::move(o)) {}

  static Value MakeArray() { return Value(Array{}); }
  static Value MakeObject() { return Value(Object{}); }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool IsNull() const { return kind() == Kind::Null; }
  bool IsBool() const { return kind() == Kind::Bool; }
  bool IsNumber() const { return kind() == Kind::Int || kind() == Kind::Float; }
  bool IsInt() const { return kind() == Kind::Int; }
  bool IsString() const { return kind() == Kind::String; }
  bool IsArray() const { return kind() == Kind::Array; }
  bool IsObject() const { return kind() == Kind::Object; }
  const char* KindName() const;

  bool AsBool() const { return std::get<bool>(v_); }
  int64_t AsInt() const { return IsInt() ? std::get<int64_t>(v_) : static_cast<int64_t>(std::get<double>(v_)); }
  double AsDouble() const { return IsInt() ? static_cast<double>(std::get<int64_t>(v_)) : std::get<double>(v_); }
  const std::string& AsString() const { return std::get<std::string>(v_); }
  const Array& AsArray() const { return std::get<Array>(v_); }
  Array& AsArray() { return std::get<Array>(v_); }
  const Object& AsObject() const { return std::get<Object>(v_); }
  Object& AsObject() { return std::get<Object>(v_); }

  // Object access: Find returns null when absent; Set replaces or appends.
  const Value* Find(std::string_view key) const;
  Value* Find(std::string_view key);
  Value& Set(std::string_view key, Value v);
  void Push(Value v) { AsArray().push_back(std::move(v)); }
  size_t Size() const;

  bool operator==(const Value& o) const { return v_ == o.v_; }

  // The readers refuse values nested deeper than this (arrays and objects inside each other), so
  // a hostile file is an error instead of a blown stack in whatever walks the value afterwards.
  static constexpr int kMaxDepth = 256;

  // JSON text. Parse returns false and fills error (with line and column) on malformed input.
  std::string ToJson(int indent = -1) const;
  static bool ParseJson(std::string_view text, Value& out, std::string& error);
  // CBOR bytes, the binary form used for payloads that must stay compact.
  std::vector<uint8_t> ToCbor() const;
  static bool ParseCbor(const std::vector<uint8_t>& bytes, Value& out, std::string& error);

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> v_;
};

}  // namespace engine
