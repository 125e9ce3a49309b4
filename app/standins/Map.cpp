#include "app/standins/Map.h"

#include "app/EmbedAssets.h"
#include "app/standins/BooksManager.h"
#include "app/standins/DurvanGuide.h"
#include "app/sound/SoundAssets.h"
#include "engine/assets/AssetStore.h"

namespace app {
namespace {

PerRun<Ref<AssetStore>> store;

void endGuide() {
  (*Map::map)->clear();
  DurvanGuide::disposeAll();
  Map::loadMapAssets([] { Map::show(); }, true);
}

}  // namespace

void Map::loadMapAssets(Action callback, bool needBG) {
  const auto main = MC::instance().main;
  const auto paper = needBG ? main->addChild(imageOf(EmbedAssets::get("gameBG"))) : nullptr;
  if (paper) paper->setName("paper");
  if (!needBG) main->addMask();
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
    mc.addGuide(6, &endGuide);
  } else if (to >= 0) {
    mc.switchLayer(false);
  }
}

Map::Map(int from, int to) : from(from), to(to) {
  setName("map");
  addPlaceholder(*this, "地图", {this, [to] { MC::instance().gotoModule(std::max(to, 0)); }});
  const auto picture =
      addChild(make<Image>(AssetStore::getTexture({MC::assetManager->get(), store->get()}, "mapBG")));
  picture->setScale(0.46);
  picture->setPosition(276, 100);
}

void Map::clear(int status) {
  if (status == 1 || status == 2) BooksManager::closeCtrBook();
  if (disposed()) return;
  setVisible(false);
  removeFromParent(true);
  store = nullptr;
}

}  // namespace app
