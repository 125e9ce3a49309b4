#pragma once

#include <variant>

#include "app/Prelude.h"

namespace app {

template <class C, class Owner, class F>
struct Accepts;

template <class... Args, class Owner, class F>
struct Accepts<Callback<Args...>, Owner, F> {
  static constexpr bool value = [] {
    if constexpr (std::is_member_function_pointer_v<F>) {
      return std::is_invocable_v<F, Owner*, Args...>;
    } else {
      return std::is_invocable_v<F&, Args...>;
    }
  }();
};

// One of several callbacks that take different arguments, such as a progress report of a ratio or of two byte
// counts. It is written like a Callback, {this, &View::method} or {this, lambda}, and becomes the first of
// `Alternatives` whose arguments the function takes; a function that takes none becomes the first.
template <class... Alternatives>
class Overloads {
  using Variant = std::variant<std::monostate, Alternatives...>;

  template <class Owner, class F>
  static constexpr std::size_t pick() {
    constexpr bool fits[] = {Accepts<Alternatives, Owner, F>::value...};
    for (std::size_t i = 0; i < sizeof...(Alternatives); ++i) {
      if (fits[i]) return i + 1;
    }
    return 1;
  }
  template <class Owner, class F>
  using Chosen = std::variant_alternative_t<pick<Owner, F>(), Variant>;

 public:
  Overloads() = default;
  Overloads(std::nullptr_t) {}

  template <class C>
  requires(std::same_as<C, Alternatives> || ...) Overloads(C callback) : chosen_(std::move(callback)) {}

  template <std::derived_from<Object> T, class F>
  Overloads(T* owner, F function) : chosen_(std::in_place_type<Chosen<T, F>>, owner, std::move(function)) {}
  template <std::derived_from<Object> T, class F>
  Overloads(const Ref<T>& owner, F function) : Overloads(owner.get(), std::move(function)) {}

  template <class F>
  requires(std::is_empty_v<F> || std::is_function_v<std::remove_pointer_t<F>>) Overloads(F function)
      : chosen_(std::in_place_type<Chosen<Object, F>>, function) {}
  template <class F>
  Overloads(Unowned<F> wrapped) : chosen_(std::in_place_type<Chosen<Object, F>>, std::move(wrapped)) {}

  // Whether a call would do anything.
  explicit operator bool() const {
    return std::visit([](const auto& callback) { return isLive(callback); }, chosen_);
  }

  // The callback when it is of that form and would do anything, else none.
  template <class C>
  const C* as() const {
    const C* callback = std::get_if<C>(&chosen_);
    return callback && *callback ? callback : nullptr;
  }

 private:
  static bool isLive(std::monostate) { return false; }
  template <class C>
  static bool isLive(const C& callback) {
    return static_cast<bool>(callback);
  }

  Variant chosen_;
};

}  // namespace app
