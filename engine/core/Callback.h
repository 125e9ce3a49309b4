#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

template <class F>
struct Unowned {
  F function;
};

// Lets a capturing lambda be a Callback without an owner: the caller vouches for what it captures.
template <class F>
Unowned<F> unowned(F function) {
  return {std::move(function)};
}

// A function bound to an owner, which it holds weakly: it does nothing once the owner is gone or
// disposed, so it may capture the owner's `this`. Write it as {this, &View::method} or {this, lambda}.
// The function may ignore the arguments, or take an event by its derived type.
template <class... Args>
class Callback {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  // Plain functions and lambdas that capture nothing need no owner.
  template <class F>
  requires(std::is_empty_v<F> || std::is_function_v<std::remove_pointer_t<F>>) Callback(F function) {
    bind(nullptr, function, identityOf(function));
  }

  template <class F>
  Callback(Unowned<F> wrapped) {
    bind(nullptr, std::move(wrapped.function), {});
  }

  template <std::derived_from<Object> T, class F>
  Callback(T* owner, F function) {
    if constexpr (std::is_member_function_pointer_v<F>) {
      bind(owner, std::bind_front(function, owner), identityOf(function));
    } else {
      bind(owner, std::move(function), {});
    }
  }

  template <std::derived_from<Object> T, class F>
  Callback(const Ref<T>& owner, F function) : Callback(owner.get(), std::move(function)) {}

  void operator()(Args... args) const {
    const auto state = state_;  // the function may overwrite this Callback
    if (!state) return;
    const auto owner = state->weakOwner.lock();
    if (owner || !state->owner) state->function(args...);
  }

  // Whether a call would do anything.
  explicit operator bool() const { return state_ && (!state_->owner || state_->weakOwner.lock()); }

  bool ownedBy(const Object* owner) const { return state_ && owner && state_->owner == owner; }

  // Copies of one Callback are the same, and so are two made from one method of one object.
  bool sameAs(const Callback& other) const {
    if (!*this || !other) return false;
    return state_ == other.state_ ||
           (state_->identity != Identity{} && state_->owner == other.state_->owner &&
            state_->identity == other.state_->identity);
  }

 private:
  using Identity = std::array<unsigned char, sizeof(&Object::dispose)>;

  struct State {
    std::function<void(Args...)> function;
    const Object* owner;  // only compared
    Weak<const Object> weakOwner;
    Identity identity;
  };

  // Thrown only while the arguments of one call are converted, and caught around that call.
  struct WrongClass {
    const std::type_info &given, &wanted;
  };

  template <class Base>
  struct Downcast {
    Base& value;
    template <std::derived_from<Base> Derived>
    operator Derived&() const {
      if (auto* derived = dynamic_cast<Derived*>(&value)) return *derived;
      throw WrongClass{typeid(value), typeid(Derived)};
    }
  };

  template <class F>
  static Identity identityOf(const F& function) {
    Identity identity{};
    if constexpr (!std::is_class_v<F>) std::memcpy(identity.data(), &function, sizeof function);
    return identity;
  }

  template <class F>
  void bind(const Object* owner, F function, Identity identity) {
    auto call = [function = std::move(function)]([[maybe_unused]] Args... args) mutable {
      if constexpr (std::is_invocable_v<F&, Args...>) {
        function(args...);
      } else if constexpr (std::is_invocable_v<F&>) {
        function();
      } else {
        // A listener added for the wrong class of event is a slip in the code, not a reason to stop the game.
        try {
          function(Downcast<std::remove_reference_t<Args>>{args}...);
        } catch (const WrongClass& wrong) {
          logWarning(LogCategory::Core, "a listener that takes ", className(wrong.wanted), " was given ",
                     className(wrong.given), "; it is not called");
        }
      }
    };
    state_ = std::make_shared<const State>(State{std::move(call), owner, owner, identity});
  }

  Ref<const State> state_;
};

using Action = Callback<>;

}  // namespace engine
