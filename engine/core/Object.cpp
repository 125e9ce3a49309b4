/*
 * Lets an object hand out references to itself while it is still being constructed, and counts
 * live objects by class. make puts a Birth on a per-thread chain; the Object constructor finds it
 * there and takes its owner and class. Constructors, destructors and the two listings share one
 * locked census.
 */
#include "engine/core/Object.h"

#include <cxxabi.h>

#include <functional>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace engine {
namespace {
thread_local detail::Birth* currentBirth = nullptr;

struct Census {
  std::mutex mutex;
  std::unordered_map<std::type_index, std::int64_t> live;
  std::unordered_set<std::type_index> display;

  void count(const std::type_info& type, int change) {
    const std::lock_guard lock(mutex);
    live[type] += change;
  }
};

// Never destroyed: objects in statics may outlive it.
Census& census() {
  static auto* census = new Census;
  return *census;
}

std::string readable(const char* mangled) {
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
  return status == 0 && name ? name.get() : mangled;
}

}  // namespace

std::map<std::string, std::int64_t> liveObjects() {
  Census& all = census();
  const std::lock_guard lock(all.mutex);
  std::map<std::string, std::int64_t> found;
  for (const auto& [type, count] : all.live) {
    // A class stays in the map at 0 once its objects are gone, so those entries are skipped.
    if (count != 0) found[readable(type.name())] += count;
  }
  return found;
}

detail::Birth::Birth(Ref<void> owner, const std::byte* storage, std::size_t size, const std::type_info& type)
    : owner(std::move(owner)), storage(storage), size(size), type(type), outer(currentBirth) {
  currentBirth = this;
}

// Nested calls of make unwind in reverse order, which brings back the enclosing birth.
detail::Birth::~Birth() { currentBirth = outer; }

std::set<std::string> displayClasses() {
  Census& all = census();
  const std::lock_guard lock(all.mutex);
  std::set<std::string> found;
  for (const auto& type : all.display) found.insert(readable(type.name()));
  return found;
}

void detail::noteDisplayClass(const std::type_info& type) {
  Census& all = census();
  const std::lock_guard lock(all.mutex);
  all.display.insert(type);
}

Object::Object() {
  const auto* address = reinterpret_cast<const std::byte*>(this);
  const std::less<> before;
  detail::Birth* birth = currentBirth;
  // An Object on the stack or in another allocation may be constructed during this birth; the
  // address range keeps it from taking the owner.
  if (birth && birth->owner && !before(address, birth->storage) &&
      before(address, birth->storage + birth->size)) {
    self_ = Ref<Object>(birth->owner, this);
    type_ = &birth->type;
    birth->owner.reset();  // members that are Objects themselves are not the one being made
  } else {
    // The empty deleter leaves the object's lifetime to its holder, while weak references still
    // expire with anchor_.
    anchor_ = Ref<Object>(this, [](Object*) {});
    self_ = anchor_;
  }
  census().count(type_ ? *type_ : typeid(Object), 1);
}

Object::~Object() { census().count(type_ ? *type_ : typeid(Object), -1); }

void Object::dispose() {
  // Set before onDispose, so a call from inside it returns at once.
  if (std::exchange(disposing_, true)) return;
  // onDispose may drop the last outside reference; this one lets the write to disposed_ still
  // reach a live object.
  const auto keepAlive = refTo(this);
  onDispose();
  disposed_ = true;
}

}  // namespace engine
