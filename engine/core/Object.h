#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <new>
#include <set>
#include <typeinfo>
#include <utility>

namespace engine {

template <class T>
using Ref = std::shared_ptr<T>;

// Base of everything that can be the owner or target of deferred work (listeners, tweens, timers, loads).
// That work holds it weakly and does nothing once it is destroyed or disposed.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Runs `onDispose` once, however often it is called.
  void dispose();
  bool disposed() const { return disposed_; }

  // The most derived class; for objects from `make` already known in base constructors.
  const std::type_info& type() const { return type_ ? *type_ : typeid(*this); }

 protected:
  // Overrides call their base's; from the moment the chain gets here the object counts as disposed.
  virtual void onDispose() { disposed_ = true; }
  bool wasMade() const { return type_ != nullptr; }

 private:
  template <class T>
  friend Ref<T> refTo(T* object);

  std::weak_ptr<Object> self_;
  Ref<Object> anchor_;  // lets a member or stack object be held weakly too; owns nothing
  const std::type_info* type_ = nullptr;
  bool disposing_ = false;
  bool disposed_ = false;
};

// The objects alive now, by the class they were made as; those not made with `make` count as engine::Object.
std::map<std::string, std::int64_t> liveObjects();
// Those of the classes above that are display objects.
std::set<std::string> displayClasses();
namespace detail {
void noteDisplayClass(const std::type_info& type);
}

// A strong reference from a plain pointer; works inside constructors. None during destruction.
template <class T>
Ref<T> refTo(T* object) {
  Ref<Object> self = object ? static_cast<const Object*>(object)->self_.lock() : nullptr;
  return self ? Ref<T>(std::move(self), object) : nullptr;
}

// A reference that reads as none once its object is destroyed or disposed.
template <class T>
class Weak {
 public:
  Weak() = default;
  Weak(T* object) : pointer_(refTo(object)) {}
  template <class U>
  Weak(const Ref<U>& object) : pointer_(object) {}

  Ref<T> lock() const {
    Ref<T> object = pointer_.lock();
    if (object && object->disposed()) object.reset();
    return object;
  }

 private:
  std::weak_ptr<T> pointer_;
};

namespace detail {
// Tells the Object constructor which allocation it is being built in.
struct Birth {
  Birth(Ref<void> owner, const std::byte* storage, std::size_t size, const std::type_info& type);
  ~Birth();
  Ref<void> owner;
  const std::byte* storage;
  std::size_t size;
  const std::type_info& type;
  Birth* outer;
};
}  // namespace detail

// Like std::make_shared, but the object can hand out references to itself from its constructor, which is
// where views add their listeners and start their tweens.
template <class T, class... Args>
Ref<T> make(Args&&... args) {
  struct Slot {
    alignas(T) std::byte storage[sizeof(T)];
    T* object = nullptr;
    ~Slot() {
      if (object) object->~T();
    }
  };
  // Allocated apart from the counts, so that weak references do not pin the memory.
  Ref<Slot> slot(new Slot);
  detail::Birth birth(slot, slot->storage, sizeof(T), typeid(T));
  T* object = slot->object = new (slot->storage) T(std::forward<Args>(args)...);
  return Ref<T>(std::move(slot), object);
}

}  // namespace engine
