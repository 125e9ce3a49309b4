/*
 * Holds the title up until its time is over, the common assets have loaded and, for a new player,
 * the intro is prepared, in whichever order these finish. Whatever finishes calls initialize,
 * which goes on to onStart once nothing is outstanding. There an empty resume code leads through
 * the intro to startGame, while a stored code goes to it directly; parseMS then picks the guide,
 * the menu, a module's scene or the map. A restart enters at onStart again, when there is neither
 * a title nor a prepared intro.
 */
#include "app/Main.h"

#include "app/EmbedAssets.h"
#include "app/Tolvanar.h"
#include "app/controllers/MC.h"
#include "app/models/FontVo.h"
#include "app/models/PosVO.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/Interlude.h"
#include "app/views/global/DurvanGuide.h"
#include "app/views/global/map/Map.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"
#include "engine/classic/ClipLibrary.h"
#include "engine/display/Stage.h"

namespace app {
namespace {

constexpr double titleSeconds = 4.8;

void showMapWithoutTrip() {
  Map::loadMapAssets([] { Map::show(); });
}

}  // namespace

Main::Main() {
  setName("Main");
  if (Application::current().isDebugger()) {
    SOService::instance().clear();
    // Has to be stored before showStart and loadCommon read the code. MC::placeOf turns "11" into
    // module index 0, scene index 0, so a debugging run skips the intro and the guide.
    SOService::instance().setSO(SOKey::lastScene, "11");
  }
  fit();
  SoundAssets::init();
  showStart();
  MC::instance().init(refTo(this));

  // Drawn out of sight, so that the font is ready before a scene needs it.
  FontVo::registerFont();
  const TextFormat format{.font = FontVo::DURVAN_FONT, .size = 16, .color = 0x561A1A, .bold = true};
  addChild(make<TextField>(1, 1, "0", format))->setPosition(-10, -10);

  loadCommon();
  if (lastScene().empty()) DurvanGuide::init();
}

// The constructor runs before Tolvanar adds this object to the stage, so listening for resizes
// waits until here; the first fit is made in the constructor.
void Main::init() { stage()->addEventListener(Event::RESIZE, {this, &Main::fit}); }

void Main::fit() { setScale(PosVO::scale()); }

std::string Main::lastScene() const { return asText(SOService::instance().getSO(SOKey::lastScene)); }

void Main::showStart() {
  startHolder_ = addChild(make<Sprite>());
  startHolder_->setName("title");
  startHolder_->addChild(imageOf(EmbedAssets::Title()));
  // The intro that follows the title for a new player is made ready while the title shows.
  if (lastScene().empty()) intro_ = Interlude::prepare(0, {this, &Main::initialize});
  delayedCall(1, [] { SoundAssets::playSFX("dang", false, 1); });
  delayedCall(titleSeconds, {this, [this] {
                               musicPlayed_ = true;
                               initialize();
                             }});
}

void Main::loadCommon() {
  common_ = make<AssetStore>();
  common_->enqueue("assets/common");
  common_->loadQueue({this, [this](double ratio) {
                        if (ratio < 1) return;
                        // Handing the store over is also the signal that initialize tests for, so
                        // it has to come before the call.
                        MC::assetManager = std::exchange(common_, nullptr);
                        initialize();
                      }});
}

void Main::initialize() {
  if (musicPlayed_ && *MC::assetManager && (!intro_ || intro_->ready())) onStart();
}

void Main::onStart() {
  removeChild(std::exchange(startHolder_, nullptr), true);
  // The local keeps the preparation alive until the Interlude below has been made, while the field
  // is already empty for a later restart.
  const auto prepared = std::exchange(intro_, nullptr);
  if (!lastScene().empty()) return startGame();
  MC::instance().stage->addChild(make<Interlude>(0, true, Action{}, Action{this, &Main::startGame}));
}

void Main::startGame() {
  SoundAssets::initVol();
  SoundAssets::playBGM("main");
  parseMS(lastScene());
}

void Main::parseMS(const std::string& code) {
  MC& mc = MC::instance();
  if (code.empty()) {
    mc.stage->hintShowed = false;
    if (DurvanGuide::loaded()) return startGuide();
    return DurvanGuide::init({this, &Main::startGuide});
  }
  if (MC::isFinished() || code.find("end") != code.npos) return mc.showMenu();

  // "32" gives module index 3, scene index 1, and goes straight to that scene. With "map" anywhere
  // in the code, the same place shows the trip from module index 2 to 3 instead.
  const auto place = MC::placeOf(code);
  if (!place) return showMapWithoutTrip();
  const int moduleIndex = place->first;
  if (code.find("map") == code.npos) return mc.gotoModule(moduleIndex, place->second);
  Map::loadMapAssets({this, [moduleIndex] { Map::show(moduleIndex - 1, moduleIndex); }}, true);
}

void Main::startGuide() {
  // Without its pictures and table there is no guide to give: the map sets the first task.
  if (!DurvanGuide::loaded()) return showMapWithoutTrip();
  setTouchable(false);  // the first guide step gives touches back
  MC::needGuide = true;
  Map::guideStep = 0;  // every new player's guide starts at its first map
  showMapWithoutTrip();
}

}  // namespace app
