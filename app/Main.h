#pragma once

#include "app/views/components/base/Container.h"

namespace engine {
class AssetStore;
}
namespace engine::classic {
class Preparation;
}

namespace app {

// The root of the GPU display list: the title, and the way from there to where the player left off.
class Main : public Container {
 public:
  Main();

  void restart() override { onStart(); }

  // The current player's resume code; empty for a new player.
  std::string lastScene() const;

 protected:
  void init() override;

 private:
  void fit();
  void showStart();
  void loadCommon();
  void initialize();
  void onStart();
  void startGame();
  void parseMS(const std::string& code);
  void startGuide();

  Ref<Sprite> startHolder_;
  Ref<AssetStore> common_;
  Ref<classic::Preparation> intro_;  // while the title shows, for a new player
  bool musicPlayed_ = false;
};

}  // namespace app
