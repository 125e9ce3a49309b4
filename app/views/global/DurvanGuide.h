#pragma once

#include <optional>

#include "app/views/components/base/Container.h"
#include "engine/core/Json.h"
#include "engine/display/Image.h"

namespace engine {
class AssetStore;
class TouchEvent;
}  // namespace engine

namespace app {

// One step of the first-run guide: a veil over the whole GPU root, an arrow bobbing towards a control and an
// invisible area over it. Only the step's gesture inside that area completes it; the step then goes and its
// owner performs the gesture's effect.
class DurvanGuide : public Container {
 public:
  static constexpr int stepCount = 8;
  enum Gesture { Tap = 0, SwipeLeft = 1 };

  // Loads "assets/guide", then calls back. A folder that is missing or whose table does not read leaves the
  // guide unloaded.
  static void init(Action callback = {});
  static bool loaded();
  // Whether step `index` (1 to 8) has its data.
  static bool hasStep(int index);
  // Ends the guide: the store goes, `Main` takes touches and the guide mode is over.
  static void disposeAll();
  static Ref<Image> getImage(const std::string& name);

  DurvanGuide(int index, Action callback);

  int index() const { return index_; }
  Gesture action() const { return action_; }
  const Rect& area() const { return area_; }
  const Ref<Image>& arrow() const { return arrow_; }
  const Ref<Sprite>& arrowHolder() const { return arrowHolder_; }
  const Ref<Image>& hand() const { return hand_; }

 protected:
  void onDispose() override;

 private:
  void onFrame();
  void onTouch(TouchEvent& event);
  void complete();

  const int index_;
  Action callback_;
  Gesture action_ = Tap;
  Rect area_;
  Ref<Sprite> arrowHolder_;
  Ref<Image> arrow_, hand_;
  double handRestX_ = 0;
  std::optional<Point> touchStart_;
  bool done_ = false;
};

}  // namespace app
