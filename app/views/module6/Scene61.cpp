/*
 * Leads from two spoken lines to the panning gallery, from there into one game at a time, and back
 * with an arrow. The callbacks form a chain: init, onKingSaid, then onTaskSaid, which first lets
 * the panorama take touches; a tap goes through paintingAt to openGame, and the game's GAME_OVER
 * event to flyArrow and onArrowIn. One painting number, 0 to 2, indexes the areas, cards, games
 * and arrow flags alike. flyArrow locks the scene's touches and onArrowIn unlocks them, so every
 * way out of flyArrow after the lock has to end there.
 */
#include "app/views/module6/Scene61.h"

#include <algorithm>

#include "app/views/components/DurvanStars.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/module2/scene21/recycle/JigsawGame.h"
#include "app/views/module6/PicGame1.h"
#include "app/views/module6/PicGame3.h"
#include "engine/display/TouchEvent.h"

namespace app {

const char* const Scene61::kingLine = "朕是来练习射箭的，怎么走到画廊里来了？";
const char* const Scene61::taskLine = "练习用的箭不见了！秘密就藏在这三幅画里，快去画里找一找吧！";

Scene61::Scene61(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 4;

  bbg_ = addChild(make<Sprite>());
  bbg_->setName("panorama");
  bbg_->addChild(getImage("bg61"));
  // Centred, rounded down; a panorama narrower than the screen stays at its left edge.
  bbg_->setX(std::min(0, static_cast<int>(1024 - bbg_->width()) >> 1));

  Point kingAt{};
  if ((king_ = addChild(getImage("king")))) {
    king_->setName("king");
    kingAt = {static_cast<double>(static_cast<int>(1024 - king_->width()) >> 1), 768 - king_->height()};
    king_->setPosition(kingAt.x, kingAt.y);
    king_->addEventListener(TouchEvent::TOUCH, {this, &Scene61::onKingTouch});
  }
  // The quiver only shows what has been found: touches fall through to the emperor.
  bagSP_ = addChild(make<Sprite>());
  bagSP_->setName("quiver");
  bagSP_->setTouchable(false);
  if (const auto bag = bagSP_->addChild(getImage("bag"))) {
    bag->setName("bag");
    bag->setPosition(kingAt.x + bagAt.x, kingAt.y + bagAt.y);
  }
  for (const Point at : crawArr) addCraw(at, {}, bbg_.get());

  addEventListener("showCollection", {this, &Scene61::onShowCollection});
}

void Scene61::init() {
  DurvanScene::init();
  Prompt::showTXT(bubbleAt.x, bubbleAt.y, kingLine, 20, {this, &Scene61::onKingSaid}, this);
}

void Scene61::onKingSaid() { LionMC::instance().say(taskLine, 0, 0, 0, {this, &Scene61::onTaskSaid}, 20, true); }

void Scene61::onTaskSaid() {
  if (ready_) return;
  ready_ = true;
  bbg_->addEventListener(TouchEvent::TOUCH, {this, &Scene61::onPanoramaTouch});
  setBirdIndex(2);
}

void Scene61::onKingTouch(TouchEvent& event) {
  if (event.getTouch(king_.get(), TouchPhase::Ended)) Prompt::showTXT(bubbleAt.x, bubbleAt.y, kingLine, 20, {}, this);
}

Point Scene61::areaCentre(int painting) const {
  const Point area = areaArr.at(static_cast<std::size_t>(painting));
  // The panorama pans sideways only, so its x is added and y needs no shift.
  return {area.x + areaSize.width / 2 + bbg_->x(), area.y + areaSize.height / 2};
}

int Scene61::paintingAt(Point inPanorama) {
  for (int i = 0; i < PAINTINGS; ++i) {
    const Point area = areaArr[static_cast<std::size_t>(i)];
    if (Rect{area.x, area.y, areaSize.width, areaSize.height}.contains(inPanorama)) return i;
  }
  return -1;
}

// Every move pans, a tap's too; only a touch that ends near its start opens a painting.
void Scene61::onPanoramaTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(bbg_.get());
  if (!touch) return;
  switch (touch->phase) {
    case TouchPhase::Began:
      dpt_ = touch->getLocation(*this);
      break;
    case TouchPhase::Moved:
      // A panorama 1500 wide may stand between -476 and 0. The inner min keeps the lower bound
      // from rising above the upper one when the picture is narrower than the screen, which
      // std::clamp does not allow.
      if (dpt_) bbg_->setX(std::clamp(bbg_->x() + touch->getMovement(*this).x, std::min(0.0, 1024 - bbg_->width()), 0.0));
      break;
    case TouchPhase::Ended: {
      // Cleared before any return, so no old start is left over for the next touch.
      const auto start = std::exchange(dpt_, std::nullopt);
      if (!start || distance(touch->getLocation(*this), *start) >= TAP_DISTANCE) return;
      // Asked in the panorama's own coordinates, so the answer holds however far it has been
      // panned.
      const int painting = paintingAt(touch->getLocation(*bbg_));
      if (painting >= 0) openGame(painting);
      break;
    }
    default:
      break;
  }
}

