#pragma once

#include "app/views/components/base/Container.h"

namespace app {

// Stand-in: a map that is one button, its target. It saves no resume code. During the first-run guide it
// only carries the lion's two guide lines and their steps.
class Map : public Container {
 public:
  // The map built last, also after it has been cleared.
  static inline PerRun<Ref<Map>> map;
  static inline PerRun<Weak<Sprite>> parent;
  // 0 until the first guide map has shown its step; `Main` sets it back for each new player's guide.
  static inline PerRun<int> guideStep;

  // Covers the screen, with paper or by dimming it, until the map's folder has loaded.
  static void loadMapAssets(Action callback = {}, bool needBG = false);
  static void show(int from = -1, int to = -1);

  Map(int from, int to);
  // Status 1 and 2 also close the books.
  void clear(int status = 0);

  const int from, to;

 private:
  void startGuide();
  void onGuideLine();
  void onGuideStep();

  bool firstGuide_ = false;
};

}  // namespace app
