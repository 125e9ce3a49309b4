#include "app/states/GameTopUIState.h"

#include "app/assets/ImgAssets.h"
#include "app/models/Config.h"
#include "app/models/DrawingManager.h"
#include "app/models/StateManager.h"
#include "app/states/GameSceneUIState.h"
#include "app/states/GameTopAUIState.h"
#include "engine/anim/Tweener.h"

namespace app {

using classic::ui::Framework;
using classic::ui::Picture;
using classic::ui::Place;

void GameTopUIState::enter() {
  auto& framework = Framework::current();
  auto& manager = DrawingManager::getInstance();
  if (!manager.paper()) manager.initialize();
  // Registered here too: the board's own tool bar may never have opened in this run.
  GameTopAUIState::registerFaces();
  const auto& board = container();
  board->setName("GameTop");
  if (const auto& root = framework.root()) board->setLayoutSize(root->layoutSize());
  board->add(make<Picture>(ImgAssets::get(ImgAssets::img_bgAAA)))->setTouchable(false);

  for (std::size_t k = 0; k < buttons_.size(); ++k)
    buttons_[k] = GameTopAUIState::makeButton(static_cast<GameTopAUIState::Button>(k));
  const double scale = buttonScale();
  for (std::size_t k = 0; k < buttons_.size(); ++k) {
    buttons_[k]->setScale(scale);
    board->add(buttons_[k], k == 0 ? Place::gap(rowAt.x, rowAt.y) : Place::onBottom(gap));
  }
  // Whatever brush the paper holds, the brush's face is the one lit at opening.
  for (const Button hidden : {Translate, Eraser, NextTip, Finish}) buttons_[hidden]->face()->setVisible(false);
  for (const Button held : {NextTip, Finish}) GameTopAUIState::showFaceWhileHeld(*this, buttons_[held]);
  buttons_[Translate]->addEventListener(classic::MouseEvent::CLICK,
                                        {this, [this] { setTranslation(!translating_); }});
  buttons_[Brush]->addEventListener(classic::MouseEvent::CLICK, {this, [this] { selectBrush(Brush); }});
  buttons_[Eraser]->addEventListener(classic::MouseEvent::CLICK, {this, [this] { selectBrush(Eraser); }});
  buttons_[NextTip]->addEventListener(classic::MouseEvent::CLICK, {this, [this] {
                                        Framework::current().notifier().dispatchEventWith(TURN_TO_NEXT_TIP);
                                        setTranslation(false);
                                      }});
  buttons_[Finish]->addEventListener(classic::MouseEvent::CLICK, {this, &GameTopUIState::onFinish});

  // Dimmed until the first stroke of this opening, whatever ink the paper already holds.
  buttons_[Finish]->setAlpha(dimmedAlpha);
  buttons_[Finish]->setTouchable(false);
  manager.isPaperDirty = false;
  framework.notifier().addEventListener(GameSceneUIState::PAPER_DIRTY, {this, &GameTopUIState::onPaperDirty});
}

// The faces are the board's own tool bar's, made for a row along the top edge: here they are shown smaller
// where they would reach under the page or past the right edge.
double GameTopUIState::buttonScale() const {
  double width = 0, height = 0;
  for (const auto& button : buttons_) {
    width += button->face()->width();
    height = std::max(height, button->face()->height());
  }
  const double across = Framework::current().design().width - rowAt.x - gap * (buttons_.size() - 1);
  const double down = GameSceneUIState::top - rowAt.y;
  double scale = 1;
  if (width > across) scale = across / width;
  if (height * scale > down) scale = down / height;
  return scale;
}

void GameTopUIState::exit() {
  Framework::current().notifier().removeEventListener(GameSceneUIState::PAPER_DIRTY,
                                                      {this, &GameTopUIState::onPaperDirty});
  Tweener::current().killTweensOf(container().get());
  if (const auto shown = std::exchange(translation_, nullptr)) shown->removeFromParent(true);
  translating_ = false;
}

// Nobody is told: lying over the page, the translation takes the presses that fall on it.
void GameTopUIState::setTranslation(bool shown) {
  if (translating_ == shown) return;
  translating_ = shown;
  buttons_[Translate]->face()->setVisible(shown);
  if (shown) {
    translation_ = GameTopAUIState::showTranslation(translationAt);
  } else if (const auto gone = std::exchange(translation_, nullptr)) {
    gone->removeFromParent(true);
  }
}

void GameTopUIState::selectBrush(Button which) {
  if (const auto& paper = DrawingManager::getInstance().paper())
    paper->setBrushIndex(which == Brush ? DrawingManager::Transformation : DrawingManager::Erase);
  buttons_[Brush]->face()->setVisible(which == Brush);
  buttons_[Eraser]->face()->setVisible(which == Eraser);
  setTranslation(false);
}

// The page takes its photo within the event; only then do both screens close and the opener hear of it.
void GameTopUIState::onFinish() {
  setTranslation(false);
  Framework::current().notifier().dispatchEventWith(TAKE_PHOTO);
  StateManager::setGameScene(false);
  const Action done = Config::onComplete;
  if (done) done();
}

void GameTopUIState::onPaperDirty() {
  buttons_[Finish]->setAlpha(1);
  buttons_[Finish]->setTouchable(true);
}

}  // namespace app
