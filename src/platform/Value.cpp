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

json ToNlohmann(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: return nullptr;
    case Value::Kind::Bool: return v.AsBool();
    case Value::Kind::Int: return v.AsInt();
    case Value::Kind::Float: return v.AsDouble();
    case Value::Kind::String: return v.AsString();
    case Value::Kind::Array: {
      json a = json::array();
      for (auto& e : v.AsArray()) a.push_back(ToNlohmann(e));
      return a;
    }
    case Value::Kind::Object: {
      json o = json::object();
      for (auto& [k, e] : v.AsObject()) o[k] = ToNlohmann(e);
      return o;
    }
  }
  return nullptr;
}

Value FromNlohmann(const json& j) {
  switch (j.type()) {
    case json::value_t::null: return Value();
    case json::value_t::boolean: return Value(j.get<bool>());
    case json::value_t::number_integer: return Value(j.get<int64_t>());
    case json::value_t::number_unsigned: return Value(static_cast<int64_t>(j.get<uint64_t>()));
    case json::value_t::number_float: return Value(j.get<double>());
    case json::value_t::string: return Value(j.get<std::string>());
    case json::value_t::array: {
      Value::Array a;
      a.reserve(j.size());
      for (auto& e : j) a.push_back(FromNlohmann(e));
      return Value(std::move(a));
    }
    case json::value_t::object: {
      Value::Object o;
      o.reserve(j.size());
      for (auto it = j.begin(); it != j.end(); ++it) o.emplace_back(it.key(), FromNlohmann(it.value()));
      return Value(std::move(o));
    }
    default: return Value();
  }
}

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

}  // namespace

// Text that is not valid UTF-8 (it can come in through CBOR) is written with replacement
// characters rather than failing.
std::string Value::ToJson(int indent) const {
  return ToNlohmann(*this).dump(indent, ' ', false, json::error_handler_t::replace);
}

bool Value::ParseJson(std::string_view text, Value& out, std::string& error) {
  try {
    out = FromNlohmann(json::parse(text.begin(), text.end(), nullptr, true, true));
    return true;
  } catch (const json::parse_error& e) {
    std::string what = e.what();
    auto pos = what.find("; ");
    error = Locate(text, e.byte > 0 ? e.byte - 1 : 0) + ": " +
            (pos == std::string::npos ? what : what.substr(pos + 2));
    return false;
  } catch (const json::exception& e) {  // a number too large, and the like
    error = e.what();
    return false;
  }
}

std::vector<uint8_t> Value::ToCbor() const { return json::to_cbor(ToNlohmann(*this)); }

bool Value::ParseCbor(const std::vector<uint8_t>& bytes, Value& out, std::string& error) {
  try {
    out = FromNlohmann(json::from_cbor(bytes));
    return true;
  } catch (const json::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace engine
