/*
 * Opens the drawing board when this sprite reaches the stage and closes it when the sprite is
 * removed or disposed of. The constructor puts the scene index and callback into Config; onAdded
 * then starts the UI framework if needed, marks this opening as shown and switches the game scene
 * on.
 */
#include "app/durvan_paper.h"

#include "app/models/Config.h"
#include "app/models/StateManager.h"
#include "engine/classic/NativeStage.h"
#include "engine/classic/ui/Framework.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace app {

durvan_paper::durvan_paper(int index, Action onComplete) : index_(index) {
  setName("durvan_paper");
  Config::SCENE_INDEX = index;
  Config::onComplete = std::move(onComplete);
  addEventListener(Event::ADDED_TO_STAGE, {this, &durvan_paper::onAdded});
}

// An opening number of 0 counts as never opened, so a board that was refused is not open.
bool durvan_paper::isOpen() const { return opening_ != 0 && shown_ == opening_ && StateManager::isOpen(); }

void durvan_paper::onAdded() {
  // Listens once: a sprite that was refused does not try again when it is added a second time.
  removeEventListener(Event::ADDED_TO_STAGE, {this, &durvan_paper::onAdded});
  if (index_ < 0 || index_ > 3) {
    return logWarning(LogCategory::App, "the drawing board has no memorial ", index_, "; it does not open");
  }
  auto* stage = dynamic_cast<classic::NativeStage*>(this->stage());
  if (!stage) return logWarning(LogCategory::App, "the drawing board opens only on the classic display list");
  auto& framework = classic::ui::Framework::current();
  if (!started_) {
    framework.start(*stage, {.design = {1024, 768},
                             .quality = classic::StageQuality::Low,
                             .debugger = Application::current().isDebugger()});
    framework.startUi();
    framework.root()->setName("board");
    framework.setButtonEffect(1);
    started_ = true;
  }
  opening_ = ++*openings_;
  // Set before the scene is switched on, so that isOpen() can hold as soon as the state manager
  // reports it open.
  shown_ = opening_;
  addEventListener(Event::REMOVED_FROM_STAGE, {this, &durvan_paper::onRemoved});
  StateManager::setGameScene(true);
}

void durvan_paper::onRemoved() {
  removeEventListener(Event::REMOVED_FROM_STAGE, {this, &durvan_paper::onRemoved});
  closeUnasked();
}

// The opener has gone with the board up (a module change, a restart): both screens end, and nobody is told.
void durvan_paper::closeUnasked() {
  if (!isOpen()) return;
  // Makes isOpen() false, so that a removal followed by disposal ends the scene only once.
  shown_ = 0;
  StateManager::setGameScene(false);
}

void durvan_paper::onDispose() {
  // Closes before the base class disposes of the sprite.
  closeUnasked();
  classic::Sprite::onDispose();
}

}  // namespace app
