#pragma once

#include "app/Prelude.h"
#include "engine/classic/Classic.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"

namespace app {

class FullFillBG;
class VX_Logo;

// The root of the classic display list. It starts the app and keeps it fitted to the screen.
class Tolvanar : public classic::Sprite {
 public:
  // Makes the root and puts it on the native stage.
  static Ref<Tolvanar> launch();
  // The logo's pictures, which the engine can decode before the launch.
  static std::vector<std::string> firstPictures() {
    return {"resources/pictures/logoBG", "resources/pictures/logoStar", "clips/LogoVX"};
  }

  Tolvanar();

  void reSizeStage();

  // The first-run hint to tap the lion. Once it has been taken away it does not come again.
  void addClickHint();
  void removeClickHint();
  bool hintShowed = false;

 private:
  void initStarling();
  void buildPopup();
  void onKeyDown(KeyEvent& event);
  void updatePopup();
  void onDeactivate();
  void onActivate();

  int backCount = 0;
  Duration popupShownAt{};
  Ref<classic::Sprite> popup;
  Ref<FullFillBG> fillBG;
  Ref<VX_Logo> logo;
  Ref<Stage> main;  // the GPU display list, once started
  Ref<classic::Bitmap> clickHint;
  std::string lastBGM;
};

}  // namespace app
