#pragma once

#include <array>

#include "app/Prelude.h"
#include "app/utils/Singleton.h"
#include "engine/classic/Classic.h"

namespace engine {
class TouchEvent;
}

namespace app {

// The share bar on the classic display list: three platform buttons over whatever screen shows it. A tap
// hands the content of the last `show` to the sharing extension for that platform; the bar stays up.
class ShareView : public classic::Sprite {
 public:
  // Made, and the extension opened, on first use.
  static ShareView& instance() { return Singleton::getInstance<ShareView>(); }

  // Adds the bar, hidden, to `parent`.
  void init(classic::Sprite& parent);
  void show(const std::string& title, const std::string& text, const std::string& imageUrl);
  void hide();

 private:
  ShareView();
  friend class Singleton;
  template <class T, class... Args>
  friend Ref<T> engine::make(Args&&...);

  void onButtonTouch(TouchEvent& event);

  std::string title_, content_, img_;
  std::array<Ref<classic::Bitmap>, 3> buttons_;
};

}  // namespace app
