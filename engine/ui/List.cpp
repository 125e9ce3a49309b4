/*
 * Keeps the items in order and arranges them as soon as they change, so the content size is known
 * before the deferred layout. setItems and addItem measure the old size, change the items,
 * arrange, invalidate and let resized compare. layOut arranges again and sets the clip.
 */
#include "engine/ui/List.h"

#include "engine/ui/ScrollContainer.h"
#include "engine/ui/TextInput.h"

namespace engine {

List::List(Layout layout) : layout_(layout) { addEventListener(TouchEvent::TOUCH, {this, &List::onTouch}); }

void List::setItems(std::vector<Ref<DisplayObject>> items) {
  const Point before{ownWidth(), ownHeight()};
  for (const auto& item : std::exchange(items_, {})) removeChild(item, true);
  for (auto& item : items) {
    // Null items are skipped and take no index: of a, null and b, b gets index 1.
    if (item) items_.push_back(addChild(std::move(item)));
  }
  arrangeItems();
  // Needed besides resized, which does nothing when the size stays the same, as it does with a
  // width and height that were set.
  invalidate();
  resized(before);
}

void List::addItem(Ref<DisplayObject> item) {
  if (!item) return;
  const Point before{ownWidth(), ownHeight()};
  items_.push_back(addChild(std::move(item)));
  arrangeItems();
  invalidate();
  resized(before);
}

Ref<DisplayObject> List::itemAt(int index) const {
  return index >= 0 && index < numItems() ? items_[index] : nullptr;
}

int List::indexOf(const DisplayObject* item) const {
  const auto found = std::ranges::find(items_, item, &Ref<DisplayObject>::get);
  return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// At once, so that the content's size is known as soon as the items are in.
void List::arrangeItems() {
  // The app may have taken one away in some other way.
  std::erase_if(items_, [this](const auto& item) { return item->parent() != this; });
  std::visit(
      [this](const auto& layout) {
        Extent extent;
        // Each rectangle starts at the origin, so the extent gives the largest width and height,
        // whatever the items' present positions.
        for (const auto& item : items_) extent.add(Rect{0, 0, item->width(), item->height()});
        const Rect across = extent.rect();
        if constexpr (std::is_same_v<std::decay_t<decltype(layout)>, VerticalLayout>) {
          contentWidth_ = across.width + layout.paddingLeft;
          contentHeight_ = arrange(layout, items_, explicitWidth().value_or(contentWidth_));
        } else {
          contentHeight_ = across.height;
          contentWidth_ = arrange(layout, items_, explicitHeight().value_or(contentHeight_));
        }
      },
      layout_);
}

void List::layOut() {
  arrangeItems();
  // One set dimension is enough to clip; the other then comes from the background or the contents.
  setClipRect(sizeSet() ? std::optional(Rect{0, 0, ownWidth(), ownHeight()}) : std::nullopt);
}

void List::onTouch(TouchEvent& event) {
  for (const Touch* touch : event.getTouches(this, TouchPhase::Ended)) {
    if (ScrollContainer::dragging(*touch)) continue;
    for (const auto& link : touch->chain) {
      // The touch may have hit something deep inside an item, so its chain is searched for the
      // first entry that is an item.
      const int index = indexOf(link.lock().get());
      if (index < 0) continue;
      TextInput::clearFocus();
      dispatchEventWith(Event::TRIGGERED, false, index);
      break;
    }
  }
}

}  // namespace engine
