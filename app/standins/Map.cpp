/*
 * Loads the map's pictures, puts a map on the stage and runs its part of the first-run guide. Call
 * show from the callback of loadMapAssets, since the map looks for its picture in the store filled
 * there. In the guide the lion's line leads to a guide step, and that step opens the avatar's or
 * the book's page and clears the map.
 */
#include "app/standins/Map.h"

#include "app/EmbedAssets.h"
#include "app/standins/BooksManager.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/LionMC.h"
#include "app/views/global/TopBar.h"
#include "engine/anim/Tween.h"
#include "engine/assets/AssetStore.h"

namespace app {
namespace {

PerRun<Ref<AssetStore>> store;

constexpr const char* guideLines[] = {
    "欢迎来到皇帝的一天！我们先去看看用户中心吧。",
    "接下来，我们学一学怎么使用手册。有什么不懂的，随时来问我哦！",
};

}  // namespace

void Map::loadMapAssets(Action callback, bool needBG) {
  const auto main = MC::instance().main;
  const auto paper = needBG ? main->addChild(imageOf(EmbedAssets::get("gameBG"))) : nullptr;
  if (paper) paper->setName("paper");
  if (!needBG) main->addMask();
  // Kept until clear drops it, so loads in between queue the folder into the same store.
  if (!*store) store = make<AssetStore>();
  (*store)->enqueue("assets/global/map");
  (*store)->loadQueue({main, [=, main = main.get()](double ratio) {
                         if (ratio < 1) return;
                         main->removeChild(paper, true);
                         main->removeMask();
                         callback();
                       }});
}

void Map::show(int from, int to) {
  SoundAssets::playBGM("mapbgm");
  MC& mc = MC::instance();
  mc.hideMC();
  map = parent->lock()->addChild(make<Map>(from, to));
  if (MC::needGuide) {
    (*map)->startGuide();
  } else if (to >= 0) {
    mc.switchLayer(false);
  }
}

Map::Map(int from, int to) : from(from), to(to) {
  setName("map");
  // A map shown without a target has to = -1, and its button leads to module 0.
  addPlaceholder(*this, "地图", {this, [to] { MC::instance().gotoModule(std::max(to, 0)); }});
  const auto picture =
      addChild(make<Image>(AssetStore::getTexture({MC::assetManager->get(), store->get()}, "mapBG")));
  picture->setScale(0.46);
  picture->setPosition(276, 100);
}

void Map::startGuide() {
  firstGuide_ = *guideStep == 0;
  guideStep = 1;
  delayedCall(5, {this, [this] {
                const std::string line = guideLines[firstGuide_ ? 0 : 1];
                LionMC::instance().say(line, 0, 0, 0, {this, &Map::onGuideLine}, 20, true, 10);
              }});
}

void Map::onGuideLine() {
  TopBar::show();
  TopBar::instance().showBookAndAvatar(false);
  MC::instance().addGuide(firstGuide_ ? 6 : 1, {this, &Map::onGuideStep});
}

void Map::onGuideStep() {
  // Keeps the map alive until clear returns, even if the handler drops other references to it.
  const Ref<Map> self = refTo(this);
  if (firstGuide_) {
    TopBar::instance().avatarClickedHandler();
  } else {
    TopBar::instance().bookClickedHandler();
  }
  clear();
}

void Map::clear(int status) {
  // Comes before the disposed check, so the books close even when the map has already gone.
  if (status == 1 || status == 2) BooksManager::closeCtrBook();
  if (disposed()) return;
  setVisible(false);
  removeFromParent(true);
  store = nullptr;
}

}  // namespace app
