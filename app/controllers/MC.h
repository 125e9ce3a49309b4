#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "app/utils/Singleton.h"
#include "app/views/components/base/Container.h"
#include "engine/classic/Classic.h"

namespace engine::classic {
class Preparation;
}

namespace engine {
class AssetStore;
class TouchEvent;
}  // namespace engine

namespace app {

class DurvanModule;
class Menu;
class Tolvanar;

// The main controller: it owns the layers and moves the player between the modules, the map, the menu, the
// ending and a fresh start.
class MC : public Singleton {
 public:
  struct ModuleEntry {
    int digit;  // of its class name and its resume codes
    int sceneCount;
    Ref<DurvanModule> (*build)(int sceneIndex);
  };
  // The play order.
  static const std::array<ModuleEntry, 6> modules;
  // -1 when no module has that digit.
  static int indexOfModule(int digit);
  // The module index and the scene index that a resume code begins with; none when its digits name no
  // module and scene.
  static std::optional<std::pair<int, int>> placeOf(const std::string& code);

  static MC& instance() { return getInstance<MC>(); }
  static bool isFinished();

  // The first-run guide is running.
  static inline PerRun<bool> needGuide;
  // The shared store, "assets/common".
  static inline PerRun<Ref<AssetStore>> assetManager;

  void init(Ref<Container> main);

  // Scene index -1 shows the module's loading page first.
  void gotoModule(int index, int sceneIndex = -1);
  // -1 for none. During a trip on the map it is still that of the module just finished.
  int moduleIndex() const { return moduleIndex_; }
  // Records the current module as completed and opens the map on the way to `value`.
  void setModuleIndex(int value);
  void nextModule();
  // Back to the start for the current player.
  void restart();
  // Also kills every tween of the app.
  void clearCrtModule();

  // The classic overlay layer.
  void addMC(Ref<DisplayObject> mc) { mcLayer->addChild(std::move(mc)); }
  void removeMC(Ref<DisplayObject> mc) { mcLayer->removeChild(std::move(mc)); }
  void hideMC() { mcLayer->setVisible(false); }
  void showMC() { mcLayer->setVisible(true); }

  // Puts the map layer, or else the book layer, above the other.
  void switchLayer(bool isMap);
  void switchWOTB() { raise(mapLayer_, bookLayer_); }

  void addGuide(int index, Action cb);
  void showMenu();
  void hideMenu();
  void setContentEnable(bool enable) { contentLayer_->setTouchable(enable); }

  Ref<DurvanModule> currentModule;
  // The GPU root: `Main`, which holds the four layers and every scene.
  Ref<Container> main;
  // The classic root: `Tolvanar`, drawn above the whole GPU display list.
  Ref<Tolvanar> stage;
  Ref<classic::Sprite> mcLayer;
  Ref<Sprite> topBarLayer;

 private:
  Ref<Sprite> addLayer(const char* name);
  void onLayerTouch(TouchEvent& event);
  void raise(const Ref<Sprite>& upper, const Ref<Sprite>& lower);
  void playEnding();
  void showEndScene();
  void leaveStory();

  int moduleIndex_ = -1;
  // During the last module, what the ending cut-scene and the ending screen show first, so that neither
  // starts with a slow frame.
  Ref<classic::Preparation> ending_, endScene_;
  Ref<Sprite> contentLayer_, bookLayer_, mapLayer_;
  Weak<Menu> menu_;  // it can close itself
};

}  // namespace app
