#pragma once

#include <optional>
#include <string>

#include "app/Prelude.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"

namespace engine {
class TouchEvent;
}

namespace app {

// A player's avatar, "icon_userhead_" and its index from the open book, centred on the widget's origin. It
// takes no touches until made touchable (`setTouchable`, the widget's own flag, which lets touches through to
// what lies beneath while it is false); then a touch that began on it sends "triggered" with the index when
// it ends, wherever it ends.
class HeadIcon : public Sprite {
 public:
  // The avatar as "0" to "3"; none shows nothing.
  explicit HeadIcon(std::optional<std::string> index = std::nullopt);

  const std::optional<std::string>& index() const { return index_; }
  // None until an index has been given.
  const Ref<Image>& picture() const { return picture_; }
  // The same index again changes nothing.
  void resetIcon(std::optional<std::string> index);

 protected:
  void onDispose() override;

 private:
  void onTouch(TouchEvent& event);

  std::optional<std::string> index_;
  Ref<Image> picture_;
};

}  // namespace app
