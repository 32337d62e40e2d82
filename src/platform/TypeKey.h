#pragma once
// A unique address per type, cheaper to compare than type_info and stable within the program.

namespace engine {

using TypeKey = const void*;

template <class T>
struct TypeKeyOf {
  static constexpr char tag = 0;
};

template <class T>
constexpr TypeKey KeyOf() {
  return &TypeKeyOf<T>::tag;
}

}  // namespace engine
