#pragma once

#include <variant>

#include "engine/display/TouchEvent.h"
#include "engine/ui/Control.h"
#include "engine/ui/Layout.h"

namespace engine {

// A column or a row of items that the app makes, its item renderers. A touch that began on an item sends
// "triggered" with the item's index (an int) when it ends, wherever it ends, unless a scroll container took
// it for a drag. Its size is that of its items until one is set; a size that is set clips them, so a tween of
// its height (`Tween::property`) uncovers or covers them row by row, and a scroll container that holds it
// places the items below it again at every step.
class List : public Control {
 public:
  using Layout = std::variant<VerticalLayout, HorizontalLayout>;

  explicit List(Layout layout = VerticalLayout{});

  // The items there were are disposed.
  void setItems(std::vector<Ref<DisplayObject>> items);
  void addItem(Ref<DisplayObject> item);
  int numItems() const { return static_cast<int>(items_.size()); }
  // None outside the items.
  Ref<DisplayObject> itemAt(int index) const;
  // -1 when it is not one of them.
  int indexOf(const DisplayObject* item) const;

  // What the items take, whatever size is set.
  double contentWidth() const { return contentWidth_; }
  double contentHeight() const { return contentHeight_; }

 protected:
  void layOut() override;

 private:
  void onTouch(TouchEvent& event);
  void arrangeItems();

  const Layout layout_;
  std::vector<Ref<DisplayObject>> items_;
  double contentWidth_ = 0, contentHeight_ = 0;
};

}  // namespace engine
