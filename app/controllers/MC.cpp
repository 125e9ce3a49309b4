/*
 * Directs which module, map, book or menu is on show, and clears away what was there before.
 * Leaving a module goes through nextModule and setModuleIndex to the map, and gotoModule is what
 * builds a module and makes its index current; after the last module playEnding and showEndScene
 * take over, and restart hands control back to Main. init has to run first, as it makes the layers
 * that the other methods fill. The classic stage and mcLayer are set from outside, before the
 * ending can play.
 */
#include "app/controllers/MC.h"

#include "app/Tolvanar.h"
#include "app/controllers/DC.h"
#include "app/controllers/SoundManager.h"
#include "app/models/SOService.h"
#include "app/views/EndScene.h"
#include "app/views/Interlude.h"
#include "app/views/Module1.h"
#include "app/views/Module2.h"
#include "app/views/Module3.h"
#include "app/views/Module4.h"
#include "app/views/Module5.h"
#include "app/views/Module6.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/global/books/userCenter/screen/GameScene.h"
#include "app/views/global/map/Map.h"
#include "app/views/global/other/Menu.h"
#include "engine/anim/Tweener.h"
#include "engine/classic/ClipLibrary.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/PopUpManager.h"

namespace app {
namespace {

template <class Module>
Ref<DurvanModule> build(int sceneIndex) {
  return make<Module>(sceneIndex);
}

void clearMap(int status) {
  if (const Ref<Map> map = Map::map) map->clear(status);
}

void hideBars() {
  TopBar::hide();
  TailBar::hide();
}

}  // namespace

// In playing order, each with the digit that stands for it in resume codes, its number of scenes
// and its builder. Position and digit differ: digit 6 is at index 1 and digit 2 at index 2. Stored
// codes carry the digit, so changing one changes where those codes lead.
const std::array<MC::ModuleEntry, 6> MC::modules{{
    {1, 4, build<Module1>},
    {6, 2, build<Module6>},
    {2, 2, build<Module2>},
    {3, 4, build<Module3>},
    {4, 4, build<Module4>},
    {5, 2, build<Module5>},
}};

int MC::indexOfModule(int digit) {
  const auto found = std::ranges::find(modules, digit, &ModuleEntry::digit);
  return found == modules.end() ? -1 : static_cast<int>(found - modules.begin());
}

// Reads the first two characters and ignores the rest, such as "map". "62" gives module index 1,
// scene index 1; "63" gives nothing, as that module has two scenes. A missing character or one
// that is no digit counts as 0, which is neither a module nor a scene, so it gives nothing too.
std::optional<std::pair<int, int>> MC::placeOf(const std::string& code) {
  const auto digitAt = [&](std::size_t index) {
    return index < code.size() && code[index] >= '0' && code[index] <= '9' ? code[index] - '0' : 0;
  };
  const int moduleIndex = indexOfModule(digitAt(0)), sceneIndex = digitAt(1) - 1;
  if (moduleIndex < 0 || sceneIndex < 0 || sceneIndex >= modules[moduleIndex].sceneCount) return std::nullopt;
  return std::pair{moduleIndex, sceneIndex};
}

bool MC::isFinished() { return asBool(SOService::instance().getSO(SOKey::finished)); }

void MC::init(Ref<Container> root) {
  main = std::move(root);
  Prompt::parent = main;
  PopUpManager::current().setRoot(main.get());
  PopUpManager::current().setOverlayFactory([] { return makeCover(0.4); });

  // The layers stack in the order they are added, the bar's on top; raise may later swap the book
  // and map layers.
  contentLayer_ = addLayer("contentLayer");
  bookLayer_ = addLayer("bookLayer");
  mapLayer_ = addLayer("mapLayer");
  topBarLayer = addLayer("topBarLayer");
  BooksManager::userCenterContainer = bookLayer_;
  Map::parent = mapLayer_;
  TopBar::parent = topBarLayer;
  TailBar::_parent = topBarLayer;
  // The bar's layer is left out, so a touch that ends there does not hide the book and avatar.
  for (const auto& layer : {contentLayer_, bookLayer_, mapLayer_}) {
    layer->addEventListener(TouchEvent::TOUCH, {this, &MC::onLayerTouch});
  }
}

Ref<Sprite> MC::addLayer(const char* name) {
  auto layer = main->addChild(make<Sprite>());
  layer->setName(name);
  return layer;
}

void MC::onLayerTouch(TouchEvent& event) {
  if (event.getTouch(static_cast<Sprite*>(event.currentTarget()), TouchPhase::Ended)) {
    TopBar::instance().hideBookAndAvatar();
  }
}

// Clears the menu, book, map and bars before it swaps the modules. An index outside the table is
// logged and changes nothing.
void MC::gotoModule(int index, int sceneIndex) {
  if (index < 0 || index >= std::ssize(modules))
    return logWarning(LogCategory::App, "there is no module ", index);
  hideMenu();
  BooksManager::closeCtrBook();
  GameScene::takeAway();
  clearMap(0);
  hideBars();
  moduleIndex_ = index;
  clearCrtModule();
  // The ending is prepared on entering the last module, index 5, and kept if that module is
  // entered again. Entering an earlier one drops it.
  if (index + 1 < std::ssize(modules)) {
    ending_ = endScene_ = nullptr;
  } else if (!ending_) {
    ending_ = Interlude::prepare(1);
    endScene_ = EndScene::prepare();
  }
  currentModule = modules[index].build(sceneIndex);
  contentLayer_->addChild(currentModule);
}

// Starts the trip to another module but leaves moduleIndex_ alone; that changes in gotoModule.
// completeModule therefore still records the module being left, and the map's callback gets the
// old index by value, as it may run later.
void MC::setModuleIndex(int value) {
  if (value == moduleIndex_) return;
  if (currentModule) currentModule->setVisible(false);
  DC::instance().completeModule();
  Map::loadMapAssets({this, [from = moduleIndex_, value] { Map::show(from, value); }}, true);
}

void MC::nextModule() {
  if (moduleIndex_ + 1 < std::ssize(modules)) {
    setModuleIndex(moduleIndex_ + 1);
  } else {
    playEnding();
  }
}

void MC::playEnding() {
  // Held until the function returns, so that the preparation outlives the making of the Interlude
  // below.
  const auto prepared = std::exchange(ending_, nullptr);
  // Touches stay off during the closing interlude; leaveStory, called from showEndScene, turns
  // them on again.
  main->setTouchable(false);
  mcLayer->removeChildren();
  clearMap(1);
  hideBars();
  clearCrtModule();
  LionMC::instance().hide();
  // Stored after the map and module have been cleared, since views save as they close and could
  // overwrite it. Main::parseMS answers this code with the menu.
  SOService::instance().setSO(SOKey::lastScene, "end");
  stage->addChild(make<Interlude>(1, true, Action{}, Action{this, &MC::showEndScene}));
  SoundManager::instance().stopAll();
}

void MC::showEndScene() {
  const auto prepared = std::exchange(endScene_, nullptr);
  leaveStory();
  main->addChild(make<EndScene>(Action{this, &MC::restart}));
}

void MC::restart() {
  hideMenu();
  // What the views save as they close still belongs to the player who is leaving. A map's close cuts its
  // code back to the module's first scene, as when its place is tapped; but the player did not leave this
  // map, so the code that brings them back to it stays.
  SOService& so = SOService::instance();
  const Json code = so.getSO(SOKey::lastScene);
  leaveStory();
  if (code.is_string() && code.get<std::string>().find("map") != std::string::npos)
    so.setSO(SOKey::lastScene, code);
  // The store is set up anew after the last write for the leaving player and before Main reads the
  // resume code again.
  so.init();
  main->restart();
}

void MC::leaveStory() {
  main->setTouchable(false);
  mcLayer->removeChildren();
  clearMap(1);
  clearCrtModule();
  BooksManager::closeCtrBook();
  GameScene::takeAway();
  // Stands for being in no module, so that a later setModuleIndex(0) is not taken for the current
  // one.
  moduleIndex_ = -1;
  hideBars();
  main->setTouchable(true);
}

// Kills every tween, not just the module's own, so anything that relies on a tween to finish has
// to be put right here, as the lion is.
void MC::clearCrtModule() {
  Tweener::current().killAll();
  // Its slide and its bubble's close were tweens: it would stay where it stood, its line up for good.
  if (Singleton::exists<LionMC>()) LionMC::instance().putAway();
  contentLayer_->removeChild(currentModule, true);
  currentModule = nullptr;
}

void MC::switchLayer(bool isMap) {
  if (isMap) return switchWOTB();
  raise(bookLayer_, mapLayer_);
  BooksManager::enable();
}

// Swaps the two only when they are in the wrong order, so a repeated call changes nothing and the
// other layers keep their places.
void MC::raise(const Ref<Sprite>& upper, const Ref<Sprite>& lower) {
  if (main->getChildIndex(upper) < main->getChildIndex(lower)) main->swapChildren(upper, lower);
}

void MC::addGuide(int index, Action cb) {
  // A step without its data would leave the player under an untouchable root: go on without it.
  if (!DurvanGuide::hasStep(index)) return cb();
  main->addChild(make<DurvanGuide>(index, std::move(cb)));
}

void MC::showMenu() {
  if (menu_.lock()) return;
  // The local owns the menu until the display list does, as menu_ is a weak reference. Once the
  // menu is gone lock gives null, and the next call builds a new one.
  const auto built = make<Menu>();
  menu_ = built;
  main->addChildAt(built, main->getChildIndex(bookLayer_) - 1);
}

void MC::hideMenu() { main->removeChild(std::exchange(menu_, {}).lock(), true); }

}  // namespace app
