/*
 * Fits the design space to the screen, and runs modules as states whose containers lie on the
 * root. start() must come before startUi(), and startUi() before startModule(). Checks come ahead
 * of the changes they guard, and since the logger's error() throws, the code after a failed check
 * does not run.
 */
#include "engine/classic/ui/Framework.h"

#include <algorithm>

namespace engine::classic::ui {

Fit Fit::of(double screenWidth, double screenHeight, Size design) {
  const double width = design.width, height = design.height;
  Fit fit;
  fit.ratio = std::min(screenWidth / width, screenHeight / height);
  // A screen without width or height gets the default fit, which keeps the ratio fit to divide by.
  if (!(fit.ratio > 0)) return {};
  // For a 1920 x 1080 screen and a 1024 x 768 design the ratio is 1.40625, and the margin is 480 /
  // 2 / 1.40625, about 170.7 points.
  fit.marginX = (screenWidth - width * fit.ratio) / 2 / fit.ratio;
  fit.marginY = (screenHeight - height * fit.ratio) / 2 / fit.ratio;
  // Only the side with room to spare is set in; the other fits exactly.
  if (screenWidth / width > screenHeight / height) {
    // Set outright, since rounding could leave a tiny remainder here.
    fit.marginY = 0;
  } else {
    fit.marginX = 0;
  }
  return fit;
}

void State::onDispose() {
  container_->dispose();
  Object::onDispose();
}

Framework& Framework::current() {
  if (!*current_) current_ = make<Framework>();
  return **current_;
}

void Framework::start(NativeStage& stage, const StartOptions& options) {
  if (started()) log_.error("start", "the framework has been started already");
  if (options.design.width <= 0 || options.design.height <= 0)
    log_.error("start", "the design size is empty");
  stage_ = &stage;
  design_ = options.design;
  log_.setDebugging(options.debugger);
  stage.setQuality(options.quality);
  stage.addEventListener(Event::RESIZE, {this, &Framework::refit});
  touches_->attach(stage);
  refit();
  log_.debug("started at a ratio of ", fit_.ratio);
}

// Runs at the start, on each resize and once the root exists. Before that only the fit is stored,
// and startUi() applies it.
void Framework::refit() {
  const auto stage = stage_.lock();
  if (!stage) return;
  fit_ = Fit::of(stage->fullScreenWidth(), stage->fullScreenHeight(), design_);
  if (!root_) return;
  root_->setScale(fit_.ratio);
  // Margins are in design points, so they are scaled back to screen pixels.
  root_->setPosition(fit_.marginX * fit_.ratio, fit_.marginY * fit_.ratio);
}

void Framework::startUi() {
  const auto stage = stage_.lock();
  if (!stage) log_.error("startUi", "the framework has not been started");
  if (root_) log_.error("startUi", "the UI layer has been started already");
  root_ = make<Container>();
  root_->setLayoutSize(design_);
  stage->keepOnTop(root_);
  stage->addChild(root_);
  refit();
}

void Framework::setButtonEffect(int effect) {
  if (effect != 0 && effect != 1)
    log_.error("setButtonEffect", "there is no button effect " + std::to_string(effect));
  buttonEffect_ = effect;
}

void Framework::registerButtonPicture(const std::string& name, Ref<Texture> picture) {
  if (!picture) log_.error("registerButtonPicture", "no picture for \"" + name + "\"");
  // Does nothing for a name already present, so references handed out by buttonPicture() stay as
  // they were.
  buttonPictures_.try_emplace(name, std::move(picture));
}

const Ref<Texture>& Framework::buttonPicture(const std::string& name) const {
  const auto found = buttonPictures_.find(name);
  if (found == buttonPictures_.end()) log_.error("buttonPicture", "no button picture \"" + name + "\"");
  return found->second;
}

void Framework::registerModule(const std::string& name, StateFactory factory) {
  if (!factory) log_.error("registerModule", "no state for the module \"" + name + "\"");
  if (modules_.contains(name))
    log_.error("registerModule", "the module \"" + name + "\" is registered already");
  modules_.emplace(name, Module{std::move(factory), nullptr});
}

void Framework::startModule(const std::string& name) {
  if (!root_) log_.error("startModule", "the UI layer has not been started");
  if (!modules_.contains(name)) log_.error("startModule", "no module \"" + name + "\"");
  // The old state is gone before the factory makes the next one, so two states of a module do not
  // overlap here.
  endModule(name);
  const Ref<State> state = modules_.find(name)->second.factory();
  if (!state) log_.error("startModule", "the module \"" + name + "\" made no state");
  // Recorded before enter(), so that the state can find or end itself from there.
  modules_.find(name)->second.running = state;
  log_.debug("module \"", name, "\" starts");
  state->enter();
  // The enter step may have ended it again.
  if (running(name) == state) root_->addChild(state->container());
}

void Framework::endModule(const std::string& name) {
  const auto module = modules_.find(name);
  if (module == modules_.end() || !module->second.running) return;
  // Cleared before exit(), so a nested endModule() for the same name returns at once instead of
  // exiting the state twice.
  const Ref<State> state = std::exchange(module->second.running, nullptr);
  log_.debug("module \"", name, "\" ends");
  state->exit();
  state->container()->removeFromParent(true);
  state->dispose();
}

Ref<State> Framework::running(const std::string& name) const {
  const auto module = modules_.find(name);
  return module == modules_.end() ? nullptr : module->second.running;
}

DelayTimer& Framework::delay() {
  // Made on first use, because the timer's constructor calls Framework::current(), which during
  // the framework's own construction would find none and begin another.
  if (!delay_) delay_ = make<DelayTimer>();
  return *delay_;
}

void Framework::onDispose() {
  if (const auto stage = stage_.lock()) stage->removeEventListener(Event::RESIZE, {this, &Framework::refit});
  Object::onDispose();
}

}  // namespace engine::classic::ui
