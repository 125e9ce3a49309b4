/*
 * Brings the app up in two steps and then looks after the screen, the Back key and pausing. The
 * constructor fits the root to the screen and plays the logo, whose end calls initStarling; that
 * takes hold of the GPU stage, gives MC its classic layers and makes Main. reSizeStage serves both
 * display lists, so it runs at construction, again once the GPU stage is known, and at each resize
 * of the native stage. Going to the background stops the music and pauses the tweens until the app
 * is active again.
 */
#include "app/Tolvanar.h"

#include "app/Const.h"
#include "app/EmbedAssets.h"
#include "app/Main.h"
#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/PosVO.h"
#include "app/sound/SoundAssets.h"
#include "app/views/FullFillBG.h"
#include "app/views/components/share/ShareView.h"
#include "app/views/logo/VX_Logo.h"
#include "engine/anim/Tweener.h"
#include "engine/core/FrameLoop.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/StatsPanel.h"

namespace app {
namespace {

constexpr int popupWidth = 250, popupHeight = 80;
constexpr double popupSeconds = 2, popupFadeSeconds = 0.3;

classic::NativeStage& nativeStage() { return Runtime::current().nativeStage(); }

}  // namespace

Ref<Tolvanar> Tolvanar::launch() { return nativeStage().addChild(make<Tolvanar>()); }

Tolvanar::Tolvanar() {
  setName("Tolvanar");
  nativeStage().addEventListener(Event::RESIZE, {this, &Tolvanar::reSizeStage});
  reSizeStage();
  UserBehaviorAnalysis::init(nativeStage());
  ShareView::instance().init(*this);
  Tweener::current().motionBlur = true;
  logo_ = addChild(make<VX_Logo>(Action{this, &Tolvanar::initStarling}));
  buildPopup();
  Application::current().addEventListener(KeyEvent::KEY_DOWN, {this, &Tolvanar::onKeyDown});
}

void Tolvanar::reSizeStage() {
  // The scale and the offsets used below, and the scale that Main::fit applies, are read from
  // PosVO, so it is given the new screen size first.
  PosVO::init(nativeStage().fullScreenWidth(), nativeStage().fullScreenHeight());
  const double scale = PosVO::scale();
  setScale(scale);
  setPosition(PosVO::OffsetX(), PosVO::OffsetY());

  if (fillBG_) {
    fillBG_->reset();  // also when the bars have gone, or the old fills would cover the game
  } else if (PosVO::OffsetX() != 0 || PosVO::OffsetY() != 0) {
    // The first size that leaves bars beside the game brings in the clip, which keeps the game's
    // content out of them, and the fills, which go beneath everything on the native stage. Both
    // then stay.
    setClipRect(Rect{0, 0, Const::WIDTH, Const::HEIGHT});
    fillBG_ = make<FullFillBG>();
    nativeStage().addChildAt(fillBG_, 0);
  }
  if (main_) main_->setViewport({x(), y(), Const::WIDTH * scale, Const::HEIGHT * scale});
}

void Tolvanar::initStarling() {
  std::exchange(logo_, nullptr)->removeFromParent(true);

  Runtime& runtime = Runtime::current();
  runtime.input().setMultitouch(true);
  runtime.input().setSimulateMultitouch(true);
  Application& application = Application::current();
  application.addEventListener(Application::ACTIVATE, {this, &Tolvanar::onActivate});
  application.addEventListener(Application::DEACTIVATE, {this, &Tolvanar::onDeactivate});
  // Until main_ is set reSizeStage skips the viewport, so it has to run again right after this.
  main_ = refTo(&runtime.stage());
  reSizeStage();

  MC& mc = MC::instance();
  // The stage and mcLayer have to be in place before Main is made, as its constructor starts MC,
  // which later uses both.
  mc.stage = refTo(this);
  mc.mcLayer = addChild(make<classic::Sprite>());
  mc.mcLayer->setName("mcLayer");

  main_->addChild(make<Main>());
  if (application.isDebugger()) main_->addChild(make<StatsPanel>());
}

void Tolvanar::buildPopup() {
  popup_ = make<classic::Sprite>();
  popup_->setName("backNotice");
  popup_->setTouchable(false);
  popup_->addChild(make<classic::Shape>())->fillRoundRect({0, 0, popupWidth, popupHeight}, 15, 0x000000, 0.7);
  const TextFormat format{.font = "黑体", .size = 26, .color = 0xFFFFFF, .wordWrap = false};
  const auto text = popup_->addChild(make<classic::TextField>(216, 30, "再按一次退出程序", format));
  text->setPosition((popupWidth - text->width()) / 2, (popupHeight - text->height()) / 2);
  popup_->addEventListener(Event::ENTER_FRAME, {this, &Tolvanar::updatePopup});
}

// The first press shows the notice and a second one while the count stands exits. updatePopup
// resets the count when the fade begins, so a press during the fade counts as a first one and
// shows the notice in full again.
void Tolvanar::onKeyDown(KeyEvent& event) {
  if (event.key != Key::Back) return;
  event.preventDefault();
  if (++backCount_ > 1) return Application::current().exit();

  popupShownAt_ = FrameLoop::current().now();
  popup_->setAlpha(1);
  // The notice is centred in screen units, as it goes on the native stage and not under this
  // scaled root. The shift halves and rounds down: a width of 1025 gives 775 >> 1 = 387.
  popup_->setPosition((static_cast<int>(nativeStage().fullScreenWidth()) - popupWidth) >> 1,
                      (static_cast<int>(nativeStage().fullScreenHeight()) - popupHeight) >> 1);
  nativeStage().addChild(popup_);
}

// Timed by the frame clock and not by tweens: a module change kills those and a book pauses them, which
// would leave the notice up and let a single press, any time later, end the game.
void Tolvanar::updatePopup() {
  // Negative for the first two seconds, then rising from 0 to 1 over 0.3 seconds: 2.15 seconds
  // after the press it is 0.5, and from 2.3 seconds on the notice is taken away.
  const double fade =
      (toSeconds(FrameLoop::current().now() - popupShownAt_) - popupSeconds) / popupFadeSeconds;
  if (fade < 0) return;
  backCount_ = 0;
  popup_->setAlpha(1 - ease::quadOut(std::min(fade, 1.0)));
  if (fade >= 1) popup_->removeFromParent();
}

void Tolvanar::onDeactivate() {
  lastBGM_ = *SoundAssets::crtBGM;
  SoundAssets::stopBGM(true);
  Tweener::current().pauseAll();
}

void Tolvanar::onActivate() {
  // Taking the name out of lastBGM_ means that a second activation without a pause between does
  // not start the music over.
  if (!lastBGM_.empty()) SoundAssets::playBGM(std::exchange(lastBGM_, {}));
  Tweener::current().resumeAll();
}

void Tolvanar::addClickHint() {
  if (hintShowed) return;
  removeChild(clickHint_, true);
  clickHint_ = addChild(make<classic::Bitmap>(EmbedAssets::lionClick()));
  clickHint_->setName("clickHint");
  clickHint_->setPosition(218, 678);
}

void Tolvanar::removeClickHint() {
  // Set even if no hint is up, so addClickHint does nothing from now on, until Main::parseMS
  // resets the flag for a new player.
  hintShowed = true;
  removeChild(std::exchange(clickHint_, nullptr), true);
}

}  // namespace app
