#include "engine/core/Object.h"

#include <functional>

namespace engine {
namespace {
thread_local detail::Birth* currentBirth = nullptr;
}

detail::Birth::Birth(Ref<void> owner, const std::byte* storage, std::size_t size, const std::type_info& type)
    : owner(std::move(owner)), storage(storage), size(size), type(type), outer(currentBirth) {
  currentBirth = this;
}

detail::Birth::~Birth() { currentBirth = outer; }

Object::Object() {
  const auto* address = reinterpret_cast<const std::byte*>(this);
  const std::less<> before;
  detail::Birth* birth = currentBirth;
  if (birth && birth->owner && !before(address, birth->storage) &&
      before(address, birth->storage + birth->size)) {
    self_ = Ref<Object>(birth->owner, this);
    type_ = &birth->type;
    birth->owner.reset();  // members that are Objects themselves are not the one being made
  } else {
    anchor_ = Ref<Object>(this, [](Object*) {});
    self_ = anchor_;
  }
}

void Object::dispose() {
  if (std::exchange(disposing_, true)) return;
  const auto keepAlive = refTo(this);
  onDispose();
  disposed_ = true;
}

}  // namespace engine
