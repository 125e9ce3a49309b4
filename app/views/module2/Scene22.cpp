/*
 * Plays the study scene: a short chat over a mask, then a desk whose objects explain themselves
 * and three instruments that each open a game. Everything below the mask is built untouchable, and
 * onChatOver enables it once the heads have left. Desk taps go through onDeskTouch to a note or
 * the water pot's card, and check collects them toward an achievement. Instrument taps go through
 * openGame, which allows one game at a time, and onGameOver hands the result to showEnd. The first
 * game to finish, won or not, ends the scene.
 */
#include "app/views/module2/Scene22.h"

#include <algorithm>

#include "app/models/PosVO.h"
#include "app/models/SOKey.h"
#include "app/models/SOService.h"
#include "app/sound/SoundAssets.h"
#include "app/views/components/ElasticButton.h"
#include "app/views/components/ItemIntro.h"
#include "app/views/components/LionMC.h"
#include "app/views/components/Prompt.h"
#include "app/views/global/TailBar.h"
#include "app/views/global/TopBar.h"
#include "app/views/global/books/BooksManager.h"
#include "app/views/module2/Telescope.h"
#include "app/views/module2/ThermoMeter.h"
#include "app/views/module2/TriangularPrism.h"
#include "engine/display/TouchEvent.h"
#include "engine/ui/PopUpManager.h"

