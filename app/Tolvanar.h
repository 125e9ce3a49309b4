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
  // What the launch shows or builds: the logo's pictures and the share buttons'. The engine decodes them
  // meanwhile.
  static std::vector<std::string> firstPictures() {
    return {"resources/pictures/logoBG",    "resources/pictures/logoStar",  "clips/LogoVX",
            "resources/pictures/sina",      "resources/pictures/wxsession", "resources/pictures/wxtimeline"};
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

  int backCount_ = 0;
  Duration popupShownAt_{};
  Ref<classic::Sprite> popup_;
  Ref<FullFillBG> fillBG_;
  Ref<VX_Logo> logo_;
  Ref<Stage> main_;  // the stage of the GPU display list, which holds `Main`; none until the logo ends
  Ref<classic::Bitmap> clickHint_;
  std::string lastBGM_;
};

}  // namespace app