void Scene61::openGame(int painting) {
  // A game covers the screen; a second finger must not open another beneath it.
  if (std::ranges::any_of(games_, [](const auto& game) { return game != nullptr; })) return;
  Ref<DurvanGame> game;
  switch (painting) {
    case 0:
      game = make<PicGame1>(assetManager);
      break;
    case 1:
      game = make<JigsawGame>(assetManager);
      break;
    default:
      game = make<PicGame3>(assetManager);
      break;
  }
  game->setName(painting == 0 ? "picgame1" : painting == 1 ? "jigsawgame" : "picgame3");
  game->addEventListener(DurvanGame::GAME_OVER, {this, &Scene61::onGameOver});
  games_[static_cast<std::size_t>(painting)] = addChild(game);
}

int Scene61::indexOf(const EventDispatcher* game) const {
  for (int i = 0; i < PAINTINGS; ++i) {
    if (game && games_[static_cast<std::size_t>(i)].get() == game) return i;
  }
  return -1;
}

void Scene61::onShowCollection(Event& event) {
  // The event has bubbled up to the scene, so the game is its target; onGameOver listens on the
  // game itself and reads currentTarget.
  const int painting = indexOf(event.target());
  if (painting >= 0) showCard(cardArr[static_cast<std::size_t>(painting)]);
}

void Scene61::onGameOver(Event& event) {
  const int painting = indexOf(event.currentTarget());
  if (painting < 0) return;
  // The local reference keeps the game alive until it is removed, while the emptied slot lets
  // openGame open the next one.
  const Ref<DurvanGame> game = std::exchange(games_[static_cast<std::size_t>(painting)], nullptr);
  if (game->isWin()) {
    const Point centre = areaCentre(painting);
    make<DurvanStars>(centre.x, centre.y, this);
  }
  flyArrow(painting);
  game->removeEventListener(DurvanGame::GAME_OVER, {this, &Scene61::onGameOver});
  removeChild(game, true);
}

void Scene61::flyArrow(int painting) {
  bool& given = checkArr_[static_cast<std::size_t>(painting)];
  // Playing a painting again gives no second arrow, and so no second sceneOver.
  if (given) return;
  given = true;
  setTouchable(false);
  const auto arrow = getImage("arrow");
  if (!arrow) return onArrowIn();
  arrow->setName("arrow" + std::to_string(painting));
  const Point from = areaCentre(painting);
  arrow->setPosition(from.x, from.y);
  arrow->setScale(0.1);
  // At index 0 the arrow is drawn behind the bag.
  bagSP_->addChildAt(arrow, 0);
  const Point slot = arrowPosArr[static_cast<std::size_t>(painting)];
  const Point to{(king_ ? king_->x() : 0) + slot.x, (king_ ? king_->y() : 0) + slot.y};
  // The callback holds the arrow weakly. Should the arrow be gone halfway, onArrowIn still runs,
  // since the scene would otherwise stay locked.
  tween(arrow, 1).scale(1).position(arrowWayPoint.x, arrowWayPoint.y).onComplete({this, [this, weak = Weak<Image>(arrow), to] {
    const auto flying = weak.lock();
    if (!flying) return onArrowIn();
    tween(flying, 1).position(to.x, to.y).onComplete({this, &Scene61::onArrowIn});
  }});
}

void Scene61::onArrowIn() {
  setTouchable(true);
  // The flags are set at take-off, but the lock lets one arrow fly at a time, so three flags here
  // mean that the third has landed.
  if (std::ranges::all_of(checkArr_, [](bool given) { return given; })) sceneOver();
}

void Scene61::onDispose() {
  games_ = {};
  DurvanScene::onDispose();
}

}  // namespace app