namespace app {
namespace {

// Where a chat bubble is anchored, relative to the heads group, and the alignment handed to
// Prompt.
struct ChatPlace {
  Point at;
  int align;
};
// In the heads group: the emperor's line opens to his upper left, the lion's to its upper right.
constexpr std::array<ChatPlace, 3> chatPlaces{{{{50, 50}, 3}, {{420, 140}, 1}, {{420, 140}, 1}}};

// The telescope is too small to handle on a screen of the design size: a tap on it wins outright there.
bool designSize() { return PosVO::scale() == 1; }

}  // namespace

// Indexed by desk area, so the order must follow that of areas. The water pot has no note, since
// onDeskTouch sends it to its card first.
const std::array<const char*, 4> Scene22::notes{
    "宣纸产自安徽宣州，洁白柔韧、不怕虫蛀，写字作画都离不开它。",
    "端砚产自广东端州，石质细腻，磨墨又快又不伤笔，是砚中之宝。",
    "湖笔产自浙江湖州，笔头又尖又齐、又圆又健，写起字来最顺手。",
    "徽墨产自安徽徽州，墨色黑亮、香气持久，写下的字千年不褪色。",
};

// The order is the order of speaking, and the last line is the task, which say treats differently.
const std::array<const char*, 3> Scene22::chat{
    "咦，书房里多了这么多新奇的东西，它们是什么呀？",
    "这些是西洋来的老师们带进宫的西洋仪器哦！",
    "皇上要跟上时代，这些仪器至少要学会一样！点一点，试一试吧！",
};

// Touch listeners are attached at once but stay idle, as their targets are untouchable until the
// chat ends. The mask is added after the desk and before the heads, so only the heads stand in
// front of it.
Scene22::Scene22(Ref<AssetStore> am) : DurvanScene(std::move(am)) {
  crtKnowledgeIndex = 7;
  addBG("bg32");
  if (bg) {
    bg->setTouchable(false);
    bg->addEventListener(TouchEvent::TOUCH, {this, &Scene22::onDeskTouch});
  }
  for (int i = 0; i < INSTRUMENTS; ++i) {
    if ((pictures_[i] = addChild(getImage(pictureArr[i])))) {
      pictures_[i]->setName(pictureArr[i]);
      pictures_[i]->setPosition(pictureAt[i].x, pictureAt[i].y);
      pictures_[i]->setTouchable(false);
      pictures_[i]->addEventListener(TouchEvent::TOUCH, {this, &Scene22::onInstrumentTouch});
    }
    // A label marks an instrument whose game was finished before; the stored flag brings it back
    // on a later visit.
    if (asBool(SOService::instance().getSO(SOKey::clicked(nameArr[i])))) addLabel(i);
  }
  for (int i = 0; i < INSTRUMENTS; ++i) {
    // On a screen of the design size the telescope gets no mark.
    if (i != TELE || !designSize()) addCraw(crawAt[i]);
  }
  addMask(0.6);

  heads_ = addChild(make<Sprite>());
  heads_->setName("heads");
  const auto king = heads_->addChild(getImage("kingHead"));
  const auto lion = heads_->addChild(getImage("lionHead"));
  const double kingWidth = king ? king->width() : 0, kingHeight = king ? king->height() : 0;
  // The taller head sets the common base line. With heights of 200 and 150 the king stands at y =
  // 0 and the lion at y = 50.
  const double bottom = std::max(kingHeight, lion ? lion->height() : 0);
  if (king) {
    king->setName("kingHead");
    king->setY(bottom - kingHeight);
    king->addEventListener(TouchEvent::TOUCH, {this, &Scene22::onHeadTouch});
  }
  if (lion) {
    lion->setName("lionHead");
    lion->setPosition(kingWidth, bottom - lion->height());
    lion->addEventListener(TouchEvent::TOUCH, {this, &Scene22::onHeadTouch});
  }
  // The pivot lies at the bottom edge under the middle of the king's head, so HEADS_AT names that
  // point and not the group's corner.
  heads_->setPivot(kingWidth / 2, bottom);
  heads_->setPosition(HEADS_AT.x, HEADS_AT.y);

  // Listened for on the scene itself, whereas openGame attaches GAME_OVER to each game.
  addEventListener(Telescope::LION_FOUND, {this, [this] { showAchievement(13); }});
  say(0);
}

void Scene22::init() {
  DurvanScene::init();
  // On a screen of the design size the bar would lie over the instruments; a debugging runtime keeps it.
  TopBar::hideOnDesignScreen();
}

void Scene22::addLabel(int i) {
  const auto label = getImage(std::string("label-") + nameArr[i]);
  if (!label) return;
  label->setName(std::string("label-") + nameArr[i]);
  label->setPosition(labelAt[i].x, labelAt[i].y);
  label->setTouchable(false);
  // Over the thermometer, under the other two, which stand in front of their labels' tops.
  const auto& thermometer = pictures_[THERMO];
  // Falls back to the background, and without that to -1, which the + 1 below turns into 0, the
  // very back.
  const int above = thermometer ? getChildIndex(thermometer) : bg ? getChildIndex(bg) : -1;
  addChildAt(label, above + 1);
}

// ---- the chat

void Scene22::say(int line) {
  const ChatPlace& place = chatPlaces.at(line);
  const bool task = line == 2;
  // Each line's callback speaks the next one, 0 to 1 to 2, and the task's callback leaves the
  // chat. A line beyond 2 would throw at the lookup above.
  Action next = task ? Action{this, &Scene22::onChatOver} : Action{this, [this, line] { say(line + 1); }};
  chatBubble_ = Prompt::showTXT(place.at.x, place.at.y, chat[line], 20, std::move(next), heads_.get(),
                                place.align, false, 3, task);
  // The tail says the task again.
  if (task) LionMC::instance().setLastData(chat[line], 0, 0, 0, 0.6, true);
}

void Scene22::onHeadTouch(TouchEvent& event) {
  // The bubble is shown in the same group, so the children are filtered by name and only a tap on
  // a head counts.
  const bool onHead = std::ranges::any_of(heads_->children(), [&](const Ref<DisplayObject>& child) {
    const bool head = child->name() == "kingHead" || child->name() == "lionHead";
    return head && event.getTouch(child.get(), TouchPhase::Ended);
  });
  if (!onHead) return;
  if (const auto bubble = chatBubble_.lock()) bubble->playHide();
}

void Scene22::onChatOver() {
  chatBubble_ = {};
  setBirdIndex(5);
  removeMask();
  // Switched off before the slide, so taps on the leaving heads have no effect.
  heads_->setTouchable(false);
  tween(heads_, 1).y(HEADS_GONE_Y).onComplete({this, [this] {
    if (const auto heads = std::exchange(heads_, nullptr)) removeChild(heads, true);
    TailBar::show();
    // Set only when the slide is complete. Both touch handlers check it in addition to the
    // touchable flags set below.
    ready_ = true;
    if (bg) bg->setTouchable(true);
    for (const auto& picture : pictures_) {
      if (picture) picture->setTouchable(true);
    }
  }});
}

// ---- the desk

void Scene22::onDeskTouch(TouchEvent& event) {
  const Touch* touch = event.getTouch(bg.get(), TouchPhase::Ended);
  if (!touch || !ready_) return;
  const Point at = touch->getLocation(*this);
  // The first matching rectangle wins, so the order of areas decides where two of them overlap.
  const auto area = std::ranges::find_if(areas, [&](const Rect& rect) { return rect.contains(at); });
  if (area == areas.end()) return;
  const int index = static_cast<int>(area - areas.begin());
  if (index == WATER_POT) return openIntro();
  showNote(index);
}

void Scene22::showNote(int area) {
  // Keeps a single note on screen: the previous one is sent away before the next appears.
  if (const auto shown = noteBubble_.lock()) shown->playHide();
  const Point anchor = areas[area].center();
  // The ink stick lies at the desk's right end, so its note opens to the left.
  noteBubble_ = Prompt::showTXT(anchor.x, anchor.y, notes[area], 20, {}, this, area == 3 ? 3 : 1, true);
  check(area);
}

void Scene22::openIntro() {
  // intro_ is set for as long as the card is up, so further taps on the pot do not stack a second
  // one.
  if (intro_) return;
  SoundAssets::playSFX("popup");
  intro_ = make<ItemIntro>(WATER_POT, potHotArea);
  intro_->setName("itemIntro");
  const auto close = make<ElasticButton>(getImage("button_close"), getImage("button_close_down"), ElasticButton::closeLook);
  close->setName("close");
  intro_->addIntro(getImage("intro-bg"), getImage("intro-waterpot"), close);
  intro_->addEventListener(ItemIntro::OPEN, {this, &Scene22::onIntroOpen});
  intro_->addEventListener(ItemIntro::CLOSE, {this, &Scene22::onIntroClose});
}

// Differs from onIntroClose only in what follows: the books open after the pot is ticked off.
// Passing this on as check's follow-up makes it wait for an achievement, should one be due.
void Scene22::onIntroOpen() {
  removeIntro();
  showCard("12", {this, [this] { check(WATER_POT, {this, [] { BooksManager::showBooks(1, 1, WATER_POT); }}); }});
}

void Scene22::onIntroClose() {
  removeIntro();
  showCard("12", {this, [this] { check(WATER_POT); }});
}

void Scene22::removeIntro() {
  // The card lies on the pop-up root, outside the scene.
  if (const auto intro = std::exchange(intro_, nullptr)) PopUpManager::current().removePopUp(intro, true);
}

// Ticks off a desk object. The follow-up is either handed to the achievement, when all objects are
// done, or run right here, so it is not lost in either case.
void Scene22::check(int area, Action followUp) {
  checkArr_.at(area) = true;
  if (std::ranges::all_of(checkArr_, [](bool done) { return done; })) return showAchievement(10, std::move(followUp));
  if (followUp) followUp();
}

// ---- the instruments

void Scene22::onInstrumentTouch(TouchEvent& event) {
  // Neither the desk nor the layers below hear it, so the top bar's buttons stay out.
  event.stopPropagation();
  const auto touched = std::ranges::find_if(pictures_, [&](const Ref<Image>& picture) {
    return picture && event.getTouch(picture.get(), TouchPhase::Ended);
  });
  if (touched == pictures_.end() || !ready_) return;
  // A filled slot means a game is open, so a second instrument cannot start another one on top.
  if (std::ranges::any_of(games_, [](const Ref<DurvanGame>& game) { return game != nullptr; })) return;
  const int i = static_cast<int>(touched - pictures_.begin());
  if (i == TELE && designSize()) {
    // No game runs on this path, so onGameOver is not reached: the label is neither added nor
    // stored.
    showAchievement(13, {this, [this] { showEnd(true); }});
    return;
  }
  openGame(i);
}

// The index must be THERMO, TELE or PRISM; any other leaves the game null for the calls that
// follow.
void Scene22::openGame(int i) {
  SoundAssets::playSFX("popup");
  Ref<DurvanGame> game;
  if (i == THERMO) game = make<ThermoMeter>(assetManager);
  if (i == TELE) game = make<Telescope>(assetManager);
  if (i == PRISM) game = make<TriangularPrism>(assetManager);
  game->setName(game->gameName());
  game->addEventListener(DurvanGame::GAME_OVER, {this, &Scene22::onGameOver});
  if (i == PRISM) game->addEventListener(TriangularPrism::ADD_CARD, {this, &Scene22::onAddCard});
  games_[i] = game;
  addChild(game);
}

void Scene22::onGameOver(Event& event) {
  // The slot is found by comparing with the sender, which tells one shared handler which
  // instrument was played.
  const auto slot = std::ranges::find_if(games_, [&](const Ref<DurvanGame>& game) {
    return game && game.get() == event.currentTarget();
  });
  if (slot == games_.end()) return;
  const int i = static_cast<int>(slot - games_.begin());
  // The slot is emptied so another game could open, while this local reference keeps the game
  // alive for isWin and removeChild below.
  const Ref<DurvanGame> game = std::exchange(*slot, nullptr);
  const std::string key = SOKey::clicked(nameArr[i]);
  // The stored flag guards the label too, so replaying an instrument does not add a second label
  // over the first.
  if (!asBool(SOService::instance().getSO(key))) {
    addLabel(i);
    SOService::instance().setSO(key, true);
  }
  showEnd(game->isWin());
  removeChild(game, true);
}

void Scene22::onAddCard() {
  // Card and achievement may outlast the game. The weak reference lets it go in the meantime, and
  // the check below also rejects a newer game in the same slot.
  const Weak<DurvanGame> prism = games_[PRISM];
  showCard("5", {this, [this, prism] {
                   showAchievement(12, {this, [this, prism] {
                                          // Closed meanwhile, the game has no wall to show.
                                          const auto open = prism.lock();
                                          if (!open || open != games_[PRISM] || open->disposed()) return;
                                          // The cast holds because openGame puts nothing but a
                                          // TriangularPrism into this slot.
                                          std::static_pointer_cast<TriangularPrism>(open)->addDragonWall();
                                        }});
                 }});
}

void Scene22::showEnd(bool won) {
  // The first call decides: after a game that was not won, a later win brings neither achievement
  // 11 nor a second sceneOver.
  if (isEnd_) return;
  isEnd_ = true;
  if (!won) return sceneOver();
  TailBar::hide();
  showAchievement(11, {this, [this] { sceneOver(); }});
}

void Scene22::onDispose() {
  // Has to be done by hand, as disposing of the scene's children does not reach the pop-up root;
  // with no card open it does nothing.
  removeIntro();
  games_ = {};
  heads_ = nullptr;
  DurvanScene::onDispose();
}

}  // namespace app
