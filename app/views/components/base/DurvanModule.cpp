/*
 * Plays a module's scenes one after another, loading the folder of each before building it.
 * `start` puts up the loading page and loads the first folder; `addNext` then offers the Next
 * button or, with a resume index, goes straight to that scene. When a scene reports its end, a new
 * Next button leads to `nextScene`, which leaves a picture of the old scene up while the next
 * folder loads. `loadScene` builds the scene at `sceneIndex` or, past the last one, hands over to
 * the next module.
 */
#include "app/views/components/base/DurvanModule.h"

#include <numbers>

#include "app/Const.h"
#include "app/EmbedAssets.h"
#include "app/controllers/MC.h"
#include "app/controllers/UserBehaviorAnalysis.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/base/DurvanScene.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "engine/anim/Tweener.h"
#include "engine/assets/AssetStore.h"
#include "engine/classic/TimelineClip.h"
#include "engine/display/MovieClip.h"

namespace app {
namespace {

// Made when first needed, forgotten once it has slid away. A module that comes while it slides takes it back.
PerRun<Ref<classic::TimelineClip>> loadingClip;

}  // namespace

Ref<Texture> DurvanModule::loading() { return EmbedAssets::get("loading"); }
Ref<Texture> DurvanModule::gameBG() { return EmbedAssets::get("gameBG"); }

Ref<Image> makeLoadingSpinner() {
  auto spinner = make<Image>(DurvanModule::loading());
  spinner->setPivot(spinner->width() / 2, spinner->height() / 2);
  spinner->setScale(0.5);
  spinner->setPosition(Const::WIDTH / 2.0, Const::HEIGHT / 2.0);
  Image* self = spinner.get();
  spinner->addEventListener(Event::ENTER_FRAME,
                            {self, [self] { self->setRotation(self->rotation() + 0.2); }});
  return spinner;
}

DurvanModule::DurvanModule(Ref<AssetStore> am, double width, double height)
    : Container(width, height), assetManager(std::move(am)) {
  setName(moduleName());
}

std::string DurvanModule::moduleName() const { return StringUtils::getClassName(*this); }

void DurvanModule::start(int skip) {
  SoundAssets::addModuleSnd(moduleName());
  // `sceneArr` has to be filled before this test. With five scenes, -1 to 4 are accepted, and 5 is
  // turned into -1.
  if (skip < -1 || skip >= std::ssize(sceneArr)) {
    // A damaged resume code: past the last scene the module would be skipped and counted as completed.
    logWarning(LogCategory::App, moduleName(), " has no scene ", skip, "; it starts at its loading page");
    skip = -1;
  }
  skipIndex = skip;
  addQAS();
  addLoading();
  // An index of -1 still loads the folder of scene 0, so the first scene is ready by the time the
  // loading page shows its Next button.
  loadAssets(skipIndex, {this, &DurvanModule::addNext});
}

void DurvanModule::init() {
  SoundAssets::playBGM("main");
  TopBar::hide();
  TailBar::hide();
  LionMC::instance().clear();
  // A game inside a scene sends these two as bubbling events when it closes and opens, which is
  // how they reach the module.
  addEventListener("showNext", {this, &DurvanModule::onShowNext});
  addEventListener("hideNext", {this, &DurvanModule::onHideNext});
}

void DurvanModule::addQAS(bool showInfo) {
  tfHolder = make<Sprite>();
  // The page is only a backdrop and takes no touches.
  tfHolder->setTouchable(false);
  tfHolder->addChild(make<Image>(gameBG()));
  if (showInfo) {
    if (auto picture = EmbedAssets::moduleLoading(moduleName()))
      tfHolder->addChild(make<Image>(std::move(picture)))->setPosition(100, 100);
  }
  addChild(tfHolder);
}

void DurvanModule::addLoading() {
  Ref<classic::TimelineClip>& clip = *loadingClip;
  if (clip) {
    // Stopping the slide also stops its completion callback, which would otherwise take the clip
    // away from the module that has just reused it.
    Tweener::current().killTweensOf(clip);
  } else {
    clip = make<classic::TimelineClip>("LoadingMC");
  }
  clip->setPosition(852, 642);
  MC::instance().addMC(clip);
  clip->play();
  // The scene-end listener is set here, so an override that does not call this version has to add
  // it, or no Next button follows a scene.
  addEventListener("sceneover", {this, &DurvanModule::onSceneOver});
}

void DurvanModule::removeLoading() {
  const Ref<classic::TimelineClip> clip = *loadingClip;
  if (!clip) return;
  const auto forget = [](classic::TimelineClip& gone) {
    gone.removeFromParent();
    gone.stop();
    // The shared reference is cleared only if it still points to this clip, so a newer one is not
    // lost.
    if (loadingClip->get() == &gone) loadingClip = nullptr;
  };
  // A clip that is not on display has nothing to slide, so it is dropped at once.
  if (!clip->parent()) return forget(*clip);
  tween(clip, 0.5).x(1100).onComplete({clip.get(), [forget, target = clip.get()] { forget(*target); }});
}

Ref<Image> DurvanModule::getImage(const std::string& name) const {
  return imageOf(AssetStore::getTexture({MC::assetManager->get(), assetManager.get()}, name));
}

bool DurvanModule::checkBird(int birdIndex) const {
  return asBool(SOService::instance().getSO(SOKey::birdCatched(birdIndex)));
}

void DurvanModule::loadAssets(int index, Action callback) { loadWithAtlas(index, std::move(callback), {}); }

void DurvanModule::loadWithAtlas(int index, Action callback, const std::string& atlas) {
  // Turns the -1 of the loading page into scene 0.
  index = std::max(index, 0);
  // Each load gets a new store, and emptying the old one also cancels a load still running in it,
  // so an outdated callback cannot start a scene.
  if (assetManager) assetManager->purge();
  assetManager = make<AssetStore>();
  // Past the last scene there is nothing to load: the hand-over follows at once.
  if (index < std::ssize(sceneArr)) {
    assetManager->enqueue("assets/" + moduleName() + "/" + sceneArr[index].name);
    if (!atlas.empty()) assetManager->enqueueAtlas(atlas);
    // `birdArr` may be shorter than `sceneArr`, and a negative entry means no bird. With {-1, 3},
    // scene 1 queues the pictures of bird 3 unless it is already caught, and scenes 0 and 2 queue
    // none.
    const int bird = index < std::ssize(birdArr) ? birdArr[index] : -1;
    if (bird >= 0 && !checkBird(bird)) {
      assetManager->enqueue("assets/global/handbook/bird_collection_" + std::to_string(bird) + ".png");
      assetManager->enqueue("assets/global/handbook/mainUI/background_2.png");
    }
  }
  addNextLoading();
  // A purge or the module's disposal cancels this callback.
  assetManager->loadQueue({this, [callback = std::move(callback)](double progress) {
                             if (progress == 1) callback();
                           }});
}

void DurvanModule::addNextLoading() {
  // There is no button yet during the first load. Between scenes the pressed button stays up and
  // wears the halo until the folder is in.
  if (!nextButton) return;
  auto halo = nextButton->addChild(make<MovieClip>(MC::assetManager->get()->getTextures("loadingHalo"), 15));
  halo->setName("loadingHalo");
  halo->setPosition(8, 32);
  halo->setScaleY(0.98);
  halo->setLoop(true);
  halo->play();
}

void DurvanModule::addNext() {
  TopBar::enable(true);
  MC::instance().main->removeMask();
  removeLoading();
  if (skipIndex < 0) {
    nextButton = addChild(makeNextButton(&DurvanModule::initScene));
  } else {
    sceneIndex = skipIndex;
    loadScene(sceneIndex);
  }
}

// `initScene` and `nextScene` are virtual, and a call through a member pointer still reaches a
// subclass's override.
Ref<ElasticButton> DurvanModule::makeNextButton(void (DurvanModule::*onClick)()) {
  auto button = make<ElasticButton>(getImage("nextButton"), nullptr, ElasticButton::Plain{132, 66, "下一步"});
  button->setName("next");
  button->setPivotX(button->width() / 2);
  button->setPivotY(33);
  button->setPosition(924, 668);
  button->addEventListener(ElasticButton::CLICK, {this, onClick});
  return button;
}

void DurvanModule::initScene() {
  removeChild(std::exchange(tfHolder, nullptr), true);
  removeNextButton();
  sceneIndex = 0;
  loadScene(0);
}

void DurvanModule::onSceneOver() {
  // A scene that reports its end twice still gets one button. This call also clears `shaking_`, so
  // the flag has to be set after it and before `shakeNext`, which returns when it is false.
  removeNextButton();
  nextButton = makeNextButton(&DurvanModule::nextScene);
  shaking_ = true;
  shakeNext();
  addChild(nextButton);
  TailBar::hide();
}

void DurvanModule::shakeNext() {
  if (!nextButton || !shaking_) return;
  // One second of shaking and a five-second wait make a round of six seconds. Each half has its
  // own handle, so the round can be broken off in either.
  shake_ = tween(nextButton, 1)
               .shakeRotation(std::numbers::pi / 12, 4)
               .onComplete({this, [this] {
                              if (shaking_) nextShake_ = delayedCall(5, {this, &DurvanModule::shakeNext});
                            }});
}

void DurvanModule::nextScene() {
  UserBehaviorAnalysis::trackEvent("click", "next");
  TopBar::enable(false);
  if (crtScene) {
    removeCapture();
    // The picture has to be taken while the old scene still exists, since the next line but one
    // disposes it.
    capture = addChild(make<Image>(crtScene->getCapture()));
    capture->setName("capture");
    removeChild(std::exchange(crtScene, nullptr), true);
  }
  if (nextButton) {
    nextButton->setTouchable(false);
    // Adding it again lifts the button above the new picture.
    addChild(nextButton);
  }
  // A shake still running may finish, but with the flag down it does not schedule another.
  shaking_ = false;
  nextShake_.kill();
  // An invisible cover keeps touches out until `onNextLoaded` takes it away.
  addMask(0);
  // With three scenes the index goes from 2 to 3 after the last; nothing is queued then, and
  // `loadScene(3)` hands over.
  loadAssets(++sceneIndex, {this, &DurvanModule::onNextLoaded});
}

void DurvanModule::onNextLoaded() {
  removeMask();
  loadScene(sceneIndex);
}

void DurvanModule::loadScene(int index) {
  removeNextButton();
  removeCapture();
  if (crtScene) removeChild(std::exchange(crtScene, nullptr), true);
  if (index >= 0 && index < std::ssize(sceneArr)) {
    crtScene = addChild(sceneArr[index].build(assetManager));
  } else {
    // The play order is finished, so a late scene end must not bring up another Next button.
    removeEventListener("sceneover", {this, &DurvanModule::onSceneOver});
    MC::instance().nextModule();
  }
}

void DurvanModule::removeNextButton() {
  shaking_ = false;
  shake_.kill();
  nextShake_.kill();
  if (!nextButton) return;
  Tweener::current().killTweensOf(nextButton);
  // A module may stand it elsewhere for a while.
  std::exchange(nextButton, nullptr)->removeFromParent(true);
}

void DurvanModule::removeCapture() {
  if (!capture) return;
  // The picture's texture was made for this module by `getCapture`. It is held here because the
  // image is gone after the next line, and freed only when nothing draws it.
  const Ref<Texture> texture = capture->texture();
  removeChild(std::exchange(capture, nullptr), true);
  if (texture) texture->dispose();
}

void DurvanModule::onHideNext() {
  // The button is hidden, not removed, so it comes back with its skin and click handler intact.
  if (nextButton && nextButton->visible()) nextButton->setVisible(false);
}

void DurvanModule::onShowNext() {
  if (nextButton && !nextButton->visible()) nextButton->setVisible(true);
}

void DurvanModule::onDispose() {
  SoundAssets::removeModuleSnd(moduleName());
  // The scene goes before the store is emptied, as it still shows the store's textures.
  if (crtScene) removeChild(std::exchange(crtScene, nullptr), true);
  removeNextButton();
  removeLoading();
  if (assetManager) std::exchange(assetManager, nullptr)->purge();
  removeCapture();
  Container::onDispose();
}

}  // namespace app
