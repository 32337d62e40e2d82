#include "platform/Value.h"

#include <nlohmann/json.hpp>

namespace engine {

using json = nlohmann::ordered_json;

const char* Value::KindName() const {
  switch (kind()) {
    case Kind::Null: return "null";
    case Kind::Bool: return "bool";
    case Kind::Int: return "integer";
    case Kind::Float: return "number";
    case Kind::String: return "text";
    case Kind::Array: return "array";
    case Kind::Object: return "object";
  }
  return "?";
}

const Value* Value::Find(std::string_view key) const {
  if (!IsObject()) return nullptr;
  for (auto& [k, v] : AsObject())
    if (k == key) return &v;
  return nullptr;
}

Value* Value::Find(std::string_view key) {
  return const_cast<Value*>(static_cast<const Value*>(this)->Find(key));
}

Value& Value::Set(std::string_view key, Value v) {
  if (!IsObject()) v_ = Object{};
  if (Value* existing = Find(key)) {
    *existing = std::move(v);
    return *existing;
  }
  auto& obj = AsObject();
  obj.emplace_back(std::string(key), std::move(v));
  return obj.back().second;
}

size_t Value::Size() const {
  if (IsArray()) return AsArray().size();
  if (IsObject()) return AsObject().size();
  return 0;
}

namespace {

json Shell(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return v.AsBool();
    case Value::Kind::Int: return v.AsInt();
    case Value::Kind::Float: return v.AsDouble();
    case Value::Kind::String: return v.AsString();
    case Value::Kind::Array: return json::array();
    case Value::Kind::Object: return json::object();
  }
  return nullptr;
}

// With a stack of our own rather than recursion: how deep a value goes is not this code's to limit.
json ToNlohmann(const Value& root) {
  struct Open {
    const Value* from;
    json* to;
    size_t next;
  };
  json out = Shell(root);
  std::vector<Open> open;
  if (root.IsArray() || root.IsObject()) open.push_back({&root, &out, 0});
  while (!open.empty()) {
    Open& top = open.back();
    if (top.next == top.from->Size()) {
      open.pop_back();
      continue;
    }
    size_t i = top.next++;
    const Value* child;
    json* made;
    if (top.from->IsArray()) {
      child = &top.from->AsArray()[i];
      top.to->push_back(Shell(*child));
      made = &top.to->back();
    } else {
      auto& [key, e] = top.from->AsObject()[i];
      child = &e;
      made = &((*top.to)[key] = Shell(e));
    }
    if (child->IsArray() || child->IsObject()) open.push_back({child, made, 0});
  }
  return out;
}

// Builds the value straight from the parser's events, one open container per level on a stack
// of our own, and stops the parse as soon as the nesting passes the limit. The CBOR reader
// recurses once per level, so stopping it there is also what keeps it off the end of the stack.
class ValueBuilder {
 public:
  explicit ValueBuilder(Value& root) : root_(root) {}

  bool null() { return Add(Value()); }
  bool boolean(bool b) { return Add(Value(b)); }
  bool number_integer(json::number_integer_t i) { return Add(Value(static_cast<int64_t>(i))); }
  bool number_unsigned(json::number_unsigned_t u) { return Add(Value(static_cast<int64_t>(u))); }
  bool number_float(json::number_float_t f, const json::string_t&) { return Add(Value(f)); }
  bool string(json::string_t& s) { return Add(Value(std::move(s))); }
  bool binary(json::binary_t&) { return Add(Value()); }  // CBOR byte strings have no place here
  bool start_object(size_t) { return Enter(Value::MakeObject()); }
  bool key(json::string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Leave(); }
  bool start_array(size_t) { return Enter(Value::MakeArray()); }  // a claimed length is not trusted
  bool end_array() { return Leave(); }
  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& e) {
    failedAt = position;
    std::string what = e.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 2: why": keep the why.
    if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
    if (auto pos = what.find(": "); what.starts_with("parse error") && pos != std::string::npos)
      what = what.substr(pos + 2);
    message = what;
    return false;
  }

  bool tooDeep = false;
  size_t failedAt = 0;
  std::string message;

 private:
  Value* Place(Value v) {
    if (open_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Value& top = *open_.back();
    if (top.IsArray()) {
      top.AsArray().push_back(std::move(v));
      return &top.AsArray().back();
    }
    // A repeated key keeps its first place and its last value.
    for (auto& [k, e] : top.AsObject())
      if (k == key_) {
        e = std::move(v);
        return &e;
      }
    top.AsObject().emplace_back(std::move(key_), std::move(v));
    return &top.AsObject().back().second;
  }
  bool Add(Value v) {
    Place(std::move(v));
    return true;
  }
  bool Enter(Value container) {
    if (open_.size() >= static_cast<size_t>(Value::kMaxDepth)) {
      tooDeep = true;
      return false;
    }
    // Only the innermost open container grows, so the pointers to the outer ones stay good.
    open_.push_back(Place(std::move(container)));
    return true;
  }
  bool Leave() {
    open_.pop_back();
    return true;
  }

  Value& root_;
  std::vector<Value*> open_;
  std::string key_;
};

std::string TooDeep() { return "nested deeper than " + std::to_string(Value::kMaxDepth) + " levels"; }

// nlohmann reports a byte offset; people want a line and a column.
std::string Locate(std::string_view text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// The parser does not say where a refused level opened; found again by counting brackets outside
// strings and comments (only called for text that did go too deep).
size_t FirstTooDeep(std::string_view text) {
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t close = text.find("*/", i + 2);
      i = close == std::string_view::npos ? text.size() : close + 1;
    } else if (c == '[' || c == '{') {
      if (++depth > Value::kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return text.size();
}

}  // namespace

// Text that is not valid UTF-8 (it can come in through CBOR) is written with replacement
// characters rather than failing.
std::string Value::ToJson(int indent) const {
  return ToNlohmann(*this).dump(indent, ' ', false, json::error_handler_t::replace);
}

bool Value::ParseJson(std::string_view text, Value& out, std::string& error) {
  Value parsed;
  ValueBuilder builder(parsed);
  if (json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, true)) {
    out = std::move(parsed);
    return true;
  }
  if (builder.tooDeep)
    error = Locate(text, FirstTooDeep(text)) + ": " + TooDeep();
  else
    error = Locate(text, builder.failedAt > 0 ? builder.failedAt - 1 : 0) + ": " + builder.message;
  return false;
}

std::vector<uint8_t> Value::ToCbor() const { return json::to_cbor(ToNlohmann(*this)); }

bool Value::ParseCbor(const std::vector<uint8_t>& bytes, Value& out, std::string& error) {
  Value parsed;
  ValueBuilder builder(parsed);
  if (json::sax_parse(bytes.begin(), bytes.end(), &builder, json::input_format_t::cbor)) {
    out = std::move(parsed);
    return true;
  }
  error = builder.tooDeep ? TooDeep() : "byte " + std::to_string(builder.failedAt) + ": " + builder.message;
  return false;
}

}  // namespace engine
