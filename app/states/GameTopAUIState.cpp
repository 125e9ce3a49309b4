/*
 * Builds the board's tool bar and turns its clicks into events on the framework's notifier.
 * Entering the state fills its container and attaches the listeners; the handlers then change the
 * buttons and send events without calling the page or the paper. `setTranslation()` alone switches
 * the translation while the board is open, so the flag, the lit face and the picture stay in step.
 * The static helpers hold no state of this bar, which lets `GameTopUIState` build its own row with
 * them.
 */
#include "app/states/GameTopAUIState.h"

#include "app/Nimbral/Paper.h"
#include "app/assets/BtnAssets.h"
#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"
#include "app/models/StateManager.h"
#include "app/sound/SoundAssets.h"
#include "engine/anim/Tweener.h"

namespace app {

using classic::ui::Anchor;
using classic::ui::ButtonEvent;
using classic::ui::Framework;
using classic::ui::ImageButton;
using classic::ui::Picture;
using classic::ui::Place;

namespace {

// Indexed by `Button`, like `icons` and `buttonNames`: entry 3 in each belongs to `NextTip`. A
// change to the enum's order must be made in all three.
constexpr std::array<const char*, 5> faces{BtnAssets::btnAEffect, BtnAssets::btnBEffect, BtnAssets::btnCEffect,
                                           BtnAssets::btnDEffect, BtnAssets::btnEEffect};
constexpr std::array<const char*, 5> icons{BtnAssets::btnA, BtnAssets::btnB, BtnAssets::btnC, BtnAssets::btnD,
                                           BtnAssets::btnE};

}  // namespace

void GameTopAUIState::registerFaces() {
  auto& framework = Framework::current();
  for (const char* face : faces) {
    // Both tool bars call this at every opening, so a face already registered is skipped.
    if (!framework.hasButtonPicture(face)) framework.registerButtonPicture(face, BtnAssets::face(face));
  }
}

Ref<ImageButton> GameTopAUIState::makeButton(Button which) {
  // The face is given by its registered name, so `registerFaces()` has to run before the first
  // button is made.
  auto button = make<ImageButton>(faces[which], BtnAssets::icon(icons[which]));
  button->setName(buttonNames[which]);
  return button;
}

void GameTopAUIState::showFaceWhileHeld(classic::ui::State& owner, const Ref<ImageButton>& button) {
  // The listeners are kept by the button itself; a strong reference captured in them would keep
  // the button alive through itself.
  const Weak<ImageButton> held = button;
  button->addEventListener(ButtonEvent::BUTTON_PRESS, {&owner, [held] {
                             if (const auto shown = held.lock()) shown->face()->setVisible(true);
                           }});
  button->addEventListener(ButtonEvent::BUTTON_RELEASE, {&owner, [held] {
                             if (const auto shown = held.lock()) shown->face()->setVisible(false);
                           }});
}

Ref<Picture> GameTopAUIState::showTranslation(Point at) {
  auto translation = make<Picture>(ImgAssets::get(ImgAssets::getTranslateRef(Config::SCENE_INDEX)));
  translation->setName("translation");
  // The picture goes on the root, not into the caller's container, so the caller must keep the
  // reference and remove the picture itself.
  if (const auto& root = Framework::current().root()) root->add(translation, Place::gap(at.x, at.y));
  return translation;
}

void GameTopAUIState::enter() {
  auto& framework = Framework::current();
  registerFaces();
  const auto& board = container();
  board->setName("GameTop");
  if (const auto& root = framework.root()) board->setLayoutSize(root->layoutSize());
  board->add(make<Picture>(ImgAssets::get(ImgAssets::img_bgAAA)))->setTouchable(false);

  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    const auto button = makeButton(static_cast<Button>(k));
    // Only the first button has a fixed place. The others follow their predecessor with a negative
    // gap: button 1 overlaps button 0 by `overlaps[0]`, 20 points, and button 4 overlaps button 3
    // by 11.
    buttons_[k] = k == 0 ? board->add(button, Place::gap(rowAt.x, rowAt.y))
                         : board->add(button, Place::onBottom(-overlaps[k - 1]));
  }
  // Placed by their faces first; only the brush's stays lit.
  for (const Button hidden : {Translate, Clear, NextTip, Camera}) buttons_[hidden]->face()->setVisible(false);
  for (const Button held : {NextTip, Camera}) showFaceWhileHeld(*this, buttons_[held]);
  // The brush gets no click listener, as this bar has nothing to switch it with.
  buttons_[Translate]->addEventListener(classic::MouseEvent::CLICK, {this, &GameTopAUIState::onTranslateClick});
  buttons_[Clear]->addEventListener(classic::MouseEvent::CLICK, {this, &GameTopAUIState::onClearClick});
  buttons_[NextTip]->addEventListener(classic::MouseEvent::CLICK, {this, &GameTopAUIState::onNextTipClick});
  buttons_[Camera]->addEventListener(classic::MouseEvent::CLICK, {this, &GameTopAUIState::onCameraClick});

