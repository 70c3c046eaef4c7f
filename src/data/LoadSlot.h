#pragma once
#include <memory>
#include <utility>

// A registry entry for a file or picture that loads over several frames. An
// absent key and a default slot both hold nothing; Loading() stands in while the
// fetch or decode runs; Of() holds the finished object.
template <typename T>
struct LoadSlot {
  enum class State { Nothing, Loading, Loaded };

  State state = State::Nothing;
  std::shared_ptr<T> value;

  static LoadSlot Loading() { return LoadSlot{State::Loading, nullptr}; }
  static LoadSlot Of(std::shared_ptr<T> v) {
    if (!v) return LoadSlot{};
    return LoadSlot{State::Loaded, std::move(v)};
  }

  bool IsNothing() const { return state == State::Nothing; }
  bool IsLoading() const { return state == State::Loading; }
  bool IsLoaded() const { return state == State::Loaded; }
  // The object, or null while nothing is loaded or the load still runs.
  T* get() const { return IsLoaded() ? value.get() : nullptr; }
};
