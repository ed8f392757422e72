// How a widget tells its keys apart: a table of key texts, each with what
// the widget does on it, looked up in order, first match wins.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/values.h"

namespace sweatly {

template <typename Action>
struct KeyBinding {
  Text key;
  Action action;
};

// The action of the first binding whose key text equals key, or nullptr.
template <typename Action, std::size_t N>
const Action* FindKey(const std::array<KeyBinding<Action>, N>& bindings, std::string_view key) {
  for (const KeyBinding<Action>& binding : bindings) {
    if (binding.key == key) return &binding.action;
  }
  return nullptr;
}

}  // namespace sweatly