  const auto close = board->add(make<Picture>(BtnAssets::close(), Anchor::Centre), Place::gap(closeAt.x, closeAt.y));
  close->setName("btn_close");
  close->addEventListener(classic::MouseEvent::CLICK, {this, &GameTopAUIState::close});

  framework.notifier().addEventListener(Paper::PAPER_DIRTY, {this, &GameTopAUIState::onPaperDirty});
}

void GameTopAUIState::exit() {
  // The notifier belongs to the framework, not to this container, so the listener added in
  // `enter()` has to be taken off by hand.
  Framework::current().notifier().removeEventListener(Paper::PAPER_DIRTY, {this, &GameTopAUIState::onPaperDirty});
  Tweener::current().killTweensOf(container().get());
  // The board ends: nobody is told that the translation went with it.
  if (const auto shown = std::exchange(translation_, nullptr)) shown->removeFromParent(true);
  translating_ = false;
}

void GameTopAUIState::setTranslation(bool shown) {
  // Handlers can ask for hiding without checking first: when nothing changes, no event goes out.
  if (translating_ == shown) return;
  translating_ = shown;
  buttons_[Translate]->face()->setVisible(shown);
  if (shown) {
    translation_ = showTranslation(translationAt);
  } else if (const auto gone = std::exchange(translation_, nullptr)) {
    gone->removeFromParent(true);
  }
  // Sent last, so that a listener finds the flag and the picture already changed.
  Framework::current().notifier().dispatchEventWith(TURN_TO_TRANSLATE, false, shown);
}

void GameTopAUIState::onTranslateClick() { setTranslation(!translating_); }

void GameTopAUIState::onClearClick() {
  // The camera is dimmed before the event goes out, so a paper-dirty event sent in answer to the
  // clearing would still light it again.
  buttons_[Camera]->setAlpha(dimmedAlpha);
  buttons_[Camera]->setTouchable(false);
  setTranslation(false);
  Framework::current().notifier().dispatchEventWith(PAPER_CLEAR);
}

// The hint changes under the translation first, and only then does the translation go.
void GameTopAUIState::onNextTipClick() {
  Framework::current().notifier().dispatchEventWith(TURN_TO_NEXT_TIP);
  setTranslation(false);
}

void GameTopAUIState::onCameraClick() {
  SoundAssets::playSFX("camera");
  setTranslation(false);
  Framework::current().notifier().dispatchEventWith(TAKE_PHOTO);
}

void GameTopAUIState::onPaperDirty() {
  buttons_[Camera]->setAlpha(1);
  buttons_[Camera]->setTouchable(true);
}

// The page ends first, then this bar; only then is the opener told.
void GameTopAUIState::close() {
  StateManager::setGameScene(false);
  // Copied before the call, so the callback may replace or reset `Config::onComplete` while it
  // runs.
  const Action done = Config::onComplete;
  if (done) done();
}

}  // namespace app
